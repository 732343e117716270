/*
 * The reader thread starts in the constructor. FirstRead settles whether frame requests are
 * needed; Run then loops, reading into the sliding buffer. While RequestsFrames holds, each pass
 * sends a frame request, and the first three passes also send a start request. Take moves bytes
 * out under m_bufferLock, while every device read and write goes through m_usbMutex. A stop
 * request is seen only after the current read returns, and the device queue is then drained.
 */
#include "CStreamReader.h"

#include "CDeviceConnection.h"
#include "DeviceTypes.h"
#include "ISleeper.h"
#include "IVistrelApplication.h"

#include <algorithm>
#include <cstring>

namespace
{
// Passes of the loop that send the start command along with a frame request.
constexpr int startRequests = 3;
// Reads that empty the device's queue when the reader stops.
constexpr int drainReads = 20;
constexpr int requestPauseMs = 100;

// Asked on every pass, so a change to the application's flag takes effect on the next pass. A
// DeviceTolvane device never gets requests.
bool RequestsFrames()
{
    IVistrelApplication* application = GetVistrelApplication();
    return application->NeedsFrameRequests() && application->GetDeviceType() != DeviceTolvane;
}
} // namespace

CStreamReader::CStreamReader(CDeviceConnection* connection)
    : m_connection(connection), m_readBuffer(bufferBytes)
{
    // m_thread is declared last, so every member the thread uses is constructed before it starts.
    m_thread = std::thread(&CStreamReader::Run, this);
}

CStreamReader::~CStreamReader()
{
    Stop();
}

int CStreamReader::Take(unsigned char* destination, int maximum)
{
    std::lock_guard guard(m_bufferLock);
    // A negative maximum takes nothing.
    const std::size_t n = std::min(m_buffer.Count(), static_cast<std::size_t>(std::max(0, maximum)));
    std::memcpy(destination, m_buffer.Data(), n);
    m_buffer.Consume(n);
    return static_cast<int>(n);
}

void CStreamReader::RequestStop()
{
    m_stop = true;
}

void CStreamReader::Stop()
{
    RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

std::mutex& CStreamReader::GetUsbMutex()
{
    return m_usbMutex;
}

void CStreamReader::SendCommand(const CCommandPacket& packet)
{
    std::lock_guard guard(m_usbMutex);
    m_connection->Write(packet.Data(), static_cast<int>(CCommandPacket::size));
}

int CStreamReader::ReadDevice()
{
    std::lock_guard guard(m_usbMutex);
    return m_connection->Read(m_readBuffer.data(), bufferBytes);
}

void CStreamReader::FirstRead()
{
    IVistrelApplication* application = GetVistrelApplication();
    if (application->GetDeviceType() == DeviceTolvane)
    {
        application->SetNeedsFrameRequests(false);
        return;
    }
    // A firmware that streams by itself sends at once; what it sent before
    // the viewer listened is stale and dropped.
    if (ReadDevice() > 0)
    {
        application->SetNeedsFrameRequests(false);
        return;
    }
    // Nothing arrived, so frames are asked for once here. Run keeps asking while the flag holds.
    SendCommand(m_frameRequest);
    SendCommand(m_startRequest);
}

void CStreamReader::Drain()
{
    std::lock_guard guard(m_usbMutex);
    // At most 20 reads under one hold of the USB mutex, ending at the first read that returns
    // nothing.
    for (int i = 0; i < drainReads; ++i)
    {
        if (m_connection->Read(m_readBuffer.data(), bufferBytes) <= 0)
            break;
    }
}

void CStreamReader::Run()
{
    FirstRead();
    int startRequestsSent = 0;
    for (;;)
    {
        if (RequestsFrames())
        {
            SendCommand(m_frameRequest);
            if (startRequestsSent < startRequests)
            {
                SendCommand(m_startRequest);
                ++startRequestsSent;
            }
        }
        const int n = ReadDevice();
        if (n > 0)
        {
            std::lock_guard guard(m_bufferLock);
            m_buffer.Append(m_readBuffer.data(), static_cast<std::size_t>(n));
        }
        // Tested after the read, so the bytes of the last read are still kept in the buffer.
        if (m_stop)
        {
            Drain();
            return;
        }
        // The pause happens only while requesting; a device that streams by itself is read back to
        // back.
        if (RequestsFrames())
            VistrelSleep(requestPauseMs);
    }
}
