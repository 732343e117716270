/*
 * Checks that loading the palette file from a folder fills the decoder's palette from at most the
 * first 768 bytes of the file. It also checks that a loaded ramp palette turns screen bytes into
 * the expected pixel bytes.
 */
#include "CScreenDecoder.h"
#include "ObserverRecorder.h"
#include "PaletteFile.h"
#include "RecordGenerator.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RecordGenerator;

namespace
{
void WriteFile(const QString& path, const Bytes& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

struct PaletteCase
{
    const char* name;
    std::size_t fileBytes; // of the ramp palette, then 0xEE bytes past 768
    bool loaded;
    std::size_t rampBytes; // palette bytes that come from the file; the rest
                           // are the earlier palette (not loaded) or 0
};

class PaletteFileTest : public testing::TestWithParam<PaletteCase>
{
};
} // namespace

TEST_P(PaletteFileTest, LoadsUpTo768Bytes)
{
    const PaletteCase& c = GetParam();
    QTemporaryDir folder;
    const auto ramp = RampPalette();
    // The size -1 stands for no file at all. Otherwise the file holds the ramp cut to that size
    // and is padded with 0xEE bytes beyond 768, so a 1000-byte file is 768 ramp bytes followed by
    // 232 bytes of 0xEE.
    if (c.fileBytes != std::size_t(-1))
    {
        Bytes bytes(ramp.begin(), ramp.begin() + std::min<std::size_t>(c.fileBytes, 768));
        bytes.resize(c.fileBytes, 0xEE);
        WriteFile(folder.filePath("qt.cmap"), bytes);
    }
    CScreenDecoder decoder;
    std::array<std::uint8_t, 768> earlier;
    // Setting a palette of 0x55 first shows whether a failed load leaves the earlier palette
    // untouched.
    earlier.fill(0x55);
    decoder.SetPalette(earlier.data());

    EXPECT_EQ(LoadPaletteFile(folder.path(), decoder), c.loaded);
    std::array<std::uint8_t, 768> expected;
    for (std::size_t i = 0; i < 768; ++i)
        expected[i] = i < c.rampBytes ? ramp[i] : c.loaded ? 0 : 0x55;
    EXPECT_EQ(decoder.GetPalette(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteFileTest,
    testing::ValuesIn(std::vector<PaletteCase>{
        {"Whole", 768, true, 768},
        {"Longer", 1000, true, 768},
        {"ShortLeavesTheRestBlack", 7, true, 7},
        {"Empty", 0, true, 0},
        {"Missing", std::size_t(-1), false, 0},
    }),
    [](const testing::TestParamInfo<PaletteCase>& info) { return info.param.name; });

TEST(PaletteFileDecodeTest, TheRampGivesItsPixelBytes)
{
    QTemporaryDir folder;
    const auto ramp = RampPalette();
    WriteFile(folder.filePath("qt.cmap"), Bytes(ramp.begin(), ramp.end()));
    CScreenDecoder decoder;
    ASSERT_TRUE(LoadPaletteFile(folder.path(), decoder));
    ObserverRecorder observer;
    decoder.AddObserver(&observer);
    Bytes screen = Text("HDRSCR");
    // The byte values run 0, 1, ..., 255 and then repeat, so the first 256 pixels use palette
    // entries 0 to 255 in order.
    for (int i = 0; i < 153600; ++i)
        screen.push_back(static_cast<std::uint8_t>(i));
    screen.resize(screen.size() + 30, 'a');
    decoder.Append(screen.data(), screen.size());
    const auto frames = observer.Frames();
    ASSERT_EQ(frames.size(), 1u);
    for (int i = 0; i < 256; ++i)
    {
        SCOPED_TRACE(i);
        const Bytes pixel(frames[0].begin() + 4 * i, frames[0].begin() + 4 * i + 4);
        // Ramp entry i is red i, green 255 - i and blue 7; the pixel holds them as blue, green,
        // red, followed by a byte of 1.
        EXPECT_EQ(pixel, (Bytes{7, static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i), 1}));
    }
}
