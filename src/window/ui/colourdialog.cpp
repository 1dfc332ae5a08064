/*
 * Runs a modal colour picker and keeps the picked colour only when it closes with OK and a valid
 * colour.
 */
#include "window/ui/colourdialog.h"

#include "base/ui/look.h"

#include <QColorDialog>

ColourDialog::ColourDialog(QObject *parent)
    : QObject(parent)
{
}

bool ColourDialog::ShowColor(QWidget *owner)
{
    if (m_picker)
        return false;
    // exec() runs a nested event loop, in which this object or the picker can be destroyed; these
    // guarded pointers then turn null and are tested before use.
    QPointer<ColourDialog> self(this);
    QPointer<QColorDialog> picker = new QColorDialog(Look::toColor(m_color), owner);
    m_picker = picker;
    picker->setWindowTitle(QStringLiteral("Color"));
    picker->setOption(QColorDialog::DontUseNativeDialog);
    const bool picked = picker->exec() == QDialog::Accepted && picker;
    QColor color;
    if (picker) {
        color = picker->selectedColor();
        delete picker;
    }
    if (!self)
        return false;
    if (!picked || !color.isValid())
        return false;
    m_color = Colours::fromRgb(color.red(), color.green(), color.blue());
    return true;
}
