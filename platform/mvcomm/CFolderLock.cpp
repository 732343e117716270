#include "CFolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CFolderLock::CFolderLock(const QByteArray& folder, EMode mode)
    : m_descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_descriptor < 0)
        return;
    int result = 0;
    // A signal while waiting is no reason to give up the lock.
    do
        result = ::flock(m_descriptor, mode == Exclusive ? LOCK_EX : LOCK_SH);
    while (result != 0 && errno == EINTR);
    m_held = result == 0;
}

CFolderLock::~CFolderLock()
{
    // Closing the last descriptor of the folder releases the lock.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool CFolderLock::IsHeld() const
{
    return m_held;
}
