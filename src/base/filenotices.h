#pragma once

#include "base/datafile.h"

#include <QObject>
#include <QSet>
#include <QString>

// Tells the user when a data file exists but cannot be read, so that the
// defaults it falls back on do not pass unnoticed. Each file is named once,
// and again only after it has been read fine in between. The main window
// shows the notices in its message viewer.
class FileNotices : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileNotices)

public:
    static FileNotices &instance();

    // DataFile::read, with the notice when the file could not be read.
    static DataFile::Contents read(const QString &fileName, DataFile::Longer longer = DataFile::Longer::Cut);

    static QString unreadableText(const QString &fileName, const QString &reason);

signals:
    void notice(const QString &text);

private:
    FileNotices() = default;
    void note(const QString &fileName, const DataFile::Contents &contents);

    QSet<QString> m_named; // absolute paths of the files named and not read fine since
};
