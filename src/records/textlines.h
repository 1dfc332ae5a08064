#pragma once

#include <QStringList>

#include <optional>

// Line files in the current folder, read line by line and always rewritten
// whole with CR LF after every line.
namespace TextLines {
// The first count lines of the file, or nothing when it cannot be opened or
// holds fewer. Lines may end in CR LF, LF or CR; later lines are not read.
std::optional<QStringList> read(const QString &fileName, int count);

// Replaces the file through a new file and a rename, so a failed write leaves
// the old one as it was. Returns false when nothing was replaced.
bool write(const QString &fileName, const QStringList &lines);
} // namespace TextLines
