#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The program's data files are always rewritten whole. The new contents go to
// a file of their own and replace the old file only once they are complete,
// so a failed write (a full disk, a folder that cannot be written) leaves the
// old file as it was.
namespace DataFile {
// Returns false when the file was not replaced; errorText then says why.
bool replace(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr);

// The lines of a file's bytes or text, for the files whose lines may end in
// CR LF, a lone CR or a lone LF: a last line without an ending still counts,
// and an ending at the very end starts no further line. At most `most` lines
// are cut; a negative `most` cuts them all.
template <class Text>
QList<Text> splitLines(const Text &text, qsizetype most = -1)
{
    QList<Text> lines;
    qsizetype start = 0;
    while ((most < 0 || lines.size() < most) && start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != '\r' && text.at(end) != '\n')
            ++end;
        lines.append(text.mid(start, end - start));
        if (end + 1 < text.size() && text.at(end) == '\r' && text.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}
} // namespace DataFile
