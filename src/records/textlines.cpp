/*
 * Turns a file's bytes into decoded lines and back, and keeps an unreadable file from being
 * overwritten when callers write through writeOverReadable. Plain write makes no such test, so its
 * callers must check first.
 */
#include "records/textlines.h"

#include "base/datafile.h"
#include "base/filenotices.h"
#include "base/westerntext.h"

namespace TextLines {

Reading read(const QString &fileName, int count)
{
    Reading reading;
    const DataFile::Contents file = FileNotices::read(fileName);
    reading.problem = {file.status == DataFile::Status::Unreadable, file.errorText};
    const QList<QByteArray> raw = DataFile::splitLines(file.bytes, count);
    // The problem is filled in before this return: a missing or short file also gives no lines,
    // but only an unreadable one has the flag set, and callers replace the file on that
    // difference.
    if (file.status != DataFile::Status::Read || raw.size() < count)
        return reading;
    QStringList lines;
    for (const QByteArray &line : raw)
        lines.append(WesternText::decode(line));
    reading.lines = lines;
    return reading;
}

bool write(const QString &fileName, const QStringList &lines, QString *errorText)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += WesternText::encode(line) + "\r\n";
    return DataFile::replace(fileName, bytes, errorText);
}

bool writeOverReadable(const QString &fileName, const QStringList &lines, NotWritten *why)
{
    // a byte tells whether it reads; the lines were read already
    const DataFile::Contents probe = DataFile::read(fileName, 1);
    NotWritten problem;
    if (probe.status == DataFile::Status::Unreadable)
        problem = {true, probe.errorText};
    else if (write(fileName, lines, &problem.reason))
        return true;
    if (why)
        *why = problem;
    return false;
}

} // namespace TextLines
