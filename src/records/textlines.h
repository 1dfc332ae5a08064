#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Line files in the current folder, read line by line and always rewritten
// whole with CR LF after every line.
namespace TextLines {
// Why lines were not read or not written.
struct NotWritten {
    bool unreadable = false; // the file exists but cannot be read, so it was left as it is
    QString reason;          // the reading's or the writing's error; may be empty
};

struct Reading {
    // unreadable: the file exists but could not be read, and must be left as
    // it is; reason says why.
    NotWritten problem;
    // The first count lines, or nothing when the file is missing, cannot be
    // read or holds fewer. Lines may end in CR LF, LF or CR; later lines and
    // whatever lies beyond the first mebibyte are not read.
    std::optional<QStringList> lines;
};
// A file that cannot be read is reported through FileNotices.
Reading read(const QString &fileName, int count);

// Replaces the file through a new file and a rename, so a failed write leaves
// the old one as it was. Returns false when nothing was replaced; errorText
// then says why.
bool write(const QString &fileName, const QStringList &lines, QString *errorText = nullptr);
// The same, unless the file exists but cannot be read: an entry is only ever
// added to the table the file holds, never put with other rows over a table
// that could not be read.
bool writeOverReadable(const QString &fileName, const QStringList &lines, NotWritten *why = nullptr);
} // namespace TextLines
