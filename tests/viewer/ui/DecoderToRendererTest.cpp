/*
 * Feeds a generated stream of LED, key and screen records through the screen decoder into a
 * renderer attached as its observer. For each device type it checks the first LCD pixel, in the
 * LCD bitmap and on the painted window, along with the key marker and the LED state. The decoder's
 * calls reach the renderer as queued calls, so Deliver must run before anything is read back.
 */
#include "RendererFixture.h"

#include "CScreenDecoder.h"
#include "RecordGenerator.h"

#include <QColor>

#include <string>

namespace
{
using namespace RecordGenerator;

struct FeedCase
{
    const char* name;
    int deviceType;
    std::uint8_t keyCode;
    std::uint8_t keyState;
    CPoint marker; // relative to the LCD origin
};

class DecoderToRenderer : public RendererFixture, public testing::WithParamInterface<FeedCase>
{
};

// The colour the screen's first device pixel shows with the ramp palette, and
// where it lands on the LCD.
void FirstPixel(int deviceType, const Bytes& screen, QPoint* at, QColor* colour)
{
    // For type 3, the first two bytes form a little-endian 5-6-5 colour, each part scaled to
    // 0–255; for example, 0xF800 gives (255, 0, 0). Other types treat the first byte b as a
    // palette index, and the ramp palette turns it into (b, 255−b, 7).
    if (deviceType == 3) {
        const int v = screen[0] | (screen[1] << 8);
        *at = QPoint(319, 0); // the device image is turned
        *colour = QColor(((v >> 11) & 31) * 255 / 31, ((v >> 5) & 63) * 255 / 63,
                         (v & 31) * 255 / 31);
    } else {
        *at = QPoint(0, 0);
        *colour = QColor(screen[0], 255 - screen[0], 7);
    }
}

TEST_P(DecoderToRenderer, FramesLedsAndKeysReachThePicture)
{
    const FeedCase& c = GetParam();
    Start(c.deviceType);
    CScreenDecoder decoder;
    decoder.SetScreenSize(c.deviceType);
    decoder.SetPalette(RampPalette().data());
    decoder.AddObserver(m_renderer.get());
    const Bytes stream =
        Concat({Leds({2, 0, 0, 0, 0}), Key(c.keyCode, c.keyState), Screen(c.deviceType, 3)});
    decoder.Append(stream.data(), stream.size());
    // Removed before Deliver, so calls already queued are expected to reach the renderer anyway.
    decoder.RemoveObserver(m_renderer.get());
    Deliver();

    QPoint at;
    QColor colour;
    FirstPixel(c.deviceType, ScreenBytes(c.deviceType, 3), &at, &colour);
    EXPECT_EQ(m_renderer->GetLcdBitmap().Image().pixelColor(at), colour);
    const CPoint origin = m_renderer->GetLcdOrigin();
    // The same pixel must appear on the grabbed window, shifted by the LCD origin.
    EXPECT_EQ(Grab().pixelColor(origin.x + at.x(), origin.y + at.y()), colour);
    EXPECT_EQ(m_renderer->GetKeyDisplay().GetMarker(), c.marker);
    EXPECT_EQ(m_renderer->GetLedState(0), 2);
    // LED state 2 is recorded for every type but lights only on type 1.
    EXPECT_EQ(m_renderer->IsLedLit(0), c.deviceType == 1) << "only kind 1 shows its LEDs";
}

const FeedCase feedCases[] = {
    {"Type1", 1, 6, 1, {606, 225}},
    {"Type2", 2, 15, 8, {712, 112}},
    {"Type3", 3, 2, 1, {520, 90}},
};
INSTANTIATE_TEST_SUITE_P(DecoderToRendererTest, DecoderToRenderer, testing::ValuesIn(feedCases),
                         [](const auto& info) { return std::string(info.param.name); });
}
