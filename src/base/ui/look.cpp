#include "base/ui/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace Look {

QFont sansFont(qreal points, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont namedFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor toColor(ColourNumber n)
{
    if (!Colours::isNumbered(n))
        return QApplication::palette().color(QPalette::Button);
    return QColor(Colours::redOf(n), Colours::greenOf(n), Colours::blueOf(n));
}

void setBackColour(QWidget *widget, ColourNumber n, bool opaque)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toColor(n));
    widget->setPalette(palette);
    widget->setAutoFillBackground(opaque);
}

void setAllColours(QWidget *widget, ColourNumber n)
{
    setBackColour(widget, n);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, toColor(n));
    palette.setColor(QPalette::Base, toColor(n));
    widget->setPalette(palette);
}

} // namespace Look
