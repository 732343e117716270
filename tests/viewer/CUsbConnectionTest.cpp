/*
 * Tests CUsbConnection::Open against devices of the test USB library. It checks which kinds are
 * tried in which order, which log lines each try writes, and which device type results. It also
 * checks how a link that fails its alive test, or is closed, releases, resets and closes the
 * device. CUsbDeviceManager and CUsbLink are also driven directly: the first matching device wins,
 * a refused claim closes the device again, and a failed write drops the handle.
 */
#include "CUsbConnection.h"
#include "CUsbDeviceManager.h"
#include "CUsbLink.h"
#include "DeviceTypes.h"
#include "UsbTestFixture.h"

#include <QStringList>

#include <cstdlib>

namespace
{
// The lines one failed try logs for a kind nobody can open.
const QStringList noDeviceTry = {
    "-Trying to open USB connection...",
    "+Cannot open USB connection.",
    "-Make sure that QUORVANE device is connected to the PC using the USB cable.",
    "-Make sure that QUORVANE device is not communicating with other QUORVANE application.",
};
// This line ends a logged Open that opened nothing.
const QString chooseReconnect = "-Choose Options->Reconnect from the menu.";
// These are the lines of a successful logged try. The last two also follow a failed try for a
// device that does not answer.
const QStringList openedLines = {
    "-Trying to open USB connection...",
    "-USB connection opened successfully.",
    "-In case of older firmware version, please start Vistrel on device. Otherwise "
    "communication should start shortly...",
    "-Waiting for data coming from device...",
};

// Each case gives the devices added, whether Open succeeds, and the resulting type. failedTries is
// the number of noDeviceTry blocks logged before success or giving up. For example, CaldrixOnly
// logs two blocks before type 3 opens.
struct OpenCase
{
    const char* name;
    std::vector<TestUsb::Device> devices;
    bool opened;
    int deviceType;
    int failedTries;
};

class CUsbConnectionOpenTest : public UsbTestFixture, public testing::WithParamInterface<OpenCase>
{
};

// Works on a copy and sets the flag chosen by the pointer to member, so a case can pick which step
// of opening the device refuses.
TestUsb::Device Refusing(TestUsb::Device device, bool TestUsb::Device::*refuse)
{
    device.*refuse = true;
    return device;
}
} // namespace

TEST_P(CUsbConnectionOpenTest, TriesTheKindsInOrderWithTheirLines)
{
    for (const TestUsb::Device& device : GetParam().devices)
        TestUsb::AddDevice(device);
    CUsbConnection connection;
    // The kinds are tried in the order type 1, 2, 3. Each kind that cannot open adds one
    // noDeviceTry block.
    EXPECT_EQ(connection.Open(true), GetParam().opened);
    EXPECT_EQ(connection.GetDeviceType(), GetParam().deviceType);

    QStringList expected;
    for (int i = 0; i < GetParam().failedTries; ++i)
        expected << noDeviceTry;
    if (GetParam().opened)
        expected << openedLines;
    else
        expected << chooseReconnect;
    EXPECT_EQ(m_log.Lines(), expected);
    // No sleep is taken while trying kinds that are absent or refuse.
    EXPECT_TRUE(m_sleeper.Waits().empty());
    // A successful open holds exactly one handle, and a failed one leaves none.
    EXPECT_EQ(TestUsb::OpenHandles(), GetParam().opened ? 1 : 0);
}

// In BrevikHeldElsewhere, the refused claim counts as a failed try for type 1; Tolvane is absent,
// which makes two tries, and then Caldrix opens. In BrevikRefusesAltSetting, no other device
// exists, so all three tries fail.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CUsbConnectionOpenTest,
    testing::ValuesIn(std::vector<OpenCase>{
        {"NoDevice", {}, false, 0, 3},
        {"Brevik", {BrevikDevice()}, true, 1, 0},
        {"Tolvane", {TolvaneDevice()}, true, 2, 1},
        {"CaldrixOnly", {CaldrixDevice()}, true, 3, 2},
        {"ForeignVendor", {[] { auto d = BrevikDevice(); d.vendor = 0x1585; return d; }()}, false,
         0, 3},
        {"BrevikHeldElsewhere",
         {Refusing(BrevikDevice(), &TestUsb::Device::refuseClaim), CaldrixDevice()}, true, 3, 2},
        {"BrevikRefusesOpen",
         {Refusing(BrevikDevice(), &TestUsb::Device::refuseOpen), TolvaneDevice()}, true, 2, 1},
        {"BrevikRefusesAltSetting",
         {Refusing(BrevikDevice(), &TestUsb::Device::refuseAltSetting)}, false, 0, 3},
    }),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// Without the library no kind of instrument can open: the log says once
// which library could not be loaded, with the loader's reason.
TEST_F(UsbTestFixture, OpenWithoutTheLibraryNamesItAndTheReasonOnce)
{
    // Each row names the library through the environment and gives the reason the loader is
    // expected to report.
    const struct
    {
        const char* name;
        std::string library;
        QString reason;
    } rows[] = {
        {"missing file", "/nonexistent/libusb-test.so",
         "/nonexistent/libusb-test.so: cannot open shared object file: No such file or directory"},
        // A library without libusb's entry points.
        {"no libusb", "libm.so.6", "it has no usb_init"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // GetInstance starts the library when it creates the manager. Destroying the manager makes
        // the next Open load the library named by the variable.
        CUsbDeviceManager::DestroyInstance();
        // Only lines logged for this row are compared.
        const qsizetype before = m_log.Lines().size();
        setenv("VISTREL_LIBUSB", row.library.c_str(), 1);
        CUsbConnection connection;
        EXPECT_FALSE(connection.Open(true));
        // A load failure logs just the first two try lines once, not one block per kind, and then
        // the library message.
        QStringList expected = noDeviceTry.mid(0, 2);
        expected << QStringLiteral("-The USB library %1 could not be loaded: %2")
                        .arg(QString::fromStdString(row.library), row.reason)
                 << "-Did you install USB driver for QUORVANE devices?" << chooseReconnect;
        EXPECT_EQ(m_log.Lines().mid(before), expected);
        EXPECT_EQ(connection.GetDeviceType(), DeviceNone);
    }
}

// Open(false) logs nothing, whether it fails or succeeds.
TEST_F(UsbTestFixture, OpenWithoutLogLogsNothing)
{
    CUsbConnection connection;
    EXPECT_FALSE(connection.Open(false));
    TestUsb::AddDevice(TolvaneDevice());
    EXPECT_TRUE(connection.Open(false));
    EXPECT_TRUE(m_log.Lines().empty());
}

// On a link that is already open, a second Open only reads the device descriptor once as an alive
// check.
TEST_F(UsbTestFixture, OpenOnAnAliveLinkTouchesNeitherBusNorLog)
{
    TestUsb::AddDevice(BrevikDevice());
    CUsbConnection connection;
    ASSERT_TRUE(connection.Open(true));
    std::vector<std::string> calls = TestUsb::Calls();
    const QStringList lines = m_log.Lines();
    EXPECT_TRUE(connection.Open(true));
    calls.push_back("usb_get_descriptor 1 0 18 = 18");
    EXPECT_EQ(TestUsb::Calls(), calls);
    EXPECT_EQ(m_log.Lines(), lines);
}

// The device opens but its descriptor read fails. The log shows a failed try followed by the
// waiting lines. One 1000 ms sleep is taken, and no handle is left open.
TEST_F(UsbTestFixture, ADevicePresentButNotAnsweringIsCountedAndWaitedFor)
{
    TestUsb::Device silent = BrevikDevice();
    silent.refuseDescriptor = true;
    TestUsb::AddDevice(silent);
    CUsbConnection connection;
    EXPECT_FALSE(connection.Open(true));
    const QStringList lines = m_log.Lines();
    EXPECT_EQ(lines.mid(0, 4), QStringList({"-Trying to open USB connection...",
                                            "+Cannot open USB connection.",
                                            openedLines[2], openedLines[3]}));
    EXPECT_EQ(m_sleeper.Waits(), std::vector<int>{1000});
    EXPECT_EQ(TestUsb::OpenHandles(), 0);
}

// Two identical devices sit on buses 1 and 2. Only bus 1 is opened, and the manager then still
// counts one available device of this kind.
TEST_F(UsbTestFixture, OpeningStopsAtTheFirstDeviceOfAKind)
{
    TestUsb::Device first = BrevikDevice();
    TestUsb::Device second = BrevikDevice();
    second.bus = 2;
    TestUsb::AddDevice(first);
    TestUsb::AddDevice(second);
    CUsbLink* link = CUsbDeviceManager::GetInstance()->OpenDevice(0x1584, 0x4200, 0x81, 0x02);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(CallsOf({"usb_open"}), std::vector<std::string>{"usb_open 1584:4200 bus 1"});
    EXPECT_EQ(TestUsb::OpenHandles(), 1);
    EXPECT_EQ(CUsbDeviceManager::GetInstance()->CountAvailable(0x1584, 0x4200), 1);
}

// The open, configure, refused claim and close sequence appears twice across OpenDevice and
// CountAvailable. There is no release, because no interface was ever claimed.
TEST_F(UsbTestFixture, AClaimRefusedClosesTheDeviceAgain)
{
    TestUsb::AddDevice(Refusing(BrevikDevice(), &TestUsb::Device::refuseClaim));
    CUsbDeviceManager* manager = CUsbDeviceManager::GetInstance();
    EXPECT_EQ(manager->OpenDevice(0x1584, 0x4200, 0x81, 0x02), nullptr);
    EXPECT_EQ(manager->CountAvailable(0x1584, 0x4200), 0);
    const std::vector<std::string> once = {"usb_open 1584:4200 bus 1", "usb_set_configuration 1 = 0",
                                           "usb_claim_interface 0 = -16", "usb_close"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(CallsOf({"usb_open", "usb_set_conf", "usb_claim", "usb_release", "usb_close"}), twice);
    EXPECT_EQ(TestUsb::OpenHandles(), 0);
}

// A failed Open resets the device type to 0, even after an earlier success.
TEST_F(UsbTestFixture, AFailedOpenLeavesNoDeviceType)
{
    const int device = TestUsb::AddDevice(CaldrixDevice());
    CUsbConnection connection;
    ASSERT_TRUE(connection.Open(false));
    EXPECT_EQ(connection.GetDeviceType(), 3);
    TestUsb::Unplug(device);
    EXPECT_FALSE(connection.Open(false));
    EXPECT_EQ(connection.GetDeviceType(), 0);
}

// After an unplug, Read fails the descriptor check and closes the link itself, and a later Write
// returns 0.
TEST_F(UsbTestFixture, ADeadLinkClosesItselfWithAReset)
{
    const int device = TestUsb::AddDevice(BrevikDevice());
    CUsbConnection connection;
    ASSERT_TRUE(connection.Open(false));
    TestUsb::Unplug(device);
    unsigned char buffer[64];
    EXPECT_EQ(connection.Read(buffer, sizeof buffer), -1);
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(connection.Write(buffer, 19), 0);
    const std::vector<std::string> calls = TestUsb::Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"usb_get_descriptor 1 0 18 = -19",
                                        "usb_release_interface 0 = 0", "usb_reset = -19",
                                        "usb_close"}));
    EXPECT_EQ(TestUsb::OpenHandles(), 0);
    // Close still reports true once after the link closed itself, and false after that.
    EXPECT_TRUE(connection.Close());
    EXPECT_FALSE(connection.Close());
}

// The call log records the endpoints and the 5000 timeout used for one interrupt read and one
// interrupt write of a 19-byte packet.
TEST_F(UsbTestFixture, ReadsAndWritesOfALiveLink)
{
    TestUsb::Device device = TolvaneDevice();
    device.firmware = TestUsb::Firmware::Streaming;
    TestUsb::AddDevice(device);
    CUsbConnection connection;
    ASSERT_TRUE(connection.Open(false));
    std::vector<unsigned char> buffer(500000);
    EXPECT_EQ(connection.Read(buffer.data(), 500000), 10 + 774);
    const unsigned char packet[19] = {};
    EXPECT_EQ(connection.Write(packet, 19), 19);
    EXPECT_EQ(CallsOf({"usb_interrupt"}),
              (std::vector<std::string>{"usb_interrupt_read 0x82 5000 = 784",
                                        "usb_interrupt_write 0x01 ? 5000 = 19"}));
}

// A close on a healthy link releases the interface, resets the device (returning 0) and closes it,
// and leaves no handle.
TEST_F(UsbTestFixture, CloseReleasesResetsAndClosesTheDevice)
{
    TestUsb::AddDevice(BrevikDevice());
    CUsbConnection connection;
    ASSERT_TRUE(connection.Open(false));
    EXPECT_TRUE(connection.Close());
    EXPECT_EQ(CallsOf({"usb_release", "usb_reset", "usb_close"}),
              (std::vector<std::string>{"usb_release_interface 0 = 0", "usb_reset = 0",
                                        "usb_close"}));
    EXPECT_EQ(TestUsb::OpenHandles(), 0);
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(connection.Close());
}

// A write to an unplugged device returns 0, and the link releases, resets and closes before
// dropping its handle.
TEST_F(UsbTestFixture, AFailedWriteClosesTheLinkWithAReset)
{
    const int device = TestUsb::AddDevice(BrevikDevice());
    CUsbLink* link = CUsbDeviceManager::GetInstance()->OpenDevice(0x1584, 0x4200, 0x81, 0x02);
    ASSERT_NE(link, nullptr);
    TestUsb::Unplug(device);
    const unsigned char packet[19] = {};
    EXPECT_EQ(link->Write(packet, 19), 0);
    EXPECT_FALSE(link->HasHandle());
    EXPECT_EQ(CallsOf({"usb_release", "usb_reset", "usb_close"}),
              (std::vector<std::string>{"usb_release_interface 0 = 0", "usb_reset = -19",
                                        "usb_close"}));
}
