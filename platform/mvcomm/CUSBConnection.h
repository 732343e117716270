#pragma once

#include "CMVString.h"
#include "CStringA.h"
#include "WindowsTypes.h"

#include <QByteArray>

#include <vector>

// One open connection to one instrument, as the USB manager hands it out. The
// instrument's file protocol belongs to the host platform and is simulated:
// a connection answers the protocol's requests (handshake, file operations)
// as whole requests instead of carrying their bytes.
class CUSBConnection
{
public:
    // How the instrument answered a request.
    enum EAnswer
    {
        Done,    // done as asked
        Refused, // refused: no such file, a name it cannot hold, a failed transfer
        Lost,    // the instrument is no longer connected
        Taken,   // a new file's name was taken meanwhile: nothing was written
        TooLong, // the instrument cannot hold a name that long: nothing was written
        Full     // no program slot is free for a new file: nothing was written
    };

    // The two ways a packet goes.
    enum EDirection
    {
        Send,
        Receive
    };

    CUSBConnection() = default;
    virtual ~CUSBConnection();
    CUSBConnection(const CUSBConnection&) = delete;
    CUSBConnection& operator=(const CUSBConnection&) = delete;

    virtual void SetTimeout(DWORD milliseconds) = 0;
    virtual void SetPacketSize(EDirection direction, int bytes) = 0;
    // False when the bytes cannot be sent.
    virtual bool Write(const BYTE* bytes, int count) = 0;
    virtual void FlushReceive() = 0;
    // The handshake: true, with the instrument's BIOS identifier, when it answers.
    virtual bool GetBiosID(CStringA& text) = 0;
    // Whether the instrument is still there.
    virtual bool IsAlive() = 0;

    // Whether the instrument's file system has a user-hierarchy level.
    virtual EAnswer HasUserHierarchyLevel(bool& hasLevel) = 0;
    // The device names of the instrument's files.
    virtual EAnswer ListFiles(std::vector<CMVString>& names) = 0;
    virtual EAnswer HasFile(const CMVString& name, bool& exists) = 0;
    virtual EAnswer ReadFile(const CMVString& name, QByteArray& bytes) = 0;
    // Creates the file whole, only while no file has the name (Taken when one
    // has) and a program slot is free (Full when none is); a refused write
    // leaves the instrument as it was.
    virtual EAnswer WriteFile(const CMVString& name, const QByteArray& bytes) = 0;
    virtual EAnswer DeleteFile(const CMVString& name) = 0;
    // The program slots the instrument's files take.
    virtual EAnswer GetSlotsInUse(int& count) = 0;
};
