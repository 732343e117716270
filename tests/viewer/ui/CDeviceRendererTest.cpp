/*
 * Tests CDeviceRenderer layout and painting through RendererFixture. Parameterised tables check
 * LCD and key-table geometry, and the listed scene, for each device type and view mode. The single
 * tests push frames, LED states, pause, custom-LCD and background settings, then read back the
 * grabbed picture. Start(type, mode, width, height) builds the renderer for a window size, OnFrame
 * and OnLed followed by Deliver apply input, and Grab, Listing and GetScene read the result.
 * ResetForDeviceType rebuilds after m_application.deviceType changes.
 */
#include "RendererFixture.h"

#include "CViewerSettings.h"
#include "FrameFormat.h"

#include <QColor>
#include <QImage>

#include <string>

namespace
{
class CDeviceRendererTest : public RendererFixture
{
};

// viewMode follows the case names: 0 normal, 1 zoomed, 2 LCD only. width and height are the window
// size given to Start.
struct GeometryCase
{
    const char* name;
    int deviceType;
    int viewMode;
    int width;
    int height;
    CPoint lcdOrigin;
    CRect lcdRect;
    int keyOriginX;
};

class RendererGeometry : public RendererFixture, public testing::WithParamInterface<GeometryCase>
{
};

TEST_P(RendererGeometry, LcdAndKeyTableOrigins)
{
    const GeometryCase& c = GetParam();
    Start(c.deviceType, c.viewMode, c.width, c.height);
    EXPECT_EQ(m_renderer->GetLcdOrigin(), c.lcdOrigin);
    EXPECT_EQ(m_renderer->GetLcdRect(), c.lcdRect);
    EXPECT_EQ(m_renderer->GetKeyTable()->OriginX(), c.keyOriginX);
    EXPECT_EQ(m_renderer->GetKeyTable()->OriginY(), 0);
}

// Normal rects are the origin plus the LCD size: 480x320 for type 1 and 640x480 for type 2.
// LcdOnlyWide scales 480x320 by 1.5 to 720x480 and centres it: (960-720)/2 = 120. LcdOnlyTall
// keeps scale 1 and centres vertically: (960-480)/2 = 240. Zoomed rects no longer start at the LCD
// origin, and the key table shifts to -1.
const GeometryCase geometryCases[] = {
    {"Type1Normal", 1, 0, 1024, 768, {206, 199}, {206, 199, 686, 519}, 0},
    {"Type2Normal", 2, 0, 1024, 768, {194, 145}, {194, 145, 834, 625}, 0},
    {"Type3Normal", 3, 0, 1024, 768, {214, 276}, {214, 276, 534, 516}, 0},
    {"NoDeviceUsesItsOnePixelLcd", 0, 0, 1024, 768, {445, 358}, {445, 358, 446, 359}, 0},
    {"Type1Zoomed", 1, 1, 1024, 768, {206, 199}, {20, 159, 694, 608}, -1},
    {"Type3Zoomed", 3, 1, 1024, 768, {214, 276}, {20, 182, 558, 585}, -1},
    {"Type1LcdOnlyWide", 1, 2, 960, 480, {174, 55}, {120, 0, 840, 480}, 0},
    {"Type2LcdOnlyTall", 2, 2, 640, 960, {2, 241}, {0, 240, 640, 720}, 0},
};
// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(CDeviceRendererTest, RendererGeometry, testing::ValuesIn(geometryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDeviceRendererTest, LcdOnlyScale)
{
    Start(1, 2, 960, 480);
    // 1.5 is the smaller of 960/480 and 480/320.
    EXPECT_DOUBLE_EQ(m_renderer->GetScale(), 1.5);
    // A window of zero width leaves no room, and the scale falls back to 1.0.
    m_owner.MoveWindow(0, 0, 0, 480);
    m_renderer->Layout();
    EXPECT_DOUBLE_EQ(m_renderer->GetScale(), 1.0) << "no room";
}

struct SceneCase
{
    const char* name;
    int deviceType;
    int viewMode;
    bool paused;
    const char* listing;
};

class RendererScene : public RendererFixture, public testing::WithParamInterface<SceneCase>
{
};

TEST_P(RendererScene, PicturesByTypeModeAndPause)
{
    const SceneCase& c = GetParam();
    Start(c.deviceType, c.viewMode);
    if (c.paused)
        m_renderer->SetPause(true, true);
    EXPECT_EQ(Listing().toStdString(), c.listing);
}

// Each listing line names an item and its rect. Pausing changes only the picture id; only type 1
// lists LEDs. In zoomed mode the picture starts at the LCD's right edge (694 or 558). In type 2
// LCD-only mode, 640x480 scaled by 1.6 fills the whole 1024x768 window.
const SceneCase sceneCases[] = {
    {"Type1", 1, 0, false,
     "picture 130 (0,0,1024,768)\nlcd (206,199,686,519)\nleds (574,540,777,559)"},
    {"Type1Paused", 1, 0, true,
     "picture 228 (0,0,1024,768)\nlcd (206,199,686,519)\nleds (574,540,777,559)"},
    {"Type2", 2, 0, false, "picture 202 (0,0,1024,768)\nlcd (194,145,834,625)"},
    {"Type2Paused", 2, 0, true, "picture 231 (0,0,1024,768)\nlcd (194,145,834,625)"},
    {"Type3", 3, 0, false, "picture 261 (0,0,1024,768)\nlcd (214,276,534,516)"},
    {"Type3Paused", 3, 0, true, "picture 249 (0,0,1024,768)\nlcd (214,276,534,516)"},
    {"Type1Zoomed", 1, 1, false, "picture 275 (694,0,1024,768)\nlcd (20,159,694,608)"},
    {"Type1ZoomedPaused", 1, 1, true, "picture 277 (694,0,1024,768)\nlcd (20,159,694,608)"},
    {"Type3ZoomedPaused", 3, 1, true, "picture 278 (558,0,1024,768)\nlcd (20,182,558,585)"},
    {"Type2LcdOnly", 2, 2, false, "lcd (0,0,1024,768)"},
    {"NoDevice", 0, 0, false, "picture 229 (0,0,1024,768)"},
};
INSTANTIATE_TEST_SUITE_P(CDeviceRendererTest, RendererScene, testing::ValuesIn(sceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDeviceRendererTest, FramePixelsLandAtTheLcdOnWhite)
{
    Start(1);
    QImage picture = Grab();
    EXPECT_EQ(picture.pixelColor(206, 199), QColor(Qt::white)) << "the LCD starts white";

    // MakeFrame(480,320) gives each pixel a colour from its index, so the corners below check that
    // frame index row*480+col lands at LCD origin plus (col,row).
    const std::vector<unsigned char> frame = MakeFrame(480, 320);
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();
    picture = Grab();
    struct Case
    {
        int x;
        int y;
        QColor colour;
    };
    const Case cases[] = {
        {206, 199, ColourOf(0)},
        {206 + 479, 199, ColourOf(479)},
        {206, 199 + 319, ColourOf(319 * 480)},
        {206 + 479, 199 + 319, ColourOf(480 * 320 - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(picture.pixelColor(c.x, c.y), c.colour);
    }
    // The renderer writes its own fourth byte into the LCD instead of altering the caller's frame
    // buffer.
    const uchar* lcd = m_renderer->GetLcdBitmap().Image().constBits();
    EXPECT_EQ(lcd[3], 0xFF) << "the LCD keeps its fourth byte at 0xFF";
    EXPECT_EQ(frame[3], FrameFormat::alpha) << "the frame keeps its own";
}

TEST_F(CDeviceRendererTest, LcdOnlyStretchesTheFrame)
{
    Start(1, 2, 960, 480);
    // A full frame buffer in the byte order blue, green, red, fourth byte; 200/100/50 therefore
    // reads back as QColor(50,100,200).
    std::vector<unsigned char> frame(FrameFormat::frameBytes);
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        frame[i] = 200;     // blue
        frame[i + 1] = 100; // green
        frame[i + 2] = 50;  // red
    }
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();
    const QImage picture = Grab();
    EXPECT_EQ(picture.pixelColor(120, 0), QColor(50, 100, 200));
    EXPECT_EQ(picture.pixelColor(839, 479), QColor(50, 100, 200));
    // Pixels 119 and 840 lie just outside the 120..839 span of the stretched LCD, so they stay
    // white.
    EXPECT_EQ(picture.pixelColor(119, 240), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(840, 240), QColor(Qt::white));
}

TEST_F(CDeviceRendererTest, LedsByStateAndBlinkPerFrame)
{
    Start(1);
    const std::vector<unsigned char> frame = MakeFrame(480, 320);
    const QColor grey(210, 210, 210);
    // LED states: 2 on (red), 0 off (grey), 1 blinking between green and grey.
    m_renderer->OnLed(0, 2);
    m_renderer->OnLed(1, 0);
    m_renderer->OnLed(2, 1);
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();

    QImage picture = Grab();
    // The LEDs are sampled 5 px into each, at offsets 0, 27 and 55 from the LED strip origin
    // (574,540).
    EXPECT_EQ(picture.pixelColor(574 + 5, 540 + 5), QColor(255, 0, 0)) << "on";
    EXPECT_EQ(picture.pixelColor(574 + 27 + 5, 540 + 5), grey) << "off";
    const QColor firstBlink = picture.pixelColor(574 + 55 + 5, 540 + 5);
    // A repaint without a new frame does not step the blink.
    EXPECT_EQ(Grab().pixelColor(574 + 55 + 5, 540 + 5), firstBlink) << "a repaint keeps it";

    QColor previous = firstBlink;
    for (int i = 0; i < 3; ++i) {
        m_renderer->OnFrame(frame.data(), frame.size());
        Deliver();
        const QColor now = Grab().pixelColor(574 + 55 + 5, 540 + 5);
        EXPECT_NE(now, previous) << "frame " << i;
        EXPECT_TRUE(now == grey || now == QColor(0, 255, 0));
        previous = now;
    }

    m_renderer->OnLed(0, 0);
    // LED 0 is switched off, and the out-of-range index 7 leaves the picture unchanged.
    m_renderer->OnLed(7, 2); // no such LED
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();
    EXPECT_EQ(Grab().pixelColor(574 + 5, 540 + 5), grey);
}

TEST_F(CDeviceRendererTest, PausedDropsFramesAndShowsThePausedHousing)
{
    Start(2);
    // Pausing switches the housing from 202 to 231 and drops the frame sent next.
    m_renderer->SetPause(true, true);
    EXPECT_EQ(m_renderer->GetHousingId(), 231u);
    const std::vector<unsigned char> frame = MakeFrame(640, 480);
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();
    EXPECT_EQ(Grab().pixelColor(194, 145), QColor(Qt::white)) << "no frame drawn";
    m_renderer->SetPause(false, true);
    EXPECT_EQ(m_renderer->GetHousingId(), 202u);
}

TEST_F(CDeviceRendererTest, CustomLcdWithoutBitmapSwitchesItselfOff)
{
    Start(1);
    // An empty bitmap setting makes SetCustomLcd turn itself off, call the application once, and
    // keep housing 130.
    CViewerSettings::GetInstance()->SetCustomLcdBitmap("");
    m_renderer->SetCustomLcd(true, true);
    EXPECT_FALSE(m_renderer->IsCustomLcd());
    EXPECT_EQ(m_application.customLcdOffCalls, 1);
    EXPECT_EQ(m_renderer->GetHousingId(), 130u);

    CViewerSettings::GetInstance()->SetCustomLcdBitmap(m_folder.filePath("missing.bmp"));
    m_renderer->SetCustomLcd(true, true);
    EXPECT_FALSE(m_renderer->IsCustomLcd()) << "a file that does not load";
}

TEST_F(CDeviceRendererTest, CustomLcdShowsTheBitmapAndDropsFrames)
{
    const QString path = m_folder.filePath("lcd.bmp");
    // A 48x32 bitmap of one colour, stretched over the LCD rect, so its centre pixel shows that
    // colour.
    QImage file(48, 32, QImage::Format_RGB32);
    file.fill(QColor(10, 20, 30));
    ASSERT_TRUE(file.save(path, "BMP"));
    CViewerSettings::GetInstance()->SetCustomLcdBitmap(path);

    Start(1);
    m_renderer->SetCustomLcd(true, true);
    ASSERT_TRUE(m_renderer->IsCustomLcd());
    EXPECT_EQ(m_renderer->GetHousingId(), 228u);
    const std::vector<unsigned char> frame = MakeFrame(480, 320);
    m_renderer->OnFrame(frame.data(), frame.size());
    Deliver();
    EXPECT_EQ(Listing().toStdString(),
              "picture 228 (0,0,1024,768)\ncustom-lcd (206,199,686,519)\nleds (574,540,777,559)");
    const QImage picture = Grab();
    EXPECT_EQ(picture.pixelColor(206 + 240, 199 + 160), QColor(10, 20, 30));

    m_renderer->SetCustomLcd(false, true);
    EXPECT_EQ(m_renderer->GetHousingId(), 130u);
    // The frame sent while custom mode was on is not shown afterwards; the LCD stays white.
    EXPECT_EQ(Grab().pixelColor(206, 199), QColor(Qt::white)) << "the dropped frame stays out";
}

TEST_F(CDeviceRendererTest, BackgroundWithoutDevice)
{
    struct Case
    {
        const char* name;
        QString setting;
        UINT id;
        bool drawn;
    };
    const QString file = m_folder.filePath("back.bmp");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(1, 2, 3));
    ASSERT_TRUE(picture.save(file, "BMP"));
    // "" keeps built-in background 229. "NONE" draws nothing. A readable file is drawn with id 0.
    // A missing file falls back to 229.
    const Case cases[] = {
        {"built-in", "", 229, true},
        {"none", "NONE", 0, false},
        {"file", file, 0, true},
        {"missing file", m_folder.filePath("gone.bmp"), 229, true},
    };
    Start(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewerSettings::GetInstance()->SetCustomBackground(c.setting);
        m_renderer->ReloadBackground();
        EXPECT_EQ(m_renderer->GetBackgroundId(), c.id);
        EXPECT_EQ(m_renderer->GetScene().size(), c.drawn ? 1u : 0u);
    }

    CViewerSettings::GetInstance()->SetCustomBackground("NONE");
    m_renderer->ReloadBackground();
    const QImage white = Grab();
    // With "NONE" the window is all white. The loop samples every seventh pixel in both
    // directions.
    EXPECT_EQ(white.convertToFormat(QImage::Format_RGB32).pixel(0, 0), qRgb(255, 255, 255));
    for (int y = 0; y < white.height(); y += 7) {
        for (int x = 0; x < white.width(); x += 7)
            ASSERT_EQ(white.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
}

TEST_F(CDeviceRendererTest, ReloadBackgroundActsOnlyWithoutDevice)
{
    Start(1);
    CViewerSettings::GetInstance()->SetCustomBackground("NONE");
    m_renderer->ReloadBackground();
    // With a device, ReloadBackground does not load anything, so the id stays 0.
    EXPECT_EQ(m_renderer->GetBackgroundId(), 0u) << "never loaded with a device";
    m_application.deviceType = 0;
    m_renderer->ResetForDeviceType();
    // After the switch to type 0, the rebuild applies the stored "NONE" setting.
    EXPECT_EQ(m_renderer->GetScene().size(), 0u) << "NONE: nothing";
}

TEST_F(CDeviceRendererTest, DeviceChangeLeavesPauseAndCustomLcdAndRebuilds)
{
    Start(1);
    m_renderer->SetPause(true, true);
    m_application.deviceType = 3;
    m_renderer->ResetForDeviceType();
    EXPECT_FALSE(m_renderer->IsPaused());
    EXPECT_EQ(m_renderer->GetDeviceType(), 3);
    EXPECT_EQ(m_renderer->GetHousingId(), 261u);
    EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey(), (CKeyEvent{0, 0}));
    BITMAP lcd{};
    m_renderer->GetLcdBitmap().GetBitmap(&lcd);
    // The LCD bitmap is rebuilt at type 3's size of 320x240 and starts white.
    EXPECT_EQ(lcd.bmWidth, 320);
    EXPECT_EQ(lcd.bmHeight, 240);
    EXPECT_EQ(m_renderer->GetLcdBitmap().Image().pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(CDeviceRendererTest, WithoutOwnerFramesAreDropped)
{
    m_application.deviceType = 1;
    CDeviceRenderer renderer;
    const std::vector<unsigned char> frame = MakeFrame(480, 320);
    renderer.OnFrame(frame.data(), frame.size());
    Deliver();
    EXPECT_EQ(renderer.GetLcdBitmap().Image().pixelColor(0, 0), QColor(Qt::white));
    // Paint is only called without an owner here; the test has no expectation on it.
    renderer.Paint();
}
}
