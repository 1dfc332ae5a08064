/*
 * Turns the bytes of the favourites file into entries and back, without touching the disk. Reading
 * goes through splitLines and then read, which needs a usable count line before it picks out the
 * pairs; write is the way back. Bad input shows as an empty optional or as the damaged mark.
 */
#include "hosts/favoritesformat.h"

#include "base/blanks.h"
#include "base/datafile.h"
#include "base/westerntext.h"

#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace FavoritesFormat {

std::optional<int> wholeNumber(QStringView line)
{
    const QString text = Blanks::trim(line.toString());
    qsizetype i = 0;
    double sign = 1;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            sign = -1;
        ++i;
    }
    // Summed as a double, so a long run of digits grows past the range check below instead of
    // overflowing an integer.
    double value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10)
            value += (text[i].unicode() - u'0') * scale;
    }
    // The sign goes in before rounding down: "-2.5" gives -3, "2.9" gives 2 and "12abc" gives 12.
    const double whole = std::floor(sign * value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(whole);
}

QStringList splitLines(const QByteArray &bytes)
{
    // stateless, so a sequence cut off by the end of the file counts as an
    // error instead of being held back for more bytes and lost
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = WesternText::decode(bytes);

    return DataFile::splitLines(text);
}

std::optional<int> readCount(const QStringList &lines)
{
    if (lines.isEmpty())
        return std::nullopt;
    return wholeNumber(lines.first());
}

Contents read(const QStringList &lines)
{
    Contents contents;
    const std::optional<int> count = readCount(lines);
    if (!count || *count > maxEntries)
        return contents;
    contents.count = *count;
    if (*count > 0) {
        if (lines.size() < 1 + 2 * *count)
            return contents;
        for (int k = 0; k < *count; ++k)
            contents.entries.append({lines[1 + 2 * k], lines[2 + 2 * k]});
    }
    // Cleared last, so each early return above reports damage.
    contents.damaged = false;
    return contents;
}

QByteArray write(const QList<Entry> &entries, CountForm form)
{
    const qsizetype n = entries.size();
    QString count = QString::number(n);
    if (form != CountForm::Bare)
        count.prepend(u' ');
    if (form == CountForm::Padded)
        count.append(u' ');

    QString text = count + QStringLiteral("\r\n");
    // Texts go out as they are; callers must have removed line breaks, or reading back would pair
    // the wrong lines.
    for (const Entry &entry : entries)
        text += entry.name + QStringLiteral("\r\n") + entry.host + QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace FavoritesFormat
