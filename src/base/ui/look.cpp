/*
 * Builds fonts and paints widgets. The fitting functions differ only in the test they hand to
 * stepDown, which shrinks a font until that test passes; the colour functions turn a stored number
 * into a QColor and write it into the widget's own palette.
 */
#include "base/ui/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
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

namespace {

constexpr qreal smallestPoints = 6.5;

template <typename Fits>
QFont stepDown(QFont font, Fits fits)
{
    // The size is tested first, so at the floor the font is returned even if the text still does
    // not fit. From 8 points at most six steps lead to 6.5; a font already that small comes back
    // unchanged.
    while (font.pointSizeF() > smallestPoints && !fits(font))
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

} // namespace

bool fits(const QFont &font, const QStringList &lines, const QSizeF &room)
{
    const QFontMetricsF metrics(font);
    // Three lines at a spacing of 14 need 42 of height.
    if (metrics.lineSpacing() * lines.size() > room.height())
        return false;
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    }
    return true;
}

QFont fitting(QFont font, const QStringList &lines, const QSizeF &room)
{
    return stepDown(font, [&](const QFont &f) { return fits(f, lines, room); });
}

QFont fittingWrapped(QFont font, const QString &text, const QSizeF &room)
{
    return stepDown(font, [&](const QFont &f) {
        const QRectF needed = QFontMetricsF(f).boundingRect(QRectF(QPointF(0, 0), room), Qt::TextWordWrap, text);
        // Width matters despite the wrapping, because a single word wider than the room cannot be
        // broken.
        return needed.width() <= room.width() && needed.height() <= room.height();
    });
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
    // Read again after setBackColour, so that writing this copy back keeps the new Window colour.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, toColor(n));
    palette.setColor(QPalette::Base, toColor(n));
    widget->setPalette(palette);
}

} // namespace Look
