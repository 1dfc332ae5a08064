#include "records/textlines.h"

#include "records/storedtext.h"
#include "window/datafile.h"

#include <QFile>

namespace TextLines {

// more than any sound file of this kind; a huge file is not read into memory
static constexpr qint64 readLimit = 1 << 20;

std::optional<QStringList> read(const QString &fileName, int count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(readLimit);
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < count && start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        lines.append(StoredText::decode(bytes.mid(start, end - start)));
        if (end < bytes.size() && bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
    if (lines.size() < count)
        return std::nullopt;
    return lines;
}

bool write(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += StoredText::encode(line) + "\r\n";
    return DataFile::replace(fileName, bytes);
}

} // namespace TextLines
