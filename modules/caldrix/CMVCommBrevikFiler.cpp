/*
 * Opens a USB connection to the instrument and keeps it only when the instrument answers a BIOS id
 * request. Each try builds a channel on the connection, wakes the instrument with zero bytes,
 * builds the file protocol on that channel and asks for the id. A failed try drops the protocol,
 * then the channel, closes the connection and restarts the failure object. A successful try
 * lengthens the channel timeout and hands the protocol to the base, which the destructor takes
 * back before anything is freed.
 */
#include "CMVCommBrevikFiler.h"

#include "CMVCommunicationFailure.h"
#include "COlbrinFiler.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "CUSBManager.h"
#include "USBComEx.h"

#include <array>

namespace
{
// A try that gets no connection counts as one of these too.
constexpr int connectionTries = 15;
// By the USB standard, the high bit of 0x81 marks it as device-to-host endpoint 1, and 0x02 is
// host-to-device endpoint 2.
constexpr BYTE inEndpoint = 0x81;
constexpr BYTE outEndpoint = 0x02;
// The handshake gets a short time; the file transfers the long one.
constexpr DWORD handshakeTimeout = 100;
// Set only after a handshake succeeds, so failed tries keep the short handshake timeout.
constexpr DWORD channelTimeout = 5000;
// Zero bytes written to wake the instrument before the handshake.
constexpr int wakeUpLength = 4;
} // namespace

// Traces through this class's own switch; packet size 0 leaves the channel's packet sizes as
// USBComEx sets them.
CMVCommBrevikFiler::CMVCommBrevikFiler(CMVStorageDevice* storage,
                                       CMVCommunicationFailure* failure, WORD vendorId,
                                       WORD productId, int deviceIndex)
    : CMVCommBrevikFiler(storage, failure, vendorId, productId, deviceIndex, GetTraceSwitch(), 0)
{
}

CMVCommBrevikFiler::CMVCommBrevikFiler(CMVStorageDevice* storage,
                                       CMVCommunicationFailure* failure, WORD vendorId,
                                       WORD productId, int deviceIndex,
                                       Diagnostics::CSwitch& traceSwitch, int packetSize)
    : CMVCommOlbrinLinuxFiler(storage, failure), m_traceSwitch(traceSwitch)
{
    CTraceLine::Write(m_traceSwitch, CTraceLine::Info, L"Creating the usb driver!");
    CUSBManager& usb = CUSBManager::GetInstance();
    for (int attempt = 0; attempt < connectionTries; ++attempt)
    {
        // A null connection skips the rest of the try, so nothing is built or closed for it.
        m_pConnection =
            usb.CreateConnection(vendorId, productId, inEndpoint, outEndpoint, deviceIndex);
        if (!m_pConnection)
            continue;
        // Handshake leaves the channel and protocol in the members either way; only success keeps
        // them.
        if (Handshake(packetSize))
        {
            m_pChannel->setTimeout(channelTimeout);
            SetProtocol(m_pOlbrin.get());
            return;
        }
        // The protocol was built on the channel's raw pointer, so it goes before the channel.
        m_pOlbrin.reset();
        m_pChannel.reset();
        usb.CloseConnection(m_pConnection, attempt == connectionTries - 1);
        // Cleared so a filer whose tries all failed holds no connection.
        m_pConnection = nullptr;
        if (failure)
            failure->Restart();
    }
    // Both filers of the module report under this name.
    if (failure)
        failure->Notify(CMVCommunicationFailure::ReasonNoAnswer,
                        L"CMVCommBrevikFiler::CMVCommBrevikFiler", L"");
}

CMVCommBrevikFiler::~CMVCommBrevikFiler()
{
    CTraceLine::Write(m_traceSwitch, CTraceLine::Info, L"Removing the usb driver!");
    // The base drops its pointer to the protocol before the protocol is destroyed.
    SetProtocol(nullptr);
    CUSBManager::GetInstance().CloseConnection(m_pConnection, false);
    m_pOlbrin.reset();
    m_pChannel.reset();
}

Diagnostics::CSwitch& CMVCommBrevikFiler::GetTraceSwitch()
{
    // Built on the first call and shared by every filer that traces through this class.
    static Diagnostics::CSwitch traceSwitch(L"CMVCommBrevikFiler", L"", 0, 1);
    return traceSwitch;
}

bool CMVCommBrevikFiler::Handshake(int packetSize)
{
    // Each try gets a fresh channel on the connection just opened, replacing the one before.
    m_pChannel = std::make_unique<USBComEx>(GetFailure(), m_pConnection);
    if (packetSize != 0)
    {
        m_pChannel->setSendPacketSize(packetSize);
        m_pChannel->setReceivePacketSize(packetSize);
    }
    m_pChannel->setTimeout(handshakeTimeout);
    // The empty braces make all four bytes zero; the write's result is not checked, so only the
    // BIOS answer decides the try.
    const std::array<BYTE, wakeUpLength> wakeUp{};
    m_pChannel->Write(wakeUp.data(), wakeUpLength);
    m_pOlbrin = std::make_unique<COlbrinFiler>(GetFailure(), m_pChannel.get(), false, false);
    CStringA biosId;
    // The id itself is thrown away; only whether it came back matters.
    return m_pOlbrin->GetBiosID(biosId, true);
}
