/*
 * Tests the frame decoders, which turn a device byte stream into frames, key and LED events, a
 * palette and a firmware version. Appended bytes go into an input buffer capped at the newest
 * million bytes. The decoder parses tagged records from it, consumes what it used and leaves
 * incomplete records waiting. It then notifies observers, which ObserverRecorder logs as "F", "K
 * key value" and "L index value". The screen size follows the device type set before parsing, and
 * a version record is judged once per check against the application's frame-request mode.
 */
#include "CScreenDecoder.h"
#include "FakeApplication.h"
#include "FrameFormat.h"
#include "LogRecorder.h"
#include "ObserverRecorder.h"
#include "RecordGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace RecordGenerator;

namespace
{
Bytes Filler(std::size_t n, std::uint8_t value = 'a')
{
    return Bytes(n, value);
}

Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to)
{
    // The end is clamped to the size, so a slice up to 1000000 takes the rest of a shorter record.
    return Bytes(bytes.begin() + from, bytes.begin() + std::min(to, bytes.size()));
}

// The screen of a type-1 device whose last six bytes spell "HDRKEY".
Bytes ScreenEndingInHdrKey()
{
    Bytes screen = Screen(1, 0);
    const Bytes tail = Text("HDRKEY");
    // The tail is overwritten in place, so the screen keeps its length.
    std::copy(tail.begin(), tail.end(), screen.end() - tail.size());
    return screen;
}

struct ParseCase
{
    const char* name;
    int deviceType;
    std::vector<Bytes> chunks;
    std::vector<std::string> events;
    std::size_t left; // input bytes left after the last chunk
};

class CScreenDecoderParseTest : public testing::TestWithParam<ParseCase>
{
};

// One LED event per value, indexed from 0.
const std::vector<std::string> ledEvents = {"L0 1", "L1 2", "L2 3", "L3 4", "L4 5"};
const Bytes leds = Leds({1, 2, 3, 4, 5});

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace

TEST_P(CScreenDecoderParseTest, Records)
{
    const ParseCase& c = GetParam();
    LogRecorder log;
    CScreenDecoder decoder;
    decoder.SetScreenSize(c.deviceType);
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    // Chunks are appended one at a time, so a record split across them must wait for its last
    // part.
    for (const Bytes& chunk : c.chunks)
        decoder.Append(chunk.data(), chunk.size());
    EXPECT_EQ(observer.Events(), c.events);
    EXPECT_EQ(decoder.InputCount(), c.left);
}

// Each row gives the device type, chunks, expected events and bytes left. 20 stray bytes are kept
// while 200 are discarded. A header 10 bytes before the end drops the 30 bytes before it. A key of
// 0xFF is consumed without an event, and an unknown tag is passed over. Screen bytes that happen
// to end in a key tag are not read as a key. A palette or version without enough bytes after it
// stays whole in the input, as in the 10-byte version record plus 200 filler leaving 210.
INSTANTIATE_TEST_SUITE_P(
    Streams, CScreenDecoderParseTest,
    testing::ValuesIn(std::vector<ParseCase>{
        {"TwentyBytesWaitUntouched", 1, {Filler(20)}, {}, 20},
        {"HdrTenBytesBeforeTheEndDropsWhatIsBeforeIt", 1,
         {Concat({Filler(30), Text("HDRLED"), Filler(4)})}, {}, 10},
        {"TwoHundredBytesWithoutHdrOrScrAreThrownAway", 1, {Filler(200)}, {}, 0},
        {"Key", 1, {Concat({Key(5, 1), Filler(19)})}, {"K5 1"}, 19},
        {"KeyWithHighBytes", 1, {Concat({Key(0xFE, 0x80), Filler(19)})}, {"K254 128"}, 19},
        {"NoKeyIsConsumedQuietly", 1, {Concat({Key(0xFF, 1), Key(6, 0), Filler(19)})}, {"K6 0"},
         19},
        {"LedsSkipTheOtherGroupBytes", 1, {Concat({leds, Filler(1)})}, ledEvents, 1},
        {"GarbageBeforeARecordIsSkipped", 1, {Concat({Filler(50, 'x'), leds, Filler(1)})},
         ledEvents, 1},
        {"AnUnknownTagIsPassedOver", 1, {Concat({Text("HDRXYZ"), Key(3, 4), Filler(19)})},
         {"K3 4"}, 19},
        {"ScreenThenLeds", 1, {Concat({Screen(1, 0), leds, Filler(1)})},
         Join({{"F"}, ledEvents}), 1},
        {"ScreenInThreeChunks", 1,
         {Slice(Screen(1, 0), 0, 1000), Slice(Screen(1, 0), 1000, 1000000),
          Concat({leds, Filler(1)})},
         Join({{"F"}, ledEvents}), 1},
        {"TolvaneScreen", 2, {Concat({Screen(2, 0), Key(1, 1), Filler(19)})}, {"F", "K1 1"}, 19},
        {"AFrameEndingInHdrKeyGivesNoKey", 1,
         {Concat({ScreenEndingInHdrKey(), leds, Filler(1)})}, Join({{"F"}, ledEvents}), 1},
        {"BareScreen", 1, {Concat({Filler(5, 'x'), BareScreen(1, 0), Filler(3)})}, {"F"}, 3},
        {"BareScreenOverSeveralPolls", 1,
         {Slice(BareScreen(1, 0), 0, 50000), Slice(BareScreen(1, 0), 50000, 100000),
          Slice(BareScreen(1, 0), 100000, 1000000)},
         {"F"}, 0},
        {"PaletteWaitsForItsBytes", 1,
         {Slice(Palette(RampPalette()), 0, 500)}, {}, 500},
        {"VersionWaitsForTwoHundredFiftySixBytes", 1, {Concat({Version("1.50"), Filler(200)})},
         {}, 210},
    }),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(CScreenDecoderTest, APaletteRecordIsTakenWhenWhole)
{
    CScreenDecoder decoder;
    const Bytes record = Concat({Palette(RampPalette()), Key(9, 9), Filler(19)});
    // The first 700 bytes do not hold the whole palette, so nothing is applied and entry 3 reads
    // 0. The rest completes it, and the key after it is then parsed.
    decoder.Append(record.data(), 700);
    EXPECT_EQ(decoder.GetPalette()[3], 0);
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    decoder.Append(record.data() + 700, record.size() - 700);
    EXPECT_EQ(decoder.GetPalette(), RampPalette());
    EXPECT_EQ(observer.Events(), std::vector<std::string>{"K9 9"});
    EXPECT_EQ(decoder.InputCount(), 19u);
}

TEST(CScreenDecoderTest, IndexedScreensGoThroughThePalette)
{
    CScreenDecoder decoder;
    decoder.SetScreenSize(1);
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    Bytes screen = Text("HDRSCR");
    // Pixel i holds index i mod 256, so indices wrap every 256 pixels across the 480 by 320
    // screen.
    for (int i = 0; i < 480 * 320; ++i)
        screen.push_back(static_cast<std::uint8_t>(i));
    const Bytes stream = Concat({Palette(RampPalette()), screen, Filler(30)});
    decoder.Append(stream.data(), stream.size());
    const auto frames = observer.Frames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), FrameFormat::frameBytes);
    for (int i : {0, 1, 127, 255, 256, 480 * 320 - 1})
    {
        SCOPED_TRACE(i);
        const std::uint8_t index = static_cast<std::uint8_t>(i);
        const Bytes pixel(frames[0].begin() + 4 * i, frames[0].begin() + 4 * i + 4);
        // Each frame pixel is four bytes, and index n is expected as 7, 255-n, n, 1; pixel 256 has
        // index 0 and gives 7, 255, 0, 1.
        EXPECT_EQ(pixel, (Bytes{7, static_cast<std::uint8_t>(255 - index), index, 1}));
    }
}

TEST(CScreenDecoderTest, Rgb565ScreensAreTurnedClockwise)
{
    struct PixelCase
    {
        int devicePixel;
        std::uint16_t value;
        int row;
        int column;
        Bytes expected; // blue, green, red, 1
    };
    // Device pixel d*240+k lands at row k, column 319-d, turning the screen clockwise. 0x8410 has
    // red 16 of 31, green 32 of 63 and blue 16 of 31. Its expected 131, 129, 131 match n*255/max
    // with the fraction dropped.
    const PixelCase cases[] = {
        {0, 0xF800, 0, 319, {0, 0, 255, 1}},
        {240, 0x07E0, 0, 318, {0, 255, 0, 1}},
        {1, 0x001F, 1, 319, {255, 0, 0, 1}},
        {241, 0x8410, 1, 318, {131, 129, 131, 1}},
        {240 * 320 - 1, 0xFFFF, 239, 0, {255, 255, 255, 1}},
    };
    // 240*320 pixels at two bytes each, every value stored low byte first.
    Bytes screen(153600, 0);
    for (const PixelCase& c : cases)
    {
        screen[2 * c.devicePixel] = static_cast<std::uint8_t>(c.value);
        screen[2 * c.devicePixel + 1] = static_cast<std::uint8_t>(c.value >> 8);
    }
    CScreenDecoder decoder;
    decoder.SetScreenSize(3);
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    const Bytes stream = Concat({Text("HDRSCR"), screen, Filler(30)});
    decoder.Append(stream.data(), stream.size());
    const auto frames = observer.Frames();
    ASSERT_EQ(frames.size(), 1u);
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(c.devicePixel);
        // The frame rows are 320 pixels of four bytes, so row r, column c starts at 4*(r*320+c).
        const std::size_t at = 4 * (std::size_t(c.row) * 320 + c.column);
        EXPECT_EQ(Bytes(frames[0].begin() + at, frames[0].begin() + at + 4), c.expected);
    }
}

TEST(CScreenDecoderTest, ScreenSizesByDeviceType)
{
    CScreenDecoder decoder;
    EXPECT_EQ(decoder.GetScreenByteCount(), 153600);
    // Types 1 and 3 give 153600 bytes, as does the default, and every other type tried, including
    // 0, 7 and -1, gives 307200. Repeating 2 shows a later call replaces an earlier size.
    const std::pair<int, int> cases[] = {{2, 307200}, {0, 307200}, {7, 307200}, {-1, 307200},
                                         {1, 153600}, {2, 307200}, {3, 153600}};
    for (const auto& [type, bytes] : cases)
    {
        SCOPED_TRACE(type);
        decoder.SetScreenSize(type);
        EXPECT_EQ(decoder.GetScreenByteCount(), bytes);
    }
}

namespace
{
// A decoder that parses nothing, to look at its input.
class HoldingDecoder : public CFrameDecoder
{
public:
    // Parsing nothing keeps every appended byte in the input, so trimming and consuming can be
    // seen alone.
    void Parse() override {}
    Bytes Input() const { return Bytes(InputData(), InputData() + InputCount()); }
};
} // namespace

TEST(CFrameDecoderTest, InputKeepsTheNewestMillionBytes)
{
    HoldingDecoder decoder;
    Bytes old(900000);
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<std::uint8_t>(i % 251);
    const Bytes added(300000, 0xEE);
    decoder.Append(old.data(), old.size());
    decoder.Append(added.data(), added.size());
    // 900000 plus 300000 bytes exceed the million cap, so the oldest 200000 are dropped and the
    // input starts at old[200000].
    EXPECT_EQ(decoder.Input(), Concat({Slice(old, 200000, 900000), added}));
    decoder.Consume(999999);
    // Consuming 999999 of the 1000000 bytes leaves the last one added.
    EXPECT_EQ(decoder.Input(), Bytes{0xEE});
    decoder.Append(nullptr, 10);
    decoder.Consume(5);
    // Appending from a null pointer added nothing, and consuming 5 of the 1 byte held empties the
    // input.
    EXPECT_EQ(decoder.InputCount(), 0u);
    decoder.Append(old.data(), old.size());
    decoder.ClearInput();
    EXPECT_EQ(decoder.InputCount(), 0u);
    EXPECT_EQ(decoder.GetPaletteSize(), 256);
}

TEST(CFrameDecoderTest, ASmallScreenLeavesTheRestOfTheFrameBlack)
{
    CScreenDecoder decoder;
    decoder.SetScreenSize(3);
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    const Bytes stream = Concat({Text("HDRSCR"), Bytes(153600, 0xFF), Filler(30)});
    decoder.Append(stream.data(), stream.size());
    const auto frames = observer.Frames();
    ASSERT_EQ(frames.size(), 1u);
    const auto& frame = frames[0];
    // The 153600-byte screen fills 240*320*4 = 307200 frame bytes, ending in white. Every pixel
    // after it stays black with its fourth byte 1.
    EXPECT_EQ(Slice(frame, 307196, 307200), (Bytes{255, 255, 255, 1}));
    EXPECT_EQ(Slice(frame, 307200, 307204), (Bytes{0, 0, 0, 1}));
    EXPECT_EQ(Slice(frame, frame.size() - 4, frame.size()), (Bytes{0, 0, 0, 1}));
}

namespace
{
struct VersionCase
{
    const char* name;
    std::vector<std::string> versions; // records, in order
    bool resetBetween;
    std::vector<QString> log;
    bool needsFrameRequests;
    double stored;
};

class CScreenDecoderVersionTest : public testing::TestWithParam<VersionCase>
{
};

const QString tooOld = "+Version of Vistrel is later than firmware. Please check for updates.";
const QString tooNew = "+Version of Vistrel is earlier than firmware. Please check for updates.";
} // namespace

TEST_P(CScreenDecoderVersionTest, JudgedOncePerCheck)
{
    const VersionCase& c = GetParam();
    LogRecorder log;
    FakeApplication application;
    // The application starts in the opposite mode, so a pass proves the decoder set it.
    application.SetNeedsFrameRequests(!c.needsFrameRequests);
    CScreenDecoder decoder;
    for (const std::string& version : c.versions)
    {
        // The 256 filler bytes after each record let the version record be parsed.
        const Bytes record = Concat({Version(version), Filler(256)});
        decoder.Append(record.data(), record.size());
        if (c.resetBetween)
            decoder.ResetVersionCheck();
    }
    EXPECT_EQ(log.Lines(), QStringList(c.log.begin(), c.log.end()));
    EXPECT_EQ(application.NeedsFrameRequests(), c.needsFrameRequests);
    EXPECT_DOUBLE_EQ(decoder.GetVersion(), c.stored);
}

// 1.2, 1.5 and 2.0 pass silently, 0.9 and a non-number (stored as 0) are logged as too old, and
// 2.1 as too new. 2.0 and up turn frame requests on and lower versions turn them off. Only the
// first version is judged and stored until ResetVersionCheck, after which even the same version is
// judged again.
INSTANTIATE_TEST_SUITE_P(
    Versions, CScreenDecoderVersionTest,
    testing::ValuesIn(std::vector<VersionCase>{
        {"OnePointFive", {"1.50"}, false, {}, false, 1.5},
        {"Two", {"2.00"}, false, {}, true, 2.0},
        {"BelowOne", {"0.90"}, false, {tooOld}, false, 0.9},
        {"AboveTwo", {"2.10"}, false, {tooNew}, true, 2.1},
        {"NoNumber", {"abcd"}, false, {tooOld}, false, 0.0},
        {"ASecondVersionIsIgnored", {"2.10", "0.50"}, false, {tooNew}, true, 2.1},
        {"TheSameVersionIsJudgedAgainAfterAReset", {"2.10", "2.10"}, true, {tooNew, tooNew},
         true, 2.1},
        {"ANewVersionAfterAReset", {"2.00", "1.20"}, true, {}, false, 1.2},
    }),
    [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST(CScreenDecoderTest, VersionTexts)
{
    // ParseVersion reads a leading number from 4 characters, allowing spaces and one sign before
    // it. It stops at the first character that cannot continue the number and reads no exponent
    // ("1e10" gives 1). It yields 0 when no digit comes first, as with " . 1" and "+-12".
    const std::pair<const char*, double> cases[] = {
        {"2.00", 2.0}, {" 1.5", 1.5}, {"  .5", 0.5}, {"2.1x", 2.1}, {"1e10", 1.0},
        {"2.  ", 2.0}, {"-1.0", -1.0}, {"+2.5", 2.5}, {"abcd", 0.0}, {"    ", 0.0},
        {" . 1", 0.0}, {"+-12", 0.0},
    };
    for (const auto& [text, value] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(CScreenDecoder::ParseVersion(text, 4), value);
    }
}

TEST(CScreenDecoderTest, AVersionThatIsNoNumberCountsAsTooOld)
{
    LogRecorder log;
    FakeApplication application;
    CScreenDecoder decoder;
    // SetVersion judges at once without any record: a NaN version counts as too old and leaves
    // frame requests off.
    decoder.SetVersion(std::nan(""));
    EXPECT_EQ(log.Lines(), QStringList{tooOld});
    EXPECT_FALSE(application.NeedsFrameRequests());
}

TEST(CFrameDecoderObserversTest, NotifiedInOrderAndRemovedOnce)
{
    CScreenDecoder decoder;
    ObserverRecorder first;
    ObserverRecorder second;
    decoder.AddObserver(&first);
    decoder.AddObserver(&second);
    std::vector<std::string> order;
    first.afterCall = [&] { order.push_back("first"); };
    second.afterCall = [&] {
        order.push_back("second");
        // Removing itself mid-notification spares the first observer in this call, but the LED
        // notification reaches first only.
        decoder.RemoveObserver(&second);
    };
    decoder.NotifyKey(1, 2);
    decoder.NotifyLed(0, 1);
    // Removing an observer already gone, or null, changes nothing for the rest.
    decoder.RemoveObserver(&second);
    decoder.RemoveObserver(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(first.Events(), (std::vector<std::string>{"K1 2", "L0 1"}));
    EXPECT_EQ(second.Events(), (std::vector<std::string>{"K1 2"}));
}

TEST(CFrameDecoderObserversTest, AnObserverRemovedOnAnotherThreadIsNotCalledAfterwards)
{
    CScreenDecoder decoder;
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    std::atomic<bool> removed{false};
    std::atomic<bool> calledAfterRemoval{false};
    observer.afterCall = [&] {
        if (removed)
            calledAfterRemoval = true;
    };
    std::thread notifier([&] {
        for (int i = 0; i < 2000; ++i)
            decoder.NotifyLed(0, i & 0xFF);
    });
    // A callback finishing after RemoveObserver returned would see removed set, so removal must
    // wait out any notification in progress.
    decoder.RemoveObserver(&observer);
    removed = true;
    notifier.join();
    EXPECT_FALSE(calledAfterRemoval);
}
