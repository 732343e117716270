#include "CStreamReader.h"
#include "CUsbConnection.h"
#include "FakeApplication.h"
#include "RecordGenerator.h"
#include "UsbTestFixture.h"

#include <thread>

namespace
{
TestUsb::Device WithFirmware(TestUsb::Device device, TestUsb::Firmware firmware)
{
    device.firmware = firmware;
    return device;
}

struct ReaderCase
{
    const char* name;
    TestUsb::Device device;
    // The read at which the test looks; the reader waits in it.
    int heldRead;
    // Frame requests switched on while the reader waits in this read (0: never).
    int requestsFrom;
    std::string commands;       // written until the held read
    std::vector<int> waits;     // slept until the held read
    bool needsFrameRequests;    // at the held read
    int readsAfterStop;         // the held read and the drain
};

class CStreamReaderTest : public UsbTestFixture, public testing::WithParamInterface<ReaderCase>
{
protected:
    void SetUp() override
    {
        UsbTestFixture::SetUp();
        m_application.SetConnection(&m_connection);
    }
    void TearDown() override
    {
        m_application.SetConnection(nullptr);
        UsbTestFixture::TearDown();
    }

    FakeApplication m_application;
    CUsbConnection m_connection;
};
} // namespace

TEST_P(CStreamReaderTest, WritesPerFirmware)
{
    const ReaderCase& c = GetParam();
    TestUsb::AddDevice(c.device);
    ASSERT_TRUE(m_connection.Open(false));
    if (c.requestsFrom)
        TestUsb::HoldRead(c.requestsFrom);
    TestUsb::HoldRead(c.heldRead);
    CStreamReader reader(&m_connection);
    if (c.requestsFrom)
    {
        EXPECT_EQ(TestUsb::WaitForHeldRead(), c.requestsFrom);
        m_application.SetNeedsFrameRequests(true);
        TestUsb::ReleaseRead();
    }
    EXPECT_EQ(TestUsb::WaitForHeldRead(), c.heldRead);
    EXPECT_EQ(TestUsb::Commands(), c.commands);
    EXPECT_EQ(m_sleeper.Waits(), c.waits);
    EXPECT_EQ(m_application.NeedsFrameRequests(), c.needsFrameRequests);

    reader.RequestStop();
    TestUsb::ReleaseRead();
    reader.Stop();
    EXPECT_EQ(TestUsb::Reads(), c.heldRead + c.readsAfterStop);
    EXPECT_EQ(TestUsb::Commands(), c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Firmwares, CStreamReaderTest,
    testing::ValuesIn(std::vector<ReaderCase>{
        {"TolvaneIsNeverSentACommand", WithFirmware(TolvaneDevice(), TestUsb::Firmware::Streaming),
         5, 0, "", {}, false, 20},
        {"BrevikStreamingFromTheFirstRead",
         WithFirmware(BrevikDevice(), TestUsb::Firmware::Streaming), 5, 0, "", {}, false, 20},
        {"BrevikStreamingThenAskedForFrames",
         WithFirmware(BrevikDevice(), TestUsb::Firmware::Streaming), 7, 3, "e3e3e3e",
         {100, 100, 100, 100}, true, 20},
        {"SilentBrevik", BrevikDevice(), 5, 0, "e3e3e3e3e", {100, 100, 100}, true, 1},
        {"SilentCaldrix", CaldrixDevice(), 6, 0, "e3e3e3e3ee", {100, 100, 100, 100}, true, 1},
    }),
    [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST_F(UsbTestFixture, RequestedFramesReachTheBufferAndTheFirstReadIsDropped)
{
    FakeApplication application;
    TestUsb::AddDevice(WithFirmware(CaldrixDevice(), TestUsb::Firmware::Requested));
    CUsbConnection connection;
    application.SetConnection(&connection);
    ASSERT_TRUE(connection.Open(false));
    TestUsb::HoldRead(3);
    CStreamReader reader(&connection);
    TestUsb::WaitForHeldRead();
    // The first read found nothing; each of the two commands after it, and
    // the two of the first pass, put their answer in the device's queue,
    // which the second read took whole.
    using namespace RecordGenerator;
    const Bytes expected = Concat({FrameTransfer(3, 1), SetupTransfer("2.00"),
                                   FrameTransfer(3, 2), SetupTransfer("2.00")});
    std::vector<unsigned char> taken(1000000);
    taken.resize(reader.Take(taken.data(), 1000000));
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(reader.Take(taken.data(), 1000000), 0);
    reader.RequestStop();
    TestUsb::ReleaseRead();
    reader.Stop();
    application.SetConnection(nullptr);
}

TEST_F(UsbTestFixture, TakeHandsOutTheOldestBytesUpToTheMaximum)
{
    FakeApplication application;
    TestUsb::AddDevice(WithFirmware(TolvaneDevice(), TestUsb::Firmware::Streaming));
    CUsbConnection connection;
    application.SetConnection(&connection);
    ASSERT_TRUE(connection.Open(false));
    // A Tolvane's first transfer is kept: the reader does not read ahead.
    TestUsb::HoldRead(3);
    CStreamReader reader(&connection);
    TestUsb::WaitForHeldRead();
    using namespace RecordGenerator;
    const Bytes expected = Concat({SetupTransfer("2.00"), FrameTransfer(2, 1)});
    std::vector<unsigned char> taken(expected.size());
    ASSERT_EQ(reader.Take(taken.data(), 10), 10);
    EXPECT_EQ(Bytes(taken.begin(), taken.begin() + 10), Bytes(expected.begin(), expected.begin() + 10));
    const int rest = reader.Take(taken.data(), 1000000);
    EXPECT_EQ(rest, static_cast<int>(expected.size()) - 10);
    EXPECT_EQ(Bytes(taken.begin(), taken.begin() + rest), Bytes(expected.begin() + 10, expected.end()));
    reader.RequestStop();
    TestUsb::ReleaseRead();
    reader.Stop();
    application.SetConnection(nullptr);
}

TEST_F(UsbTestFixture, ADeadLinkKeepsTheReaderPollingUntilItStops)
{
    FakeApplication application;
    const int device = TestUsb::AddDevice(WithFirmware(TolvaneDevice(), TestUsb::Firmware::Streaming));
    CUsbConnection connection;
    application.SetConnection(&connection);
    ASSERT_TRUE(connection.Open(false));
    TestUsb::HoldRead(2);
    CStreamReader reader(&connection);
    TestUsb::WaitForHeldRead();
    TestUsb::Unplug(device);
    TestUsb::ReleaseRead();
    reader.Stop();
    // Only the transfer before the unplug arrived; the reads after it never
    // reached the device.
    std::vector<unsigned char> taken(1000000);
    EXPECT_EQ(reader.Take(taken.data(), 1000000),
              static_cast<int>(RecordGenerator::SetupTransfer("2.00").size()));
    EXPECT_EQ(TestUsb::Reads(), 2);
    EXPECT_FALSE(connection.IsOpen());
    application.SetConnection(nullptr);
}
