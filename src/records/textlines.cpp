#include "records/textlines.h"

#include "base/datafile.h"
#include "base/filenotices.h"
#include "base/westerntext.h"

namespace TextLines {

Reading read(const QString &fileName, int count)
{
    Reading reading;
    const DataFile::Contents file = FileNotices::read(fileName);
    reading.unreadable = file.status == DataFile::Status::Unreadable;
    const QList<QByteArray> raw = DataFile::splitLines(file.bytes, count);
    if (file.status != DataFile::Status::Read || raw.size() < count)
        return reading;
    QStringList lines;
    for (const QByteArray &line : raw)
        lines.append(WesternText::decode(line));
    reading.lines = lines;
    return reading;
}

bool write(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += WesternText::encode(line) + "\r\n";
    return DataFile::replace(fileName, bytes);
}

bool writeOverReadable(const QString &fileName, const QStringList &lines)
{
    // a byte tells whether it reads; the lines were read already
    return DataFile::read(fileName, 1).status != DataFile::Status::Unreadable && write(fileName, lines);
}

} // namespace TextLines
