#include "base/datafile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFile {

// A link (or a chain of them) whose last target is not there: the system's
// "No such file or directory" would read as if the link were missing too.
static bool leadsNowhere(const QString &fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0
           && errno == ENOENT;
}

Contents read(const QString &fileName, qint64 limit, Longer longer)
{
    Contents contents;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // a link whose target is gone still stands for a file that may come back
        const QFileInfo info(fileName);
        if (info.exists() || info.isSymLink())
            contents.status = Status::Unreadable;
        contents.errorText = leadsNowhere(fileName) ? QStringLiteral("it is a link to a file that does not exist")
                                                    : file.errorString();
        return contents;
    }
    // one byte more than the limit tells a file that is longer
    contents.bytes = file.read(longer == Longer::Unreadable ? limit + 1 : limit);
    if (file.error() != QFileDevice::NoError) {
        contents.status = Status::Unreadable;
        contents.errorText = file.errorString();
        contents.bytes.clear();
        return contents;
    }
    if (contents.bytes.size() > limit) {
        contents.status = Status::Unreadable;
        contents.errorText = QStringLiteral("it is larger than %1 bytes").arg(limit);
        contents.bytes.clear();
        return contents;
    }
    contents.status = Status::Read;
    return contents;
}

static QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a save replaces: a link is followed, through any further links, to
// the file it leads to, which need not exist yet.
static QString savedPath(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    // links in a circle: the link itself is replaced
    return info.isSymLink() ? fileName : info.filePath();
}

static QByteArray markedName(const QByteArray &path)
{
    static const char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = path + saveMark;
    for (int k = 0; k < saveMarkLetters; ++k)
        name += characters[QRandomGenerator::global()->bounded(int(sizeof characters) - 1)];
    return name;
}

static bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// So that the rename itself is on the disk too; a folder that cannot be
// synced leaves the save as good as the system makes it.
static void syncFolderOf(const QByteArray &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool replace(const QString &fileName, const QByteArray &bytes, QString *errorText)
{
    const auto fail = [errorText](int error) {
        if (errorText)
            *errorText = systemError(error);
        return false;
    };
    const QByteArray path = QFile::encodeName(savedPath(fileName));
    struct stat old {};
    const bool exists = ::stat(path.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    // a file its owner made read-only is kept as it is
    if (exists && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errno);

    // Made exclusively, so no other file or link of that name is ever
    // written through. Until the old mode bits are set, nobody else may read.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = markedName(path);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(errno);
    const auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return fail(error);
    };

    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(errno);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno);
    if (::rename(temporary.constData(), path.constData()) != 0)
        return abandon(errno);
    syncFolderOf(path);
    return true;
}

bool isLeftoverOf(const QString &entryName, const QString &fileName)
{
    const QString start = fileName + QLatin1String(saveMark);
    if (entryName.size() != start.size() + saveMarkLetters || !entryName.startsWith(start))
        return false;
    for (const QChar c : entryName.last(saveMarkLetters)) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

void removeLeftovers(const QStringList &fileNames)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QStringList entries = QDir::current().entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &entry : entries) {
        const bool marked = std::any_of(fileNames.begin(), fileNames.end(),
                                        [&entry](const QString &fileName) { return isLeftoverOf(entry, fileName); });
        if (!marked)
            continue;
        // Regular files only: no folders, links, pipes or devices. Another
        // copy of the program saving in this folder right now writes its
        // marked file and renames it within moments; one that has not changed
        // for a minute belongs to a save that was cut short.
        const QByteArray name = QFile::encodeName(entry);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < leftoverAgeSeconds)
            continue;
        ::unlink(name.constData());
    }
}

} // namespace DataFile
