#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// How the score files write and read numbers.
namespace NumberForms {
// A blank before a number that is not negative, a minus before a negative one.
QString signedForm(int value);
// The signed form and one blank after it: 250 is " 250 ".
QString paddedForm(int value);

// The decimal number at the start of the text once blanks are skipped
// (0 when there is none), fraction included.
double leadingNumber(const QString &text);

// The leading number floored to a whole number, held in 16 bits; a number
// beyond the range is taken as the nearest end of it.
qint16 wholeNumber(const QString &text);

// The leading number floored, or nothing when it does not fit in 16 bits.
std::optional<qint16> whole16(double value);
} // namespace NumberForms
