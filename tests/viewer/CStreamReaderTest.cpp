#include "CStreamReader.h"
#include "CUsbConnection.h"
#include "FakeApplication.h"
#include "RecordGenerator.h"
#include "UsbTestFixture.h"

#include <memory>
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

// A reader on a device of the test library, looked at while it waits in a
// held read.
class ReaderFixture : public UsbTestFixture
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

    // Opens the device and starts a reader that is held in read heldRead.
    std::unique_ptr<CStreamReader> StartHeld(const TestUsb::Device& device, int heldRead)
    {
        TestUsb::AddDevice(device);
        EXPECT_TRUE(m_connection.Open(false));
        TestUsb::HoldRead(heldRead);
        auto reader = std::make_unique<CStreamReader>(&m_connection);
        EXPECT_EQ(TestUsb::WaitForHeldRead(), heldRead);
        return reader;
    }
    // Stops the reader once its held read has ended.
    static void StopHeld(CStreamReader& reader)
    {
        reader.RequestStop();
        TestUsb::ReleaseRead();
        reader.Stop();
    }
    static RecordGenerator::Bytes TakeAll(CStreamReader& reader)
    {
        std::vector<unsigned char> taken(1000000);
        taken.resize(reader.Take(taken.data(), 1000000));
        return taken;
    }

    FakeApplication m_application;
    CUsbConnection m_connection;
};

class CStreamReaderTest : public ReaderFixture, public testing::WithParamInterface<ReaderCase>
{
};
} // namespace

TEST_P(CStreamReaderTest, WritesPerFirmware)
{
    const ReaderCase& c = GetParam();
    if (c.requestsFrom)
        TestUsb::HoldRead(c.heldRead);
    const auto reader = StartHeld(c.device, c.requestsFrom ? c.requestsFrom : c.heldRead);
    if (c.requestsFrom)
    {
        m_application.SetNeedsFrameRequests(true);
        TestUsb::ReleaseRead();
        EXPECT_EQ(TestUsb::WaitForHeldRead(), c.heldRead);
    }
    EXPECT_EQ(TestUsb::Commands(), c.commands);
    EXPECT_EQ(m_sleeper.Waits(), c.waits);
    EXPECT_EQ(m_application.NeedsFrameRequests(), c.needsFrameRequests);

    StopHeld(*reader);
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

TEST_F(ReaderFixture, RequestedFramesReachTheBufferAndTheFirstReadIsDropped)
{
    const auto reader =
        StartHeld(WithFirmware(CaldrixDevice(), TestUsb::Firmware::Requested), 3);
    // The first read found nothing; each of the two commands after it, and
    // the two of the first pass, put their answer in the device's queue,
    // which the second read took whole.
    using namespace RecordGenerator;
    EXPECT_EQ(TakeAll(*reader), Concat({FrameTransfer(3, 1), SetupTransfer("2.00"),
                                        FrameTransfer(3, 2), SetupTransfer("2.00")}));
    EXPECT_EQ(TakeAll(*reader), Bytes{});
    StopHeld(*reader);
}

TEST_F(ReaderFixture, TakeHandsOutTheOldestBytesUpToTheMaximum)
{
    // A Tolvane's first transfer is kept: the reader does not read ahead.
    const auto reader = StartHeld(WithFirmware(TolvaneDevice(), TestUsb::Firmware::Streaming), 3);
    using namespace RecordGenerator;
    const Bytes expected = Concat({SetupTransfer("2.00"), FrameTransfer(2, 1)});
    Bytes taken(10);
    ASSERT_EQ(reader->Take(taken.data(), 10), 10);
    EXPECT_EQ(Concat({taken, TakeAll(*reader)}), expected);
    StopHeld(*reader);
}

TEST_F(ReaderFixture, ADeadLinkKeepsTheReaderPollingUntilItStops)
{
    const auto reader = StartHeld(WithFirmware(TolvaneDevice(), TestUsb::Firmware::Streaming), 2);
    TestUsb::Unplug(0);
    TestUsb::ReleaseRead();
    reader->Stop();
    // Only the transfer before the unplug arrived; the reads after it never
    // reached the device.
    EXPECT_EQ(TakeAll(*reader), RecordGenerator::SetupTransfer("2.00"));
    EXPECT_EQ(TestUsb::Reads(), 2);
    EXPECT_FALSE(m_connection.IsOpen());
}
