#pragma once

#include "base/colournumber.h"

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QStringList>

class QWidget;

namespace Look {
// The platform's default sans-serif face at the given point size; the program's
// windows were drawn for "MS Sans Serif".
QFont sansFont(qreal points, bool bold = false);
QFont namedFont(const QString &family, qreal points, bool bold = false);

// The platform face is often wider than the one the windows were drawn for.
// Where a text would not fit its room at the design size, the size steps
// down by quarter points until it does (not below 6.5 points), so nothing is
// cut off: lines kept as they are, or one text wrapped at words.
QFont fitting(QFont font, const QStringList &lines, const QSizeF &room);
bool fits(const QFont &font, const QStringList &lines, const QSizeF &room);
QFont fittingWrapped(QFont font, const QString &text, const QSizeF &room);

// The button-face marker is drawn in the palette's button colour.
QColor toColor(ColourNumber n);

// Paints a widget's background in a stored colour (opaque) or leaves it
// transparent, keeping whatever colour it was given.
void setBackColour(QWidget *widget, ColourNumber n, bool opaque = true);

// Paints a control wholly in one colour: its background, a button's face and
// a text box's base.
void setAllColours(QWidget *widget, ColourNumber n);
} // namespace Look
