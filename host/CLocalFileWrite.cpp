/*
 * Writes a file whole or not at all. The constructor fills and syncs a temporary file beside the
 * target and registers it with CSignalCleanup, so a signal removes it. Commit renames the
 * temporary over the target, and the destructor removes it if Commit never succeeded. Each change
 * to the registry happens inside CSignalCleanup::Change, together with the step that creates or
 * renames the file.
 */
#include "CLocalFileWrite.h"

#include "CLocalFile.h"
#include "CLocalFileName.h"
#include "HostStringIds.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

CLocalFileWrite::CLocalFileWrite(const QString& path, const QByteArray& bytes)
    : m_path(path), m_target(CLocalFileName::Encode(path))
{
    CLocalFile::RequireReplaceable(path);
    // mkstemp replaces the six X's with a unique suffix in the target's own folder, so the later
    // rename stays on one file system.
    QByteArray temporary = m_target + ".XXXXXX";
    int descriptor = -1;
    int error = 0;
    CSignalCleanup::Change(
        [&](CSignalCleanup::Paths& paths)
        {
            // errno is saved at once, before later calls can overwrite it; the path is registered
            // only when the file was created.
            descriptor = mkstemp(temporary.data());
            error = errno;
            if (descriptor >= 0)
                paths.insert(temporary);
        });
    if (descriptor < 0)
        CLocalFile::Fail(HostString::LocalWriteFailed, path, CLocalFile::Reason(error));
    // As a new file would be made: readable and writable as the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(descriptor, 0666 & ~mask) != 0)
    {
        error = errno;
        ::close(descriptor);
    }
    else
        error = CLocalFile::WriteAndClose(descriptor, bytes);
    if (error != 0)
    {
        // The temporary is removed here because a constructor that throws never runs the
        // destructor.
        CSignalCleanup::Discard(temporary);
        CLocalFile::Fail(HostString::LocalWriteFailed, path, CLocalFile::Reason(error));
    }
    m_temporary = temporary;
}

CLocalFileWrite::~CLocalFileWrite()
{
    if (!m_temporary.isEmpty())
        CSignalCleanup::Discard(m_temporary);
}

void CLocalFileWrite::Commit(const CSignalCleanup::Paths& settled)
{
    // Looked at again just before: what came to stand there meanwhile is not
    // replaced either.
    CLocalFile::RequireReplaceable(m_path);
    int error = 0;
    CSignalCleanup::Change(
        [&](CSignalCleanup::Paths& paths)
        {
            if (std::rename(m_temporary.constData(), m_target.constData()) != 0)
            {
                error = errno;
                return;
            }
            // Registry entries are removed only after a successful rename, so on failure the
            // temporary stays registered and the destructor removes it.
            paths.erase(m_temporary);
            for (const QByteArray& path : settled)
                paths.erase(path);
        });
    if (error != 0)
        CLocalFile::Fail(HostString::LocalWriteFailed, m_path, CLocalFile::Reason(error));
    // Cleared so the destructor leaves the renamed file alone.
    m_temporary.clear();
}
