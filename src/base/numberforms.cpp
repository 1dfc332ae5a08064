/*
 * Writes numbers with their blanks and reads them back leniently: wholeNumber() combines
 * leadingNumber() and whole16(), so any text yields a 16-bit value.
 */
#include "base/numberforms.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace NumberForms {

QString signedForm(int value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString paddedForm(int value)
{
    return signedForm(value) + QLatin1Char(' ');
}

double leadingNumber(const QString &text)
{
    // Only a leading number counts, without exponent: "12.5abc" gives 12.5 and "1e3" gives 1.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const double value = match.captured(0).toDouble(&ok);
    return ok ? value : 0;
}

std::optional<qint16> whole16(double value)
{
    const double floored = std::floor(value);
    // The negated test refuses NaN too. Flooring goes downwards, so -1.5 becomes -2.
    if (!(floored >= std::numeric_limits<qint16>::min() && floored <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<qint16>(floored);
}

qint16 wholeNumber(const QString &text)
{
    const double value = leadingNumber(text);
    if (const auto whole = whole16(value))
        return *whole;
    // "40000" ends up as 32767.
    return value < 0 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint16>::max();
}

} // namespace NumberForms
