/*
 * Runs the application against the test USB library, which VISTREL_LIBUSB names in place of
 * libusb, with TestUsb devices added before the start. StartOnUsb builds a fresh CVistrelApp
 * rooted at the temporary folder. The tests then check the renderer, the log dialog, the open USB
 * handles and the decoder's palette.
 */
#include "AppFixture.h"

#include "CFrameDecoder.h"
#include "CMainFrame.h"
#include "CScreenReceiver.h"
#include "CVistrelApp.h"
#include "TestUsb.h"

#include <QFile>

#include <cstdlib>

namespace
{
// The LCD starts white; a frame from the instrument is not.
bool ShowsAFrame(CDeviceRenderer& renderer)
{
    const QImage& lcd = renderer.GetLcdBitmap().Image();
    // Any other size means no screen of this type yet, so the caller keeps polling.
    if (lcd.size() != QSize(480, 320))
        return false;
    for (int y = 0; y < lcd.height(); ++y) {
        for (int x = 0; x < lcd.width(); ++x) {
            // Alpha is masked off; the first non-white pixel counts as a frame.
            if ((lcd.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
        }
    }
    return false;
}

// The program against the test instrument library in libusb's place.
class VistrelLiveTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The overwrite flag 1 replaces any value already in the environment.
        setenv("VISTREL_LIBUSB", TESTUSB_LIBRARY, 1);
        TestUsb::Reset();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        // Reset after the base teardown as well, so devices added here don't carry into the next
        // test.
        TestUsb::Reset();
    }

    BOOL StartOnUsb()
    {
        m_app = std::make_unique<CVistrelApp>();
        m_app->SetProgramFolder(m_temp.path());
        return m_app->InitInstance();
    }
};

TEST_F(VistrelLiveTest, TheMainViewMirrorsTheInstrumentAndTheCloseEnds)
{
    TestUsb::Device device;
    device.product = 0x4200;
    device.screenType = 1;
    device.firmware = TestUsb::Firmware::Streaming;
    TestUsb::AddDevice(device);
    ASSERT_TRUE(StartOnUsb());
    CDeviceRenderer& renderer = m_app->GetMainFrame()->GetView().GetRenderer();
    ProcessUntil([&] { return renderer.GetDeviceType() == 1 && ShowsAFrame(renderer); });
    EXPECT_EQ(m_app->GetDeviceType(), 1);
    EXPECT_FALSE(m_app->GetLogDlg().IsWindowVisible()) << "hidden once screens arrive";
    m_app->GetMainFrame()->GetQWidget()->close();
    // Closing the window leaves one handle open; only ExitInstance releases it.
    EXPECT_EQ(TestUsb::OpenHandles(), 1) << "the manager closes the link at exit";
    m_app->ExitInstance();
    EXPECT_EQ(TestUsb::OpenHandles(), 0);
}

TEST_F(VistrelLiveTest, ThePaletteFileOfTheProgramFolderIsReadAndMayBeMissing)
{
    // The file is written only in the second pass, so the first finds none and the palette's last
    // byte reads 0; the file stays for the second start.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) {
            QFile palette(m_temp.filePath("qt.cmap"));
            ASSERT_TRUE(palette.open(QIODevice::WriteOnly));
            palette.write(QByteArray(768, '\x7f'));
        }
        ASSERT_TRUE(StartOnUsb());
        EXPECT_EQ(m_app->GetDecoder()->GetPalette()[767], present ? 0x7f : 0);
        m_app->ExitInstance();
        // Drops the application so the next pass starts a new instance.
        m_app.reset();
    }
}
} // namespace
