#pragma once

#include <QPixmap>
#include <QSize>

// Pictures of the high-score windows, drawn in code.
namespace RecordPictures {
// A soft green baize with faint dice scattered over it.
QPixmap tableBackground(QSize size);
} // namespace RecordPictures
