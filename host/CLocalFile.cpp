#include "CLocalFile.h"

#include "CHostError.h"
#include "CHostText.h"
#include "CLocalFileName.h"
#include "HostStringIds.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
[[noreturn]] void Fail(UINT id, const QString& path, int error)
{
    throw CHostError(
        CHostText::Format(id, CHostText::Shown(path).toStdWString().c_str(),
                          QString::fromLocal8Bit(std::strerror(error)).toStdWString().c_str()));
}

// Writes every byte; false with errno at the first failure.
bool WriteAll(int descriptor, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();)
    {
        const ssize_t count = ::write(descriptor, bytes.constData() + written,
                                      static_cast<std::size_t>(bytes.size() - written));
        if (count < 0 && errno != EINTR)
            return false;
        written += count < 0 ? 0 : count;
    }
    return true;
}
} // namespace

QByteArray CLocalFile::Read(const QString& path)
{
    const int descriptor = ::open(CLocalFileName::Encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        Fail(HostString::LocalReadFailed, path, errno);
    struct stat status = {};
    const int error = fstat(descriptor, &status) != 0 ? errno
                      : S_ISDIR(status.st_mode)       ? EISDIR
                      : !S_ISREG(status.st_mode)      ? EINVAL
                                                      : 0;
    if (error != 0)
    {
        ::close(descriptor);
        Fail(HostString::LocalReadFailed, path, error);
    }
    QFile file;
    file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(HostString::LocalReadFailed, path, EIO);
    return bytes;
}

void CLocalFile::Write(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = CLocalFileName::Encode(path);
    QByteArray temporary = target + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        Fail(HostString::LocalWriteFailed, path, errno);
    // As a new file would be made: readable and writable as the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    const bool written = fchmod(descriptor, 0666 & ~mask) == 0 && WriteAll(descriptor, bytes) &&
                         fsync(descriptor) == 0;
    const int error = errno;
    if (::close(descriptor) != 0 || !written ||
        std::rename(temporary.constData(), target.constData()) != 0)
    {
        const int failure = written ? errno : error;
        ::unlink(temporary.constData());
        Fail(HostString::LocalWriteFailed, path, failure);
    }
}
