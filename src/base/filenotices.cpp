/*
 * Every read goes through one shared object, whose set of paths decides whether a failure is
 * announced or passes silently.
 */
#include "base/filenotices.h"

#include <QFileInfo>

FileNotices &FileNotices::instance()
{
    static FileNotices notices;
    return notices;
}

DataFile::Contents FileNotices::read(const QString &fileName, DataFile::Longer longer)
{
    DataFile::Contents contents = DataFile::read(fileName, DataFile::readLimit, longer);
    instance().note(fileName, contents);
    return contents;
}

QString FileNotices::unreadableText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("%1 could not be read (%2); the file is left as it is and the defaults are used until "
                          "it can be read")
        .arg(fileName, reason);
}

void FileNotices::note(const QString &fileName, const DataFile::Contents &contents)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // A missing file clears its entry too, so one that vanishes and returns unreadable is named
    // again.
    if (contents.status != DataFile::Status::Unreadable) {
        m_named.remove(path);
        return;
    }
    if (m_named.contains(path))
        return;
    // Recorded before the signal, so a directly connected slot that reads the file again gets no
    // second notice.
    m_named.insert(path);
    emit notice(unreadableText(fileName, contents.errorText));
}
