/*
 * Opens a USB connection to one Tolvane instrument and proves that it answers. The constructor
 * retries up to connectionTries times: it asks the USB manager for a connection, then Handshake
 * builds the USBComEx channel on it, wakes the instrument and builds the COlbrinFiler protocol on
 * the channel. On the first answer the protocol is handed to the base. On each failure the
 * protocol, channel and connection are dropped and the failure object is restarted. When every try
 * fails, the failure object gets ReasonNoAnswer once. The destructor detaches the protocol before
 * closing the connection and freeing what was built on it.
 */
#include "CMVCommTolvaneFiler.h"

#include "CMVCommunicationFailure.h"
#include "COlbrinFiler.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "CUSBManager.h"
#include "STolvaneUsbIdentity.h"
#include "USBComEx.h"

#include <array>

namespace
{
constexpr int connectionTries = 15;
constexpr DWORD channelTimeout = 5000;
// Zero bytes written to wake the instrument before the handshake.
constexpr int wakeUpLength = 64;
} // namespace

CMVCommTolvaneFiler::CMVCommTolvaneFiler(CMVStorageDevice* storage,
                                         CMVCommunicationFailure* failure, bool usbl,
                                         int deviceIndex)
    : CMVCommOlbrinLinuxFiler(storage, failure)
{
    CTraceLine::Write(GetTraceSwitch(), CTraceLine::Info, L"Creating the usb driver!");
    const STolvaneUsbIdentity& identity = STolvaneUsbIdentity::Of(usbl);
    CUSBManager& usb = CUSBManager::GetInstance();
    for (int attempt = 0; attempt < connectionTries; ++attempt)
    {
        m_pConnection = usb.CreateConnection(identity.vendor, identity.product,
                                             tolvaneInEndpoint, tolvaneOutEndpoint, deviceIndex);
        if (Handshake())
        {
            m_pChannel->setTimeout(channelTimeout);
            SetProtocol(m_pOlbrin.get());
            return;
        }
        // The protocol was built on the channel and the channel on the connection, so they are
        // released in that order before the connection is closed.
        m_pOlbrin.reset();
        m_pChannel.reset();
        usb.CloseConnection(m_pConnection, attempt == connectionTries - 1);
        m_pConnection = nullptr;
        if (failure)
            failure->Restart();
    }
    if (failure)
        failure->Notify(CMVCommunicationFailure::ReasonNoAnswer,
                        L"CMVCommTolvaneFiler::CMVCommTolvaneFiler", L"");
}

CMVCommTolvaneFiler::~CMVCommTolvaneFiler()
{
    CTraceLine::Write(GetTraceSwitch(), CTraceLine::Info, L"Removing the usb driver!");
    // The base's protocol pointer is cleared first, so the base never points at the COlbrinFiler
    // freed below.
    SetProtocol(nullptr);
    CUSBManager::GetInstance().CloseConnection(m_pConnection, false);
    m_pOlbrin.reset();
    m_pChannel.reset();
}

Diagnostics::CSwitch& CMVCommTolvaneFiler::GetTraceSwitch()
{
    // Function-local static, built on first use and shared by every filer.
    static Diagnostics::CSwitch traceSwitch(L"CMVCommTolvaneFiler", L"", 0, 1);
    return traceSwitch;
}

bool CMVCommTolvaneFiler::Handshake()
{
    // Without a connection there is nothing to build a channel on: the try
    // fails as a handshake without an answer.
    if (!m_pConnection)
        return false;
    m_pChannel = std::make_unique<USBComEx>(GetFailure(), m_pConnection);
    m_pChannel->setTimeout(channelTimeout);
    // Value-initialised, so all 64 bytes are zero; the receive side is flushed after the write,
    // before the protocol's first request.
    const std::array<BYTE, wakeUpLength> wakeUp{};
    m_pChannel->Write(wakeUp.data(), wakeUpLength);
    m_pChannel->flushReceive();
    m_pOlbrin = std::make_unique<COlbrinFiler>(GetFailure(), m_pChannel.get(), false, false);
    CStringA biosId;
    // The BIOS id is read only to get a reply and is then dropped; only whether the instrument
    // answered decides the try.
    return m_pOlbrin->GetBiosID(biosId, true);
}
