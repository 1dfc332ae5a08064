#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

// Each case runs in a fresh folder of its own, made current.
class ScratchFolder
{
public:
    ScratchFolder() { QDir::setCurrent(m_dir.path()); }
    ~ScratchFolder() { QDir::setCurrent(QDir::tempPath()); }

    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

inline QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The file's lines, each ended by CR LF; a last line without one is left off.
inline QStringList storedLines(const QString &name)
{
    QStringList lines = QString::fromLatin1(fileBytes(name)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

inline bool putFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A folder in place of the file: it can be neither read nor replaced.
inline bool blockFile(const QString &name)
{
    return QDir().mkdir(name) && putFile(name + QStringLiteral("/keep"), "x");
}

// While it lives no file can grow past zero bytes, as on a full disk (this
// also holds for root, for whom folder permissions mean nothing).
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit none = m_old;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};
