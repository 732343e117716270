/*
 * Simulates the instrument's file store in a local folder, with one regular file per device file,
 * shared by processes that each hold a simulated instrument. Every file request first passes
 * Serve, which counts requests and can make the instrument vanish for good. The request then takes
 * a CFolderLock on the folder: shared for reading, exclusive for writing and deleting, so a free
 * name and a free slot are checked and taken together. Settings flags force refusals. Slot counts
 * start from the value set for plug-in time and follow the files added or removed since.
 */
#include "CSimulatedInstrument.h"

#include "CFolderLock.h"
#include "CLocalFileName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CSimulatedInstrument::CSimulatedInstrument(const SSimulatedInstrument& settings)
    : m_settings(settings), m_handshakeFailuresLeft(settings.handshakeFailures)
{
    // Without a slotsInUse setting the folder is not counted at plug-in.
    if (m_settings.slotsInUse == SSimulatedInstrument::NEVER)
        return;
    const CFolderLock lock(QFile::encodeName(m_settings.folder), CFolderLock::Shared);
    QStringList names;
    // An unreadable folder counts as zero files at plug-in.
    m_filesAtPlugIn = ReadFolder(names) ? static_cast<int>(names.size()) : 0;
}

const SSimulatedInstrument& CSimulatedInstrument::GetSettings() const
{
    return m_settings;
}

bool CSimulatedInstrument::IsPresent() const
{
    return m_present;
}

void CSimulatedInstrument::Unplug()
{
    m_present = false;
}

bool CSimulatedInstrument::AnswerHandshake()
{
    // Example: handshakeFailures 2 fails the first two handshakes and answers from the third on;
    // NEVER never answers. An absent instrument fails without using up a count, and Serve does not
    // count handshakes.
    if (!m_present || m_handshakeFailuresLeft == SSimulatedInstrument::NEVER)
        return false;
    if (m_handshakeFailuresLeft > 0)
    {
        --m_handshakeFailuresLeft;
        return false;
    }
    return true;
}

CUSBConnection::EAnswer CSimulatedInstrument::ListFiles(std::vector<CMVString>& names)
{
    if (!Serve())
        return CUSBConnection::Lost;
    const CFolderLock lock(QFile::encodeName(m_settings.folder), CFolderLock::Shared);
    QStringList entries;
    // A lock that could not be taken refuses the listing rather than reading the folder unlocked.
    if (!lock.IsHeld() || !ReadFolder(entries))
        return CUSBConnection::Refused;
    for (const QString& entry : entries)
        names.push_back(entry.toStdWString());
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::HasFile(const CMVString& name, bool& exists)
{
    if (!Serve())
        return CUSBConnection::Lost;
    if (!IsValidName(name))
        return CUSBConnection::Refused;
    // Only an existing regular file counts; a symbolic link of that name does not.
    exists = !ExistingFile(name).isEmpty();
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::ReadFile(const CMVString& name, QByteArray& bytes)
{
    if (!Serve())
        return CUSBConnection::Lost;
    const QByteArray path = ExistingFile(name);
    if (m_settings.failRead || path.isEmpty())
        return CUSBConnection::Refused;
    QFile file;
    // The path is encoded bytes, so it is opened with open(2); close-on-exec keeps the descriptor
    // out of child processes.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle))
    {
        if (descriptor >= 0)
            ::close(descriptor);
        return CUSBConnection::Refused;
    }
    bytes = file.readAll();
    // A read error after opening refuses the request, even though bytes has already been assigned.
    return file.error() == QFileDevice::NoError ? CUSBConnection::Done : CUSBConnection::Refused;
}

CUSBConnection::EAnswer CSimulatedInstrument::WriteFile(const CMVString& name,
                                                        const QByteArray& bytes)
{
    if (!Serve())
        return CUSBConnection::Lost;
    if (m_settings.failWrite || !IsValidName(name) || m_settings.folder.isEmpty())
        return CUSBConnection::Refused;
    // The limit is on the encoded local name in bytes, and it is checked before any lock is taken.
    if (CLocalFileName::Encode(QString::fromStdWString(name)).size() >
        SSimulatedInstrument::MAX_NAME_BYTES)
        return CUSBConnection::TooLong;
    // The free slot is counted and taken in one step, whichever process
    // writes: the file is made while no other writer can count.
    const CFolderLock lock(QFile::encodeName(m_settings.folder), CFolderLock::Exclusive);
    if (!lock.IsHeld())
        return CUSBConnection::Refused;
    const QByteArray target = PathOf(name);
    struct stat status = {};
    // Checked under the lock: an existing regular file answers Taken, which Item_Create meets by
    // asking for another name; anything else of that name refuses.
    if (lstat(target.constData(), &status) == 0)
        return S_ISREG(status.st_mode) ? CUSBConnection::Taken : CUSBConnection::Refused;
    if (m_settings.programSlots != SSimulatedInstrument::NEVER)
    {
        QStringList files;
        if (!ReadFolder(files))
            return CUSBConnection::Refused;
        // Example: programSlots 10, slotsInUse 8, 2 files at plug-in and 4 now give 8 + 4 - 2 = 10
        // slots taken, so the write answers Full.
        if (SlotsTakenBy(static_cast<int>(files.size())) >= m_settings.programSlots)
            return CUSBConnection::Full;
    }
    // Written whole beside the target, then linked in under its name: the
    // link is refused once another writer took the name, so two writers
    // racing for one free name never replace each other's file.
    QTemporaryFile file(QDir(m_settings.folder).filePath(QStringLiteral(".store-XXXXXX")));
    // The temporary file lies in the same folder, so the link stays on one file system;
    // QTemporaryFile removes its own name when it goes out of scope, leaving only the linked one.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return CUSBConnection::Refused;
    if (::link(QFile::encodeName(file.fileName()).constData(), target.constData()) != 0)
        return errno == EEXIST ? CUSBConnection::Taken : CUSBConnection::Refused;
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::DeleteFile(const CMVString& name)
{
    if (!Serve())
        return CUSBConnection::Lost;
    // The lock is taken before the lookup, so the lookup and the unlink run while it is held.
    const CFolderLock lock(QFile::encodeName(m_settings.folder), CFolderLock::Exclusive);
    const QByteArray path = ExistingFile(name);
    if (m_settings.failDelete || !lock.IsHeld() || path.isEmpty() ||
        ::unlink(path.constData()) != 0)
        return CUSBConnection::Refused;
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::GetSlotsInUse(int& count)
{
    count = 0;
    if (!Serve())
        return CUSBConnection::Lost;
    const CFolderLock lock(QFile::encodeName(m_settings.folder), CFolderLock::Shared);
    QStringList files;
    if (!lock.IsHeld() || !ReadFolder(files))
        return CUSBConnection::Refused;
    count = SlotsTakenBy(static_cast<int>(files.size()));
    return CUSBConnection::Done;
}

bool CSimulatedInstrument::IsValidName(const CMVString& name)
{
    // The two-character wstring holds the NUL; a plain literal would end before it and test "/"
    // alone.
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(std::wstring(L"/\0", 2)) == CMVString::npos;
}

bool CSimulatedInstrument::Serve()
{
    // Example: vanishAfter 3 serves three requests; the fourth finds the instrument gone, and it
    // stays gone.
    if (m_present && m_settings.vanishAfter != SSimulatedInstrument::NEVER &&
        m_served >= m_settings.vanishAfter)
        m_present = false;
    if (!m_present)
        return false;
    ++m_served;
    return true;
}

QByteArray CSimulatedInstrument::PathOf(const CMVString& name) const
{
    return QFile::encodeName(m_settings.folder) + '/' +
           CLocalFileName::Encode(QString::fromStdWString(name));
}

QByteArray CSimulatedInstrument::ExistingFile(const CMVString& name) const
{
    if (!IsValidName(name) || m_settings.folder.isEmpty())
        return {};
    const QByteArray path = PathOf(name);
    struct stat status = {};
    // lstat does not follow links, so a symbolic link or a folder of that name counts as no file.
    return lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) ? path : QByteArray();
}

bool CSimulatedInstrument::ReadFolder(QStringList& names) const
{
    names.clear();
    if (m_settings.folder.isEmpty())
        return false;
    // Read as bytes: a name that is no UTF-8 is listed too (CLocalFileName).
    const QByteArray folder = QFile::encodeName(m_settings.folder);
    DIR* directory = opendir(folder.constData());
    if (!directory)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        const QByteArray name(entry->d_name);
        struct stat status = {};
        // Only regular files are listed, so ".", "..", subfolders, links and other entries are
        // skipped.
        if (lstat((folder + '/' + name).constData(), &status) == 0 && S_ISREG(status.st_mode))
            names << CLocalFileName::Decode(name);
    }
    closedir(directory);
    // Sorted, so listings come in name order whatever order the folder gives.
    names.sort();
    return true;
}

int CSimulatedInstrument::SlotsTakenBy(int files)
{
    if (m_filesAtPlugIn == SSimulatedInstrument::NEVER)
        return files;
    // Starts from slotsInUse and follows the files gained or lost since plug-in: 5 in use, 3 files
    // at plug-in and 2 now give 5 + 2 - 3 = 4.
    return m_settings.slotsInUse + files - m_filesAtPlugIn;
}
