#pragma once

#include "base/colournumber.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace Look {
// The platform's default sans-serif face at the given point size; the program's
// windows were drawn for "MS Sans Serif".
QFont sansFont(qreal points, bool bold = false);
QFont namedFont(const QString &family, qreal points, bool bold = false);

// The button-face marker is drawn in the palette's button colour.
QColor toColor(ColourNumber n);

// Paints a widget's background in a stored colour (opaque) or leaves it
// transparent, keeping whatever colour it was given.
void setBackColour(QWidget *widget, ColourNumber n, bool opaque = true);

// Paints a control wholly in one colour: its background, a button's face and
// a text box's base.
void setAllColours(QWidget *widget, ColourNumber n);
} // namespace Look
