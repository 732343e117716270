#pragma once

#include "CMVString.h"
#include "CStringA.h"
#include "CUSBConnection.h"
#include "WindowsTypes.h"

#include <QByteArray>
#include <QString>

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
    // file written anew and one less for each deleted; NEVER: its file count.
    int slotsInUse = NEVER;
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
    // or with "/" or "\") is refused; so is a name that is no plain file there.
    // A device name is the bytes of its file's name as CLocalFileName decodes
    // them, so that a name that is no UTF-8 is listed and reached too.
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

    const SSimulatedInstrument m_settings;
    int m_handshakeFailuresLeft;
    int m_served = 0;
    // The slots in use as the settings set them, kept up to date; NEVER:
    // counted from the folder.
    int m_slotsInUse;
    bool m_present = true;
};
