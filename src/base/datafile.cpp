#include "base/datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DataFile {

Contents read(const QString &fileName, qint64 limit)
{
    Contents contents;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // a link whose target is gone still stands for a file that may come back
        const QFileInfo info(fileName);
        if (info.exists() || info.isSymLink())
            contents.status = Status::Unreadable;
        contents.errorText = file.errorString();
        return contents;
    }
    contents.bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        contents.status = Status::Unreadable;
        contents.errorText = file.errorString();
        contents.bytes.clear();
        return contents;
    }
    contents.status = Status::Read;
    return contents;
}

bool replace(const QString &fileName, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(fileName);
    // Unbuffered, so a short write shows at once: with a buffer, commit()
    // flushes, can miss the refused write and rename a cut file over the old one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
        && file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    file.cancelWriting();
    return false;
}

bool isLeftoverOf(const QString &entryName, const QString &fileName)
{
    constexpr int letters = 6;
    const QString start = fileName + u'.';
    if (entryName.size() != start.size() + letters || !entryName.startsWith(start))
        return false;
    for (const QChar c : entryName.last(letters)) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z'))
            return false;
    }
    return true;
}

void removeLeftovers(const QStringList &fileNames)
{
    // regular files only: no folders, links, pipes or devices
    const QStringList entries = QDir::current().entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString &entry : entries) {
        for (const QString &fileName : fileNames) {
            if (isLeftoverOf(entry, fileName)) {
                QFile::remove(entry);
                break;
            }
        }
    }
}

} // namespace DataFile
