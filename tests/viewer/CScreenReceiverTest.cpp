#include "CScreenDecoder.h"
#include "CScreenReceiver.h"
#include "CUsbConnection.h"
#include "FakeApplication.h"
#include "Gate.h"
#include "ObserverRecorder.h"
#include "RecordGenerator.h"
#include "UsbTestFixture.h"

#include <thread>

namespace
{
constexpr int pollMs = 300;
const QString separator(37, QLatin1Char('-'));
const QStringList noDataLines = {
    "-Application has not been receiving data for a while. ",
    "-Please check cable and restart connection: choose Options->Reconnect.",
};

// The receiver with a device of the test library; the receiver's polls wait
// at a gate the test opens step by step.
class CScreenReceiverTest : public UsbTestFixture
{
protected:
    void SetUp() override
    {
        UsbTestFixture::SetUp();
        m_application.SetConnection(&m_connection);
        m_decoder.AddObserver(&m_observer);
    }
    void TearDown() override
    {
        m_polls.Open();
        TestUsb::ReleaseRead();
        CScreenReceiver::DestroyInstance();
        m_application.SetConnection(nullptr);
        UsbTestFixture::TearDown();
    }

    CScreenReceiver* Receiver() { return CScreenReceiver::GetInstance(); }

    Gate m_polls;
    TestSleeper m_pollSleeper{[this](int ms) {
        if (ms == pollMs)
            m_polls.Pass();
    }};
    FakeApplication m_application;
    CUsbConnection m_connection;
    CScreenDecoder m_decoder;
    ObserverRecorder m_observer;
};

TestUsb::Device Streaming(TestUsb::Device device)
{
    device.firmware = TestUsb::Firmware::Streaming;
    return device;
}
} // namespace

TEST_F(CScreenReceiverTest, OpensTheDeviceAndDecodesWhatTheReaderCollected)
{
    TestUsb::AddDevice(Streaming(TolvaneDevice()));
    TestUsb::HoldRead(3);
    ASSERT_TRUE(Receiver()->Start(&m_connection, &m_decoder));
    EXPECT_EQ(TestUsb::WaitForHeldRead(), 3);
    m_polls.WaitForArrivals(1);
    EXPECT_EQ(m_application.TypeChanges(), std::vector<int>{2});
    m_decoder.SetScreenSize(m_connection.GetDeviceType());

    m_polls.Step();
    m_polls.WaitForArrivals(2);
    // The setup and the first frame, with a Tolvane's type-2 screens.
    // The key at the very end waits for more data.
    EXPECT_EQ(m_observer.Events(),
              (std::vector<std::string>{"F", "L0 1", "L1 0", "L2 1", "L3 2", "L4 1"}));
    EXPECT_EQ(m_decoder.InputCount(), RecordGenerator::Key(1, 1).size());
    EXPECT_EQ(m_decoder.GetPalette(), RecordGenerator::RampPalette());
    const RecordGenerator::Bytes screen = RecordGenerator::ScreenBytes(2, 1);
    const auto frames = m_observer.Frames();
    ASSERT_EQ(frames.size(), 1u);
    for (std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(1000), screen.size() - 1})
    {
        SCOPED_TRACE(i);
        const std::uint8_t v = screen[i];
        EXPECT_EQ(RecordGenerator::Bytes(frames[0].begin() + 4 * i, frames[0].begin() + 4 * i + 4),
                  (RecordGenerator::Bytes{7, static_cast<std::uint8_t>(255 - v), v, 1}));
    }
    EXPECT_DOUBLE_EQ(m_decoder.GetVersion(), 2.0);
    const QStringList lines = m_log.Lines();
    ASSERT_EQ(lines.size(), 11); // with the lines of the failed first try
    EXPECT_EQ(lines.front(), "+" + separator);
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"-Screenshots receiving...", "-"}));

    // Stopped while the reader waits in a read: the stop returns once the
    // read has ended and the device is drained.
    std::thread stopper([&] { EXPECT_TRUE(Receiver()->Stop()); });
    m_polls.Open();
    TestUsb::ReleaseRead();
    stopper.join();
    EXPECT_TRUE(Receiver()->IsFinished());
    EXPECT_FALSE(Receiver()->Stop());
}

TEST_F(CScreenReceiverTest, ADeadLinkIsReportedAndAReconnectRequested)
{
    TestUsb::Device device = Streaming(BrevikDevice());
    device.unplugAfterReads = 2;
    TestUsb::AddDevice(device);
    ASSERT_TRUE(Receiver()->Start(&m_connection, &m_decoder));
    m_polls.Open();
    m_application.WaitForReconnectRequest();
    EXPECT_EQ(m_application.ReconnectRequests(),
              std::vector<std::thread::id>{Receiver()->GetThreadHandle()});
    EXPECT_TRUE(Receiver()->Stop());
    EXPECT_TRUE(Receiver()->IsFinished());
    const QStringList lines = m_log.Lines();
    EXPECT_EQ(lines.mid(lines.size() - 2), noDataLines);
    // The link closed itself with a reset when it failed its alive test.
    const std::vector<std::string> closing =
        CallsOf({"usb_release", "usb_reset", "usb_close"});
    EXPECT_EQ(closing, (std::vector<std::string>{"usb_release_interface 0 = 0", "usb_reset = -19",
                                                 "usb_close"}));

    // Started again after the stop for lack of data: the separator is not
    // shown, and with no device the thread ends at once.
    ASSERT_TRUE(Receiver()->Start(&m_connection, &m_decoder));
    m_application.WaitForTypeChanges(2);
    // Refused until the thread has cleared its pending start, just after.
    while (!Receiver()->Stop())
        std::this_thread::yield();
    EXPECT_EQ(m_application.TypeChanges(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(m_log.Lines().contains("-" + separator));
}

TEST_F(CScreenReceiverTest, StartNeedsBothObjectsAndOneThreadAtATime)
{
    EXPECT_FALSE(Receiver()->Start(nullptr, &m_decoder));
    EXPECT_FALSE(Receiver()->Start(&m_connection, nullptr));
    EXPECT_FALSE(Receiver()->Stop());
    TestUsb::AddDevice(BrevikDevice());
    TestUsb::HoldRead(1);
    ASSERT_TRUE(Receiver()->Start(&m_connection, &m_decoder));
    TestUsb::WaitForHeldRead();
    EXPECT_FALSE(Receiver()->Start(&m_connection, &m_decoder));
    std::thread stopper([&] { EXPECT_TRUE(Receiver()->Stop()); });
    m_polls.Open();
    TestUsb::ReleaseRead();
    stopper.join();
    EXPECT_EQ(TestUsb::OpenHandles(), 1);
}

namespace
{
// A connection whose Open waits at a gate and then fails.
class GatedConnection : public CDeviceConnection
{
public:
    bool Open(bool) override
    {
        m_opening.Pass();
        return false;
    }
    bool IsOpen() override { return false; }
    bool Close() override { return false; }
    int Write(const unsigned char*, int) override { return 0; }
    int Read(unsigned char*, int) override { return -1; }

    Gate m_opening;
};
} // namespace

TEST_F(CScreenReceiverTest, StartAndStopAreRefusedWhileTheThreadOpens)
{
    GatedConnection connection;
    ASSERT_TRUE(Receiver()->Start(&connection, &m_decoder));
    connection.m_opening.WaitForArrivals(1);
    EXPECT_FALSE(Receiver()->Start(&connection, &m_decoder));
    EXPECT_FALSE(Receiver()->Stop());
    connection.m_opening.Open();
    m_application.WaitForTypeChanges(1);
    while (!Receiver()->Stop())
        std::this_thread::yield();
    EXPECT_TRUE(Receiver()->IsFinished());
    // The thread ended without a connection to read from.
    EXPECT_EQ(m_log.Lines(), QStringList{"+" + separator});
}
