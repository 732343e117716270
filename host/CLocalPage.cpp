/*
 * Writes a page with its resource folder so that a failure leaves the earlier pair in place. Write
 * checks the folder again and has WriteFolder build a complete hidden copy beside it. It moves
 * that copy in under CSignalCleanup's lock, by rename or by atomic exchange, and then commits the
 * page file. Paths that exist only for a moment stay in CSignalCleanup's set until they are
 * settled.
 */
#include "CLocalPage.h"

#include "CHostError.h"
#include "CHostText.h"
#include "CLocalFile.h"
#include "CLocalFileName.h"
#include "CLocalFileWrite.h"
#include "CSignalCleanup.h"
#include "HostStringIds.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString FolderName(const QString& path)
{
    // All but the last suffix counts: "a.b.html" gives "a.b_files".
    return QFileInfo(path).completeBaseName() + QStringLiteral("_files");
}

int Exchange(const QByteArray& one, const QByteArray& other)
{
    // Swaps both names atomically, so both must exist; it answers 0, or -1 with errno set.
    return renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
}

// A path that goes, with all in it, when this does.
struct SDiscardedAtEnd
{
    // After an exchange this path names the earlier folder, which goes with it.
    ~SDiscardedAtEnd() { CSignalCleanup::Discard(path); }

    const QByteArray path;
};
} // namespace

// A path with no "/" gives a relative folder: lastIndexOf answers -1, so the prefix is empty.
CLocalPage::CLocalPage(const QString& path, const Resources& resources)
    : m_path(path), m_folder(path.left(path.lastIndexOf(u'/') + 1) + FolderName(path)),
      m_resources(resources)
{
    CLocalFile::RequireReplaceable(m_path);
    CheckFolder();
}

QString CLocalPage::GetFolderLink() const
{
    // "my page.html" links to "my%20page_files/": bytes outside letters, digits and "-._~" become
    // %XX.
    return QString::fromLatin1(CLocalFileName::Encode(FolderName(m_path)).toPercentEncoding()) +
           u'/';
}

void CLocalPage::Write(const QByteArray& page) const
{
    // Asked again because the folder may have come or gone since the constructor.
    const bool replacing = CheckFolder();
    const QByteArray folder = CLocalFileName::Encode(m_folder);
    const SDiscardedAtEnd written{WriteFolder()};
    CLocalFileWrite pageFile(m_path, page);
    // The new folder takes the name in one step: exchanged with the earlier
    // one, which goes at the end, or under a new name, which is the signal's
    // to remove until the page is in place.
    int error = 0;
    CSignalCleanup::Change(
        [&](CSignalCleanup::Paths& paths)
        {
            // errno is kept inside the lock, before another call can change it.
            if (replacing ? Exchange(written.path, folder) != 0
                          : std::rename(written.path.constData(), folder.constData()) != 0)
                error = errno;
            else if (!replacing)
            {
                paths.erase(written.path);
                paths.insert(folder);
            }
        });
    if (error != 0)
        CLocalFile::Fail(HostString::LocalWriteFailed, m_folder, CLocalFile::Reason(error));
    try
    {
        pageFile.Commit(replacing ? CSignalCleanup::Paths{} : CSignalCleanup::Paths{folder});
    }
    catch (...)
    {
        // The earlier folder goes back; a new one goes.
        if (replacing)
            Exchange(written.path, folder);
        else
            CSignalCleanup::Discard(folder);
        throw;
    }
}

bool CLocalPage::CheckFolder() const
{
    const QByteArray folder = CLocalFileName::Encode(m_folder);
    struct stat status = {};
    // lstat, so a symbolic link named like the folder is refused as not a folder.
    if (::lstat(folder.constData(), &status) != 0)
    {
        if (errno == ENOENT)
            return false;
        CLocalFile::Fail(HostString::LocalWriteFailed, m_folder, CLocalFile::Reason(errno));
    }
    if (!S_ISDIR(status.st_mode))
        CLocalFile::Fail(HostString::LocalWriteFailed, m_folder,
                         CLocalFile::Unwanted(status.st_mode, HostString::NotAFolder));
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.constData()), closedir);
    if (!entries)
        CLocalFile::Fail(HostString::LocalWriteFailed, m_folder, CLocalFile::Reason(errno));
    while (const dirent* entry = readdir(entries.get()))
    {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QString shown = CLocalFileName::Decode(name);
        if (m_resources.count(shown) == 0)
            throw CHostError(CHostText::Format(HostString::ForeignPageFolder,
                                               CHostText::Shown(m_folder).toStdWString().c_str(),
                                               CHostText::Shown(shown).toStdWString().c_str()));
        // A resource name held by a non-regular entry, or by one that fstatat cannot examine, must
        // pass the same test as the page's own path.
        if (fstatat(dirfd(entries.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            CLocalFile::RequireReplaceable(m_folder + u'/' + shown);
    }
    return true;
}

QByteArray CLocalPage::WriteFolder() const
{
    const QByteArray folder = CLocalFileName::Encode(m_folder);
    const qsizetype slash = folder.lastIndexOf('/') + 1;
    // "out/start_files" gives "out/.start_files.XXXXXX"; lying beside the target, it is moved by
    // one rename or exchange.
    QByteArray written = folder.left(slash) + '.' + folder.mid(slash) + ".XXXXXX";
    bool made = false;
    int error = 0;
    CSignalCleanup::Change(
        [&](CSignalCleanup::Paths& paths)
        {
            made = mkdtemp(written.data()) != nullptr;
            error = errno;
            if (made)
                paths.insert(written);
        });
    if (!made)
        CLocalFile::Fail(HostString::LocalWriteFailed, m_folder, CLocalFile::Reason(error));
    // As a new folder would be made: as the umask allows.
    const mode_t mask = umask(0);
    // umask can be read only by setting it, so it is set back at once; mask 022 gives 0755 instead
    // of mkdtemp's 0700.
    umask(mask);
    ::chmod(written.constData(), 0777 & ~mask);
    for (const auto& [name, bytes] : m_resources)
    {
        const int descriptor = ::open((written + '/' + CLocalFileName::Encode(name)).constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        error = descriptor < 0 ? errno : CLocalFile::WriteAndClose(descriptor, bytes);
        if (error != 0)
        {
            // Removed here, since the caller never receives the path.
            CSignalCleanup::Discard(written);
            CLocalFile::Fail(HostString::LocalWriteFailed, m_folder + u'/' + name,
                             CLocalFile::Reason(error));
        }
    }
    // Still listed for the signal; Write moves it into place.
    return written;
}
