#pragma once

#include "WindowsTypes.h"

class CMVCommunicationFailure;
class CUSBConnection;

// The byte channel on one USB connection. A channel without a connection
// sends nothing and fails every write.
class USBComEx
{
public:
    // The failure object (may be null) hears of writes that fail.
    USBComEx(CMVCommunicationFailure* failure, CUSBConnection* connection);
    USBComEx(const USBComEx&) = delete;
    USBComEx& operator=(const USBComEx&) = delete;

    void setTimeout(DWORD milliseconds);
    // The sizes of the packets the channel sends and receives.
    void setSendPacketSize(int bytes);
    void setReceivePacketSize(int bytes);
    bool Write(const BYTE* bytes, int count);
    // Drops whatever the instrument sent and nobody read.
    void flushReceive();

    // The connection the channel runs on; null when none.
    CUSBConnection* GetConnection() const;

private:
    CMVCommunicationFailure* m_pFailure;
    CUSBConnection* m_pConnection;
};
