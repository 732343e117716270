/*
 * Tests loading the USB library through CLibUsb, and the reference counting and shutdown of
 * CUsbDeviceManager. The library path comes from VISTREL_LIBUSB, and a library lacking any
 * expected entry point counts as not loaded. Destroying the manager closes open links without a
 * reset and waits for a read in progress. The test USB library can also take its devices from a
 * JSON file named by VISTREL_TESTUSB_CONFIG.
 */
#include "CLibUsb.h"
#include "CUsbConnection.h"
#include "CUsbDeviceManager.h"
#include "CUsbLink.h"
#include "UsbTestFixture.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{
struct LibraryCase
{
    const char* name;
    const char* path;
    bool loaded;
};

class CLibUsbTest : public UsbTestFixture, public testing::WithParamInterface<LibraryCase>
{
};
} // namespace

// If the library is not loaded, AcquireLibrary returns null. Releasing that null leaves the count
// at 0, and with no devices added none are available.
TEST_P(CLibUsbTest, LoadedOnlyWithEveryEntryPoint)
{
    setenv("VISTREL_LIBUSB", GetParam().path, 1);
    CLibUsb usb;
    EXPECT_EQ(usb.IsLoaded(), GetParam().loaded);
    CUsbDeviceManager* manager = CUsbDeviceManager::GetInstance();
    const CLibUsb* table = manager->AcquireLibrary();
    EXPECT_EQ(table != nullptr, GetParam().loaded);
    manager->ReleaseLibrary(table);
    EXPECT_EQ(manager->InUseCount(), 0);
    EXPECT_EQ(manager->CountAvailable(0x1584, 0x4200), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, CLibUsbTest,
    testing::ValuesIn(std::vector<LibraryCase>{
        {"Complete", TESTUSB_LIBRARY, true},
        {"WithoutGetDescriptor", TESTUSB_PARTIAL_LIBRARY, false},
        {"Missing", "/nonexistent/libusb-test.so", false},
    }),
    [](const testing::TestParamInfo<LibraryCase>& info) { return info.param.name; });

TEST(CLibUsbNameTest, TheSystemLibraryUnlessTheEnvironmentNamesAnother)
{
    // The variable is saved and restored so the setting does not reach other tests.
    const char* saved = std::getenv("VISTREL_LIBUSB");
    const std::string restore = saved ? saved : "";
    unsetenv("VISTREL_LIBUSB");
    EXPECT_EQ(CLibUsb::LibraryName(), "libusb-0.1.so.4");
    setenv("VISTREL_LIBUSB", "/opt/other.so", 1);
    EXPECT_EQ(CLibUsb::LibraryName(), "/opt/other.so");
    if (saved)
        setenv("VISTREL_LIBUSB", restore.c_str(), 1);
    else
        unsetenv("VISTREL_LIBUSB");
}

TEST_F(UsbTestFixture, TheManagerStartsTheLibraryAndAcquiresCountingCallers)
{
    CUsbDeviceManager* manager = CUsbDeviceManager::GetInstance();
    // Getting the manager alone starts the library, with debug set to 0 before init.
    EXPECT_EQ(TestUsb::Calls(), (std::vector<std::string>{"usb_set_debug 0", "usb_init"}));
    const CLibUsb* first = manager->AcquireLibrary();
    const CLibUsb* second = manager->AcquireLibrary();
    EXPECT_EQ(manager->InUseCount(), 2);
    manager->ReleaseLibrary(first);
    manager->ReleaseLibrary(second);
    // A release beyond the number of acquires does not push the count below 0.
    manager->ReleaseLibrary(second);
    EXPECT_EQ(manager->InUseCount(), 0);
}

TEST_F(UsbTestFixture, DestroyingTheManagerClosesOpenLinksWithoutAReset)
{
    TestUsb::AddDevice(BrevikDevice());
    CUsbConnection connection;
    ASSERT_TRUE(connection.Open(false));
    const std::size_t before = TestUsb::Calls().size();
    // The manager's destruction releases and closes the link with no reset and no sleep.
    CUsbDeviceManager::DestroyInstance();
    const std::vector<std::string> calls = TestUsb::Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + before, calls.end()),
              (std::vector<std::string>{"usb_release_interface 0 = 0", "usb_close"}));
    EXPECT_EQ(TestUsb::OpenHandles(), 0);
    EXPECT_TRUE(m_sleeper.Waits().empty());
}

TEST_F(UsbTestFixture, DestroyingTheManagerWaitsForAHeldRead)
{
    TestUsb::AddDevice(BrevikDevice());
    CUsbLink* link = CUsbDeviceManager::GetInstance()->OpenDevice(0x1584, 0x4200, 0x81, 0x02);
    ASSERT_NE(link, nullptr);
    TestUsb::HoldRead(1);
    int result = 1;
    std::thread reader([&] {
        unsigned char buffer[16];
        result = link->Read(buffer, sizeof buffer);
    });
    TestUsb::WaitForHeldRead();

    bool released = false;
    // The manager sleeps while a read is held, first for 250 ms. The first sleep frees the read,
    // which then times out, so Read returns 0 before the release and close.
    TestSleeper sleeper([&](int) {
        if (!released)
            TestUsb::ReleaseRead();
        released = true;
    });
    CUsbDeviceManager::DestroyInstance();
    reader.join();

    EXPECT_EQ(result, 0);
    ASSERT_FALSE(sleeper.Waits().empty());
    EXPECT_EQ(sleeper.Waits().front(), 250);
    const std::vector<std::string> calls = TestUsb::Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"usb_interrupt_read 0x81 5000 = -110",
                                        "usb_release_interface 0 = 0", "usb_close"}));
}

TEST_F(UsbTestFixture, DevicesFromTheConfigurationFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("instruments.json");
    // This writes a one-device configuration, which the test library reads when the connection
    // opens.
    std::ofstream(path.toStdString())
        << R"({"devices": [{"vendor": "0x1584", "product": "0x4020", "bus": 3,
               "firmware": "streaming", "screenType": 3}]})";
    setenv("VISTREL_TESTUSB_CONFIG", path.toLocal8Bit().constData(), 1);
    CUsbConnection connection;
    EXPECT_TRUE(connection.Open(false));
    EXPECT_EQ(connection.GetDeviceType(), 3);
    EXPECT_EQ(CallsOf({"usb_open"}).back(), "usb_open 1584:4020 bus 3");
    // The variable is cleared so later tests use their own devices.
    unsetenv("VISTREL_TESTUSB_CONFIG");
}

TEST_F(UsbTestFixture, AConfigurationThatIsNoJsonIsRefused)
{
    TestUsb::AddDevice(BrevikDevice());
    // Text that is not valid JSON is refused, and so is a top-level array. The device added before
    // is kept and still opens.
    EXPECT_FALSE(TestUsb::LoadConfig("{\"devices\": [ "));
    EXPECT_FALSE(TestUsb::LoadConfig("[]"));
    CUsbConnection connection;
    EXPECT_TRUE(connection.Open(false));
}
