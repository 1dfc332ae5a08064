#include "records/textlines.h"

#include "base/datafile.h"
#include "base/westerntext.h"
#include "records/storedtext.h"

#include <QFile>

namespace TextLines {

// more than any sound file of this kind; a huge file is not read into memory
static constexpr qint64 readLimit = 1 << 20;

std::optional<QStringList> read(const QString &fileName, int count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> raw = DataFile::splitLines(file.read(readLimit), count);
    if (raw.size() < count)
        return std::nullopt;
    QStringList lines;
    for (const QByteArray &line : raw)
        lines.append(WesternText::decode(line));
    return lines;
}

bool write(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += WesternText::encode(line) + "\r\n";
    return DataFile::replace(fileName, bytes);
}

} // namespace TextLines
