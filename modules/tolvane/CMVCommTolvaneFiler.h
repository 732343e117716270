#pragma once

#include "CMVCommOlbrinLinuxFiler.h"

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

// The Tolvane instrument's filer: opens the USB connection to one
// instrument, builds the byte channel and the file protocol on it and proves
// the connection with a handshake, in up to 15 tries. A filer whose tries all
// failed holds no connection (IsConnected answers false) and has told the
// failure object reason 6 once. The file operations are the base's.
class CMVCommTolvaneFiler : public CMVCommOlbrinLinuxFiler
{
public:
    // usbl chooses the "USBL" identity over the "USB" one; deviceIndex is the
    // instrument's index among the usable ones of that identity. The failure
    // object may be null: then nothing is reported.
    CMVCommTolvaneFiler(CMVStorageDevice* storage, CMVCommunicationFailure* failure, bool usbl,
                        int deviceIndex);
    ~CMVCommTolvaneFiler() override;

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    // One try on the connection just opened: true when the instrument answers.
    bool Handshake();

    std::unique_ptr<COlbrinFiler> m_pOlbrin;
    std::unique_ptr<USBComEx> m_pChannel;
    // Handed out and taken back by the USB manager.
    CUSBConnection* m_pConnection = nullptr;
};
