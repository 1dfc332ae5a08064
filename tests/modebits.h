#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread is held to the files' mode bits like any
// other user: root's overrides of read, write and search permissions leave its
// effective capabilities and come back at the end. Capabilities belong to a
// thread; the tests do their file work on the main thread.
class HeldToModeBits
{
public:
    HeldToModeBits()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        held[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        m_held = syscall(SYS_capset, &m_header, held) == 0;
    }
    ~HeldToModeBits()
    {
        if (m_held)
            syscall(SYS_capset, &m_header, m_saved);
    }
    HeldToModeBits(const HeldToModeBits &) = delete;
    HeldToModeBits &operator=(const HeldToModeBits &) = delete;

    bool isHeld() const { return m_held; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_held = false;
};

// A file with these bytes that nobody may read or write (mode 000); the
// folder stays writable, so it can still be renamed over.
inline bool putUnreadableFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return QFile::setPermissions(name, QFileDevice::Permissions());
}
