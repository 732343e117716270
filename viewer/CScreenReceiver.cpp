/*
 * Runs the receiver's single thread. Start records the connection and decoder and launches Run,
 * which opens the connection when needed, clears the pending flag and loops in Receive until m_run
 * drops. Receive builds a CStreamReader for the run and, on every poll, takes up to a million
 * bytes from it and appends them to the decoder. An empty poll checks, under the reader's USB
 * mutex, whether the device still answers. m_startPending makes Start and Stop refuse until Run
 * has passed its open step, and m_finished marks a thread that ended by itself and only needs
 * joining.
 */
#include "CScreenReceiver.h"

#include "CDeviceConnection.h"
#include "CFrameDecoder.h"
#include "CLogger.h"
#include "CStreamReader.h"
#include "ISleeper.h"
#include "IVistrelApplication.h"
#include "VistrelStrings.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace
{
std::mutex instanceLock;
std::unique_ptr<CScreenReceiver> instance;

constexpr int pollMs = 300;
constexpr int finishedWaitMs = 100;
constexpr int takeBytes = 1000000;
constexpr int separatorLength = 37;

const QString noDataLine = QStringLiteral("Application has not been receiving data for a while. ");
const QString reconnectLine =
    QStringLiteral("Please check cable and restart connection: choose Options->Reconnect.");
} // namespace

CScreenReceiver* CScreenReceiver::GetInstance()
{
    std::lock_guard guard(instanceLock);
    if (!instance)
        instance.reset(new CScreenReceiver);
    return instance.get();
}

void CScreenReceiver::DestroyInstance()
{
    std::lock_guard guard(instanceLock);
    instance.reset();
}

CScreenReceiver::~CScreenReceiver()
{
    m_run = false;
    if (m_thread.joinable())
        m_thread.join();
}

bool CScreenReceiver::Start(CDeviceConnection* connection, CFrameDecoder* decoder)
{
    if (m_startPending)
        return false;
    // A second thread on the same connection would read against the first.
    if (m_thread.joinable() && !m_finished)
        return false;
    m_startPending = true;
    if (connection && decoder)
    {
        m_connection = connection;
        m_decoder = decoder;
        // The second argument is true only when no empty poll has been counted since the last
        // data, which includes a first start.
        CLogger::Log(QString(separatorLength, QLatin1Char('-')), m_emptyPolls == 0);
        m_run = true;
        // A thread that ended by itself is joined before the member is reassigned, because
        // assigning to a joinable std::thread calls std::terminate.
        if (m_thread.joinable())
            m_thread.join();
        try
        {
            // Cleared before the thread exists, so IsFinished does not report the previous run
            // while this one opens.
            m_finished = false;
            m_thread = std::thread(&CScreenReceiver::Run, this);
            m_threadId = m_thread.get_id();
            return true;
        }
        catch (const std::system_error&)
        {
            // std::thread throws system_error when it cannot start. The flag is restored so that a
            // later Start or Stop sees no live thread.
            m_finished = true;
        }
    }
    m_run = false;
    m_startPending = false;
    return false;
}

bool CScreenReceiver::Stop()
{
    if (m_startPending)
        return false;
    // A thread that ended by itself, after a reconnect request or a failed open, is only joined.
    // The connection and decoder stay recorded in this case.
    if (m_finished && m_thread.joinable())
    {
        m_thread.join();
        VistrelSleep(finishedWaitMs);
        return true;
    }
    m_run = false;
    if (m_thread.joinable())
        m_thread.join();
    // False when Start never recorded a pair, for example when Stop comes without a successful
    // Start.
    if (!m_connection || !m_decoder)
        return false;
    m_connection = nullptr;
    m_decoder = nullptr;
    return true;
}

std::thread::id CScreenReceiver::GetThreadHandle() const
{
    return m_threadId;
}

bool CScreenReceiver::IsFinished() const
{
    return m_finished;
}

bool CScreenReceiver::IsRunning() const
{
    return m_run;
}

void CScreenReceiver::Run()
{
    CDeviceConnection* connection = m_connection;
    CFrameDecoder* decoder = m_decoder;
    if (!connection->IsOpen())
    {
        // Opened with logging. The application is told afterwards because Open sets the device
        // type.
        connection->Open(true);
        GetVistrelApplication()->OnDeviceTypeChanged();
    }
    // Cleared only after the open attempt, so Start and Stop refuse to act while the thread is
    // still opening.
    m_startPending = false;
    if (connection->IsOpen())
        Receive(connection, decoder);
    m_finished = true;
}

void CScreenReceiver::Receive(CDeviceConnection* connection, CFrameDecoder* decoder)
{
    bool firstDataLogged = false;
    // Allocated once per run. It holds 1,000,000 bytes, twice the reader's 500,000-byte buffer, so
    // one Take can empty the reader.
    std::vector<unsigned char> taken(takeBytes);
    CStreamReader reader(connection);
    while (m_run)
    {
        // The sleep comes before each take, and m_run is tested again afterwards, so a Stop during
        // the sleep ends the loop without another take.
        VistrelSleep(pollMs);
        if (!m_run)
            break;
        const int n = reader.Take(taken.data(), takeBytes);
        if (n >= 1)
        {
            m_emptyPolls = 0;
            if (!firstDataLogged)
            {
                firstDataLogged = true;
                CLogger::Log(LoadVistrelString(VistrelString::ScreenshotsReceiving), false);
                // The empty line hides the log window now that screens come.
                CLogger::Log(QString(""), false);
            }
            decoder->Append(taken.data(), static_cast<std::size_t>(n));
            continue;
        }
        ++m_emptyPolls;
        // Free as soon as the reader's current read has returned.
        std::lock_guard guard(reader.GetUsbMutex());
        // Tested while the USB mutex is held, so this alive test never runs alongside a read or
        // write by the reader thread.
        if (!connection->IsOpen())
        {
            CLogger::Log(noDataLine, false);
            CLogger::Log(reconnectLine, false);
            // Cleared first: the request is told from a stale one by it.
            m_run = false;
            GetVistrelApplication()->PostReconnectRequest(std::this_thread::get_id());
        }
    }
    // Stops and joins the reader thread before the reader and the taken vector go out of scope.
    reader.Stop();
}
