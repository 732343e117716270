/*
 * Tests the renderer's output paths: numbered screenshot files, clipboard copies, the composed
 * device canvas and printing. Most tests call Start, feed frames, LED or key events, then call a
 * save, copy or print method and check files, the clipboard, the screenshot counter and what the
 * fixture recorded of messages and dialogs. Screenshot tests share the CViewerSettings singleton,
 * so SetShots sets folder, prefix and number before each use. Answers to message boxes, folder and
 * print dialogs are preset in fixture fields such as m_messageAnswer, m_folderChoice and
 * m_printAnswer before the call that shows them.
 */
#include "OutputFixture.h"

#include "CViewerSettings.h"
#include "Clipboard.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

namespace
{
// Exact prompt text expected in Messages() when a save targets a file that already exists.
const std::wstring overwrite = L"Destination file already exist. Do you want to overwrite it?";
// Exact text expected in Messages() when a save cannot create or finish its file.
const std::wstring saveFailed = L"Failed to save image. Please check destination path.";

class CDeviceRendererOutputTest : public OutputFixture
{
protected:
    // Sets all three screenshot settings together because the singleton keeps them between tests.
    // An empty folder makes the renderer ask for one through the folder dialog.
    void SetShots(const QString& folder, int number)
    {
        CViewerSettings* settings = CViewerSettings::GetInstance();
        settings->SetScreenshotFolder(folder);
        settings->SetScreenshotPrefix("Screenshot");
        settings->SetScreenshotNumber(number);
    }
    // ASSERT_TRUE inside a void helper returns only from the helper, so a failed open does not
    // stop the calling test. The file is closed when the QFile leaves scope.
    static void WriteText(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Converts to RGB32 so that comparisons with canvas images are made in one fixed format,
    // whatever format the clipboard hands back.
    static QImage Clipboard()
    {
        return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    }
    // Deliver() applies the frame before a canvas is composed. 480x320 matches the type 1 LCD rect
    // checked in CDeviceRendererTest.
    void ShowFrame()
    {
        const std::vector<unsigned char> frame = MakeFrame(480, 320);
        m_renderer->OnFrame(frame.data(), frame.size());
        Deliver();
    }
};

TEST_F(CDeviceRendererOutputTest, NamesCountUpAlsoWhenTheUserKeepsTheOldFile)
{
    Start(1);
    const QString shots = m_folder.filePath("shots") + '/';
    ASSERT_TRUE(QDir().mkpath(shots));
    SetShots(shots, 7);

    m_renderer->SaveDevice();
    // 3145782 bytes is a 1024x768 canvas at 4 bytes per pixel (3145728) plus the 54-byte BMP
    // header.
    EXPECT_EQ(ReadFile(shots + "Screenshot7.bmp").size(), 3145782);
    EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotNumber(), 8);
    EXPECT_TRUE(m_folderRequests.empty()) << "a folder is set";

    struct Case
    {
        const char* name;
        int answer;
        QByteArray kept; // what the old file holds afterwards; empty: replaced
    };
    // Both answers still advance the counter. "No" leaves the three-byte "old" file as it is, and
    // "Yes" replaces it with a full screenshot.
    const Case cases[] = {{"No", IDNO, "old"}, {"Yes", IDYES, ""}};
    // Tracks the file the next save targets, and the counter value expected after that save.
    int number = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = shots + QStringLiteral("Screenshot%1.bmp").arg(number);
        WriteText(path, "old");
        // Clearing the messages first means each case sees only the prompts of its own save.
        m_messages.clear();
        m_messageAnswer = c.answer;
        m_renderer->SaveDevice();
        EXPECT_EQ(Messages(), std::vector<std::wstring>{overwrite}) << "and no failure";
        EXPECT_EQ(m_messages.at(0).type, MB_YESNO);
        const QByteArray now = ReadFile(path);
        if (c.kept.isEmpty())
            EXPECT_EQ(now.size(), 3145782);
        else
            EXPECT_EQ(now, c.kept);
        // The pre-increment expects 9 after the "No" case and 10 after the "Yes" case.
        EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotNumber(), ++number);
    }
}

// Declining the overwrite prompt still makes WriteBitmapFile return true, and the existing file
// keeps its content.
TEST_F(CDeviceRendererOutputTest, NoKeepsTheFileAndAnswersTrue)
{
    const QString path = m_folder.filePath("kept.bmp");
    WriteText(path, "old");
    m_messageAnswer = IDNO;
    CBitmap bitmap;
    // 2x2 bitmap with one plane, 32 bits per pixel and no initial bits; it only gives
    // BuildPackedBitmap something to pack.
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 32, nullptr));
    EXPECT_TRUE(CDeviceRenderer::WriteBitmapFile(path, CDeviceRenderer::BuildPackedBitmap(bitmap)));
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(CDeviceRendererOutputTest, FolderDialogSetsTheFolderOnce)
{
    Start(1);
    const QString chosen = m_folder.filePath("picked");
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Preset answer the fixture's folder dialog will return.
    m_folderChoice = chosen.toStdWString();
    // The empty folder makes the first save open the dialog.
    SetShots("", 1);

    m_renderer->SaveLcd();
    ASSERT_EQ(m_folderRequests.size(), 1u);
    EXPECT_EQ(m_folderRequests[0], (BROWSEINFO{nullptr, L"Select screenshot destination folder:"}));
    // The chosen folder is stored with a trailing '/' added.
    EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotFolder(), chosen + '/');
    // 614454 is the 480x320 LCD at 4 bytes per pixel (614400) plus the 54-byte header, so SaveLcd
    // writes only the LCD.
    EXPECT_EQ(ReadFile(chosen + "/Screenshot1.bmp").size(), 614454);

    // The second save uses the stored folder without asking, and the counter has moved on to 2.
    m_renderer->SaveLcd();
    EXPECT_EQ(m_folderRequests.size(), 1u) << "asked only while no folder is set";
    EXPECT_TRUE(QFile::exists(chosen + "/Screenshot2.bmp"));

    m_folderChoice = L"/";
    // BrowseScreenshotFolder adds '/' only when the chosen path does not already end in one.
    EXPECT_EQ(CDeviceRenderer::BrowseScreenshotFolder(), "/") << "no second separator";
}

// m_folderChoice is left unset here, and the test's name treats that as a cancelled dialog. The
// screenshot then goes to the process's current directory.
TEST_F(CDeviceRendererOutputTest, CancelledFolderDialogSavesIntoTheCurrentDirectory)
{
    Start(1);
    SetShots("", 4);
    // The current directory is saved and restored before any expectation, so later tests do not
    // run inside the temporary folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    m_renderer->SaveDevice();
    const QString current = QDir::currentPath();
    QDir::setCurrent(previous);

    // Compared with the canonical path because currentPath may resolve symbolic links that
    // m_folder.path() still contains.
    EXPECT_EQ(current, QDir(m_folder.path()).canonicalPath()) << "the viewer keeps its directory";
    EXPECT_EQ(m_folderRequests.size(), 1u);
    // The folder stays empty, so the next save asks again.
    EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotFolder(), "");
    EXPECT_EQ(ReadFile(m_folder.filePath("Screenshot4.bmp")).size(), 3145782);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(CDeviceRendererOutputTest, AFileThatCannotBeCreatedIsReported)
{
    Start(1);
    // The folder "missing" is never created, so opening the file fails.
    SetShots(m_folder.filePath("missing") + '/', 1);
    m_renderer->SaveDevice();
    EXPECT_EQ(Messages(), std::vector<std::wstring>{saveFailed});
    // The counter still advances from 1 to 2 after a failed save.
    EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotNumber(), 2);
}

// Lowers the process's file-size limit while it lives; writes beyond it fail
// instead of raising SIGXFSZ. Holds for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
        // error instead of ending the process.
        m_signal = signal(SIGXFSZ, SIG_IGN);
        // The previous limits are kept so the destructor can put them back. Only the soft limit is
        // changed below, which leaves the hard limit free for that restore.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        // IsSet lets tests stop with ASSERT when the limit could not be applied, instead of
        // testing nothing.
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the signal handler, so no write can exceed the lowered
        // limit while SIGXFSZ is handled again.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        signal(SIGXFSZ, m_signal);
    }
    bool IsSet() const { return m_set; }

private:
    rlimit m_previous{};
    sighandler_t m_signal;
    bool m_set = false;
};

TEST_F(CDeviceRendererOutputTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    Start(1);
    const QString folder = m_folder.path() + '/';
    const QString path = folder + "Screenshot3.bmp";
    WriteText(path, "old");
    SetShots(folder, 3);
    m_messageAnswer = IDYES;
    {
        // 100000 bytes is far below the 3145782 a device screenshot needs, so the write fails
        // after the overwrite has been confirmed.
        FileSizeLimit limit(100000);
        ASSERT_TRUE(limit.IsSet());
        // The block ends the limit before the file is read and the folder is listed.
        m_renderer->SaveDevice();
    }
    // First the overwrite prompt, then the failure, in that order.
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{overwrite, saveFailed}));
    EXPECT_EQ(ReadFile(path), "old");
    // Only the original file remains in the folder.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"Screenshot3.bmp"})
        << "no half-written file is left";

    CBitmap bitmap;
    // 200x200 at 4 bytes per pixel is 160000 bytes, well past the 1000-byte limit set below.
    ASSERT_TRUE(bitmap.CreateBitmap(200, 200, 1, 32, nullptr));
    const QByteArray packed = CDeviceRenderer::BuildPackedBitmap(bitmap);
    // This limit lasts until the end of the test.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(CDeviceRenderer::WriteBitmapFile(folder + "new.bmp", packed));
    EXPECT_FALSE(QFile::exists(folder + "new.bmp"));
}

TEST_F(CDeviceRendererOutputTest, ClipboardGetsTheCanvases)
{
    Start(1);
    ShowFrame();
    // State 2 lights LED 0, as LedsByStateAndBlinkPerFrame shows, so the canvas holds more than
    // the frame.
    m_renderer->OnLed(0, 2);
    Deliver();

    CBitmap device;
    m_renderer->ComposeDeviceCanvas(device);
    m_renderer->CopyDevice();
    EXPECT_EQ(Clipboard(), device.Image());

    CBitmap lcd;
    m_renderer->ComposeLcdCanvas(lcd);
    // The LCD canvas is exactly the renderer's LCD bitmap.
    EXPECT_EQ(lcd.Image(), m_renderer->GetLcdBitmap().Image());
    m_renderer->CopyLcd();
    EXPECT_EQ(Clipboard(), lcd.Image());
    EXPECT_TRUE(m_messages.empty());

    int other = 0;
    // A different owner holds the clipboard, so CopyDevice cannot open it and must report this.
    ASSERT_TRUE(OpenClipboard(&other));
    m_renderer->CopyDevice();
    CloseClipboard();
    EXPECT_EQ(Messages(), std::vector<std::wstring>{L"Cannot open the Clipboard"});
    // The earlier LCD image is still on the clipboard after the refused copy.
    EXPECT_EQ(Clipboard(), lcd.Image()) << "what was there stays";
}

TEST_F(CDeviceRendererOutputTest, DeviceCanvasTakesTheLiveLcdButNoKeyDisplay)
{
    const QString lcdFile = m_folder.filePath("lcd.bmp");
    QImage custom(48, 32, QImage::Format_RGB32);
    custom.fill(QColor(10, 20, 30));
    ASSERT_TRUE(custom.save(lcdFile, "BMP"));
    // The custom bitmap is set before Start, but custom mode is only switched on later.
    CViewerSettings::GetInstance()->SetCustomLcdBitmap(lcdFile);

    Start(1);
    ShowFrame();
    CBitmap plain;
    m_renderer->ComposeDeviceCanvas(plain);
    // The canvas pixel at the LCD origin is frame pixel 0.
    EXPECT_EQ(plain.Image().pixelColor(206, 199), ColourOf(0));

    m_renderer->OnKey(6, 1);
    Deliver();
    ASSERT_TRUE(Listing().contains("marker")) << "the window shows the key and its marker";
    CBitmap withKey;
    m_renderer->ComposeDeviceCanvas(withKey);
    // The key picture and marker from OnKey are on screen but left out of the composed canvas.
    EXPECT_EQ(withKey.Image(), plain.Image());

    m_renderer->SetCustomLcd(true, true);
    ASSERT_TRUE(m_renderer->IsCustomLcd());
    CBitmap customMode;
    m_renderer->ComposeDeviceCanvas(customMode);
    // Even in custom-LCD mode the canvas shows frame pixel (240,160), index 160*480+240, at the
    // LCD centre, not the custom bitmap.
    EXPECT_EQ(customMode.Image().pixelColor(206 + 240, 199 + 160), ColourOf(160 * 480 + 240))
        << "the live LCD";
    EXPECT_EQ(customMode.Image().pixelColor(5, 5), m_renderer->GetScene().front().bitmap->Image().pixelColor(5, 5))
        << "the paused housing of custom-LCD mode";
}

TEST_F(CDeviceRendererOutputTest, BlinkingLedsStepOncePerCanvas)
{
    Start(1);
    ShowFrame();
    m_renderer->OnLed(2, 1);
    Deliver();
    // A default QColor is invalid, so the first EXPECT_NE against green or grey always passes.
    QColor previous;
    for (int i = 0; i < 3; ++i) {
        CBitmap canvas;
        m_renderer->ComposeDeviceCanvas(canvas);
        // Sample point inside the third LED, at the offset used in LedsByStateAndBlinkPerFrame.
        const QColor now = canvas.Image().pixelColor(574 + 55 + 5, 540 + 5);
        EXPECT_TRUE(now == QColor(0, 255, 0) || now == QColor(210, 210, 210));
        // Each composed canvas toggles the blinking LED once, even without a new frame.
        EXPECT_NE(now, previous) << i;
        previous = now;
    }
}

struct FitCase
{
    const char* name;
    int width;
    int height;
    CRect area;
};

class PrintFit : public testing::TestWithParam<FitCase>
{
};

// FitToPage returns the largest 4:3 rect at the top left that fits the page.
TEST_P(PrintFit, KeepsFourToThree)
{
    EXPECT_EQ(CDeviceRenderer::FitToPage(GetParam().width, GetParam().height), GetParam().area);
}

// Portrait 4800x6600 is width-bound: 4800x3600. Landscape 6600x4800 is height-bound: 6400x4800.
// OneRowShort 4800x3599 gives 3599*4/3 = 4798.67, truncated to 4798. OneRowOver 4800x3601 is
// width-bound again at 3600.
const FitCase fitCases[] = {
    {"Portrait", 4800, 6600, {0, 0, 4800, 3600}},
    {"Landscape", 6600, 4800, {0, 0, 6400, 4800}},
    {"Exact", 4800, 3600, {0, 0, 4800, 3600}},
    {"OneRowShort", 4800, 3599, {0, 0, 4798, 3599}},
    {"OneRowOver", 4800, 3601, {0, 0, 4800, 3600}},
};
// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(CDeviceRendererOutputTest, PrintFit, testing::ValuesIn(fitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDeviceRendererOutputTest, PrintingOnAnImagePagePutsTheCanvasTopLeft)
{
    Start(1);
    ShowFrame();
    QImage page(200, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    // The print goes into this QImage instead of a printer.
    m_printPage = &page;
    m_printAnswer = IDOK;
    m_renderer->PrintDevice();
    ASSERT_EQ(m_printDialogs, 1);

    CBitmap canvas;
    m_renderer->ComposeDeviceCanvas(canvas);
    QImage expected(200, 300, QImage::Format_RGB32);
    expected.fill(Qt::white);
    // A 200x300 page gets the canvas scaled to 200x150, which is 4:3 at full width, drawn at the
    // top left.
    QPainter(&expected).drawImage(QRect(0, 0, 200, 150), canvas.Image());
    EXPECT_EQ(page, expected);
    EXPECT_NE(page.pixelColor(100, 75), QColor(Qt::white));
    // Row 150 is the first row below the canvas, so it stays white.
    EXPECT_EQ(page.pixelColor(100, 150), QColor(Qt::white));
}

TEST_F(CDeviceRendererOutputTest, PrintingToAPdfFileWritesItsDocument)
{
    Start(2);
    m_printFile = m_folder.filePath("page.pdf");
    m_printAnswer = IDOK;
    m_renderer->PrintDevice();
    const QByteArray pdf = ReadFile(m_printFile);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The document title is expected in UTF-16BE: the FE FF byte-order mark, then each ASCII
    // character preceded by a zero byte.
    QByteArray title("\xFE\xFF");
    for (char c : QByteArray("VistrelPrint"))
        title.append('\0').append(c);
    EXPECT_TRUE(pdf.contains(title)) << "the document's name";
}

TEST_F(CDeviceRendererOutputTest, CancelledOrRefusedPrintsPrintNothing)
{
    Start(1);
    struct Case
    {
        const char* name;
        int answer;
        QString file;
    };
    // One dialog is cancelled; the other is accepted but names a file in a folder that does not
    // exist.
    const Case cases[] = {
        {"cancelled", IDCANCEL, m_folder.filePath("cancelled.pdf")},
        {"refused", IDOK, m_folder.filePath("missing/refused.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_printAnswer = c.answer;
        m_printFile = c.file;
        m_renderer->PrintDevice();
        EXPECT_FALSE(QFile::exists(c.file));
    }
    // The dialog opens in both cases, and neither case shows a message.
    EXPECT_EQ(m_printDialogs, 2);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(CDeviceRendererOutputTest, WithoutOwnerNothingHappens)
{
    m_application.deviceType = 1;
    // The renderer is never attached to an owner, so every call below should do nothing.
    CDeviceRenderer renderer;
    SetShots("", 5);
    QGuiApplication::clipboard()->clear();
    m_printAnswer = IDOK;
    m_printFile = m_folder.filePath("none.pdf");

    renderer.CopyLcd();
    renderer.CopyDevice();
    renderer.SaveLcd();
    renderer.SaveDevice();
    renderer.PrintDevice();

    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_TRUE(m_folderRequests.empty());
    // The counter stays at 5, so neither save reached the numbering step.
    EXPECT_EQ(CViewerSettings::GetInstance()->GetScreenshotNumber(), 5);
    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(QFile::exists(m_printFile));
}
} // namespace
