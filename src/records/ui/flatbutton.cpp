/*
 * Makes a push button with a fixed style sheet look; the parent owns it, and the caller connects
 * its signals.
 */
#include "records/ui/flatbutton.h"

#include "base/ui/look.h"

#include <QPushButton>

QPushButton *makeFlatButton(QWidget *parent, const QString &caption, QRect place)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setFont(Look::sansFont(8.25));
    // The pressed rule changes only the background, so a button that is pressed while focused
    // keeps its black border.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #E0E0E0; border: 1px solid #808080; padding: 0px; }"
                                         "QPushButton:pressed { background-color: #C8C8C8; }"
                                         "QPushButton:focus { border: 1px solid #000000; }"));
    return button;
}
