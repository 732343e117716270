#include "CLocalFile.h"

#include "CHostError.h"
#include "CHostText.h"
#include "CLocalFileName.h"
#include "CLocalFileWrite.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads until the end or until more than the most were read; false with
// errno at a failure.
bool ReadAtMost(int descriptor, qint64 most, QByteArray& bytes)
{
    constexpr qsizetype chunk = 64 * 1024;
    while (bytes.size() <= most)
    {
        const qsizetype size = bytes.size();
        bytes.resize(size + chunk);
        const ssize_t count = ::read(descriptor, bytes.data() + size, std::size_t(chunk));
        bytes.resize(size + (count < 0 ? 0 : count));
        if (count == 0)
            return true;
        if (count < 0 && errno != EINTR)
            return false;
    }
    return true;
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

QByteArray CLocalFile::Read(const QString& path, qint64 maximumSize, const char* taker,
                            UINT failureId)
{
    const QByteArray name = CLocalFileName::Encode(path);
    // Looked at before it is opened: a FIFO would hold the open, a device
    // give bytes without end.
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        Fail(failureId, path, Reason(errno));
    if (!S_ISREG(status.st_mode))
        Fail(failureId, path, Unwanted(status.st_mode, HostString::NotRegularFile));
    // Should something else stand there by now, the open does not wait for it.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        Fail(failureId, path, Reason(errno));
    QByteArray bytes;
    int error = fstat(descriptor, &status) != 0 ? errno : 0;
    if (error == 0 && S_ISREG(status.st_mode) && status.st_size <= maximumSize &&
        !ReadAtMost(descriptor, maximumSize, bytes))
        error = errno;
    ::close(descriptor);
    if (error != 0)
        Fail(failureId, path, Reason(error));
    if (!S_ISREG(status.st_mode))
        Fail(failureId, path, Unwanted(status.st_mode, HostString::NotRegularFile));
    // The file may have grown since it was looked at: what was read counts.
    if (status.st_size > maximumSize || bytes.size() > maximumSize)
        Fail(failureId, path,
             CHostText::Format(HostString::LargerThan,
                               QString::number(maximumSize).toStdWString().c_str(),
                               CHostText::Wide(taker).c_str()));
    return bytes;
}

void CLocalFile::Write(const QString& path, const QByteArray& bytes)
{
    CLocalFileWrite(path, bytes).Commit();
}

void CLocalFile::RequireReplaceable(const QString& path)
{
    struct stat status = {};
    if (::lstat(CLocalFileName::Encode(path).constData(), &status) != 0)
    {
        // Nothing there yet: the write says so should the folder be missing.
        if (errno == ENOENT)
            return;
        Fail(HostString::LocalWriteFailed, path, Reason(errno));
    }
    if (!S_ISREG(status.st_mode))
        Fail(HostString::LocalWriteFailed, path,
             Unwanted(status.st_mode, HostString::NotRegularFile));
}

int CLocalFile::WriteAndClose(int descriptor, const QByteArray& bytes)
{
    const int error = WriteAll(descriptor, bytes) && fsync(descriptor) == 0 ? 0 : errno;
    return ::close(descriptor) != 0 && error == 0 ? errno : error;
}

void CLocalFile::Fail(UINT id, const QString& path, const QString& reason)
{
    throw CHostError(CHostText::Format(id, CHostText::Shown(path).toStdWString().c_str(),
                                       reason.toStdWString().c_str()));
}

QString CLocalFile::Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString CLocalFile::Unwanted(mode_t mode, UINT wanted)
{
    const UINT entry = S_ISDIR(mode)    ? HostString::EntryFolder
                       : S_ISLNK(mode)  ? HostString::EntryLink
                       : S_ISFIFO(mode) ? HostString::EntryFifo
                       : S_ISCHR(mode)  ? HostString::EntryCharacterDevice
                       : S_ISBLK(mode)  ? HostString::EntryBlockDevice
                       : S_ISSOCK(mode) ? HostString::EntrySocket
                                        : HostString::EntryRegularFile;
    return CHostText::Format(wanted, CHostText::Load(entry).c_str());
}
