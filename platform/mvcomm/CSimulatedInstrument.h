#pragma once

#include "CMVString.h"
#include "CStringA.h"
#include "CUSBConnection.h"
#include "WindowsTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// What a simulated instrument is and how it answers.
struct SSimulatedInstrument
{
    // handshakeFailures of an instrument that never answers.
    static constexpr int NEVER = -1;
    // The longest name its folder holds, in bytes of UTF-8.
    static constexpr int MAX_NAME_BYTES = 255;

    WORD vendor = 0;
    WORD product = 0;
    // An unusable instrument is counted among all devices, never opened.
    bool usable = true;
    // Handshakes that fail before the first that succeeds; NEVER: none succeeds.
    int handshakeFailures = 0;
    CStringA biosId = "SIMULATED";
    bool userHierarchyLevel = false;
    // The folder that holds the instrument's files under their device names.
    QString folder{};
    // Fault switches: every read, write or delete is refused.
    bool failRead = false;
    bool failWrite = false;
    bool failDelete = false;
    // File requests it serves before it vanishes; NEVER: it stays.
    int vanishAfter = NEVER;
    // The program slots in use when it is plugged in, then one more for each
    // file its folder gains since and one less for each it loses, whoever
    // writes them; NEVER: its file count.
    int slotsInUse = NEVER;
    // The program slots it has: a new file that would take one more is
    // refused (Full); NEVER: as many as files.
    int programSlots = NEVER;
};

// One simulated instrument: answers the handshake and the file requests from
// its folder, and fails where its settings say. Nothing here waits.
class CSimulatedInstrument
{
public:
    explicit CSimulatedInstrument(const SSimulatedInstrument& settings);
    CSimulatedInstrument(const CSimulatedInstrument&) = delete;
    CSimulatedInstrument& operator=(const CSimulatedInstrument&) = delete;

    const SSimulatedInstrument& GetSettings() const;
    // False once it has vanished or was unplugged.
    bool IsPresent() const;
    void Unplug();

    // True when this handshake succeeds; counts the failures down.
    bool AnswerHandshake();

    // The file requests. Each that finds the instrument present counts as one
    // of those it serves; the first beyond vanishAfter finds it gone. A
    // device name it cannot hold as a file of its folder (empty, ".", "..",
    // or with "/" or NUL) is refused; so is a name that is no plain file
    // there.
    // A device name is the bytes of its file's name as CLocalFileName decodes
    // them, so that a name that is no UTF-8 is listed and reached too; a
    // backslash is a byte of the name like any other.
    // The folder is the instrument's store, shared by every process that
    // simulates it: a new file's slot check and its creation, and a delete,
    // hold the folder's lock, and a listing or count waits for them.
    CUSBConnection::EAnswer ListFiles(std::vector<CMVString>& names);
    CUSBConnection::EAnswer HasFile(const CMVString& name, bool& exists);
    CUSBConnection::EAnswer ReadFile(const CMVString& name, QByteArray& bytes);
    CUSBConnection::EAnswer WriteFile(const CMVString& name, const QByteArray& bytes);
    CUSBConnection::EAnswer DeleteFile(const CMVString& name);
    CUSBConnection::EAnswer GetSlotsInUse(int& count);

    static bool IsValidName(const CMVString& name);

private:
    // Counts one request; false when the instrument is gone.
    bool Serve();
    // The bytes of the path the device name has in the folder: the name's
    // bytes as CLocalFileName gives them.
    QByteArray PathOf(const CMVString& name) const;
    // The file's path in the folder, or empty for a name that is not a plain
    // file there.
    QByteArray ExistingFile(const CMVString& name) const;
    // The names of the folder's plain files, sorted; false when the folder
    // cannot be read. The caller holds the folder's lock.
    bool ReadFolder(QStringList& names) const;
    // The slots the files take while the folder holds that many. The caller
    // holds the folder's lock.
    int SlotsTakenBy(int files);

    const SSimulatedInstrument m_settings;
    int m_handshakeFailuresLeft;
    int m_served = 0;
    // The folder's file count when it was plugged in; NEVER when the
    // settings give no slots in use.
    int m_filesAtPlugIn = SSimulatedInstrument::NEVER;
    bool m_present = true;
};
