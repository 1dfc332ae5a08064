#pragma once

#include <QByteArray>
#include <QString>

// The program's data files are always rewritten whole. The new contents go to
// a file of their own and replace the old file only once they are complete,
// so a failed write (a full disk, a folder that cannot be written) leaves the
// old file as it was.
namespace DataFile {
// Returns false when the file was not replaced; errorText then says why.
bool replace(const QString &fileName, const QByteArray &bytes, QString *errorText = nullptr);
} // namespace DataFile
