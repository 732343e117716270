#pragma once

#include "CMVCommOlbrinLinuxFiler.h"
#include "WindowsTypes.h"

#include <memory>

class CMVCommunicationFailure;
class CMVStorageDevice;
class COlbrinFiler;
class CUSBConnection;
class USBComEx;

namespace Diagnostics
{
class CSwitch;
}

// The Ostrel Brevik instrument's filer: opens the USB connection to the
// instrument of the given identity and index, builds the byte channel and
// the file protocol on it and proves the connection with a handshake, in up
// to 15 tries. A try that opens no connection builds nothing. A filer whose
// tries all failed holds no connection (IsConnected answers false) and has
// told the failure object reason 6 once. The file operations are the base's.
class CMVCommBrevikFiler : public CMVCommOlbrinLinuxFiler
{
public:
    // The failure object may be null: then nothing is reported.
    CMVCommBrevikFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure, WORD vendorId,
                       WORD productId, int deviceIndex);
    ~CMVCommBrevikFiler() override;

    static Diagnostics::CSwitch& GetTraceSwitch();

protected:
    // The filer that traces through the switch given and, when packetSize is
    // not 0, sets both packet sizes of the channel to it.
    CMVCommBrevikFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure, WORD vendorId,
                       WORD productId, int deviceIndex, Diagnostics::CSwitch& traceSwitch,
                       int packetSize);

private:
    // One try on the connection just opened: true when the instrument answers.
    bool Handshake(int packetSize);

    Diagnostics::CSwitch& m_traceSwitch;
    std::unique_ptr<COlbrinFiler> m_pOlbrin;
    std::unique_ptr<USBComEx> m_pChannel;
    // Handed out and taken back by the USB manager.
    CUSBConnection* m_pConnection = nullptr;
};
