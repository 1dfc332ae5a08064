#include "base/ui/warningbox.h"

#include <QMessageBox>
#include <QPointer>

void showWarning(QWidget *owner, const QString &text)
{
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Tumbo"), text, QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("warningBox"));
    box->setTextFormat(Qt::PlainText);
    box->exec();
    // gone already when its owner went while it was shown
    delete box;
}
