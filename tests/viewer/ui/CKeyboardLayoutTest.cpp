/*
 * Checks where each keyboard layout kind places its key marker, key picture and bar, how a layout
 * starts, and how the key-event queue keeps its newest entries. One table row drives each
 * placement case through a shared parameterised test, which builds the layout for the row's kind,
 * moves its origin and then asks for every position. The bar, start-state and queue checks are
 * plain loops or straight sequences. The layout's origin must be set before the positions are
 * read, because the kind 1 and kind 3 results move with it.
 */
#include "CKeyboardLayout1.h"
#include "CKeyboardLayout2.h"
#include "CKeyboardLayout3.h"
#include "CKeyEventQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// One placement row: the layout kind, the origin to set, the key code to look up, and the marker,
// bitmap and image position expected back.
struct PlaceCase
{
    const char* name;
    int kind;
    int originX;
    int originY;
    std::uint32_t code;
    KeyPlace expected; // code unused
};

// Kinds 1 to 3 build the matching subclass. Any other value, including the 0 of the
// BaseHoldsNoKeys row, builds the base layout, which is expected to place no key.
std::unique_ptr<CKeyboardLayout> MakeLayout(int kind)
{
    switch (kind) {
    case 1:
        return std::make_unique<CKeyboardLayout1>();
    case 2:
        return std::make_unique<CKeyboardLayout2>();
    case 3:
        return std::make_unique<CKeyboardLayout3>();
    default:
        return std::make_unique<CKeyboardLayout>();
    }
}

class KeyPlaces : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(KeyPlaces, MarkerAndPicture)
{
    const PlaceCase& c = GetParam();
    std::unique_ptr<CKeyboardLayout> layout = MakeLayout(c.kind);
    // Set before any query, since kind 1 rows such as Kind1Parking expect the image position to
    // equal the origin (10,10), while Kind2IgnoresOrigin shows kind 2 results do not move with it.
    layout->SetOrigin(c.originX, c.originY);
    EXPECT_EQ(layout->MarkerX(c.code), c.expected.markerX);
    EXPECT_EQ(layout->MarkerY(c.code), c.expected.markerY);
    EXPECT_EQ(layout->KeyBitmap(c.code), c.expected.bitmap);
    EXPECT_EQ(layout->KeyImageX(c.code), c.expected.imageX);
    EXPECT_EQ(layout->KeyImageY(c.code), c.expected.imageY);
}

const PlaceCase placeCases[] = {
    {"Kind1Key5", 1, 0, 0, 6, {0, 606, 225, 209, 589, 203}},
    {"Kind1EnterFromZoomOrigin", 1, -40, 3, 28, {0, 592, 33, 223, 577, 8}},
    {"Kind1Up", 1, 0, 0, 103, {0, 632, -15, 220, 605, -35}},
    {"Kind1F3", 1, 0, 0, 61, {0, 605, 430, 218, 587, 412}},
    {"Kind1Parking", 1, 10, 10, 255, {0, 760, -40, 0, 10, 10}},
    {"Kind1Unknown", 1, 10, 10, 13, {0, 0, 0, 0, 0, 0}},
    {"Kind3Key1", 3, 0, 0, 2, {0, 520, 90, 251, 506, 70}},
    {"Kind3BFromOrigin", 3, 5, -5, 48, {0, 525, -45, 265, 507, -72}},
    {"Kind3Down", 3, 0, 0, 108, {0, 615, 40, 263, 590, 17}},
    {"Kind3Unknown", 3, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
    {"Kind2Code1", 2, 0, 0, 1, {0, -100, 112, 246, -101, 99}},
    {"Kind2IgnoresOrigin", 2, 99, 99, 15, {0, 712, 112, 243, 713, 103}},
    {"Kind2Code20", 2, 0, 0, 20, {0, 0, 0, 235, 20, 20}},
    {"Kind2Code22", 2, 0, 0, 22, {0, 570, -40, 232, 544, -65}},
    {"Kind2Parking", 2, 0, 0, 255, {0, 750, -50, 235, 0, 0}},
    {"Kind2Unknown", 2, 0, 0, 23, {0, 0, 0, 235, 0, 0}},
    {"BaseHoldsNoKeys", 0, 5, 5, 6, {0, 0, 0, 0, 0, 0}},
};
// Each test is named by its row's name, so those names must stay unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CKeyboardLayoutTest, KeyPlaces, testing::ValuesIn(placeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CKeyboardLayoutTest, BarPlaces)
{
    struct Case
    {
        int kind;
        int value;
        int x;
        int y;
    };
    // For kind 2, x rises with the value (0 gives -20, 5 gives -7, 100 gives 238, 255 gives 637)
    // while y stays at 520. Kinds 1 and 3 are expected to place no bar, so both coordinates are 0.
    const Case cases[] = {{2, 100, 238, 520}, {2, 5, -7, 520}, {2, 0, -20, 520},
                          {2, 255, 637, 520}, {1, 100, 0, 0},   {3, 100, 0, 0}};
    for (const Case& c : cases) {
        // The loop has no per-case test name, so this labels any failure with the case's kind and
        // value.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        std::unique_ptr<CKeyboardLayout> layout = MakeLayout(c.kind);
        EXPECT_EQ(layout->BarX(c.value), c.x);
        EXPECT_EQ(layout->BarY(c.value), c.y);
    }
}

TEST(CKeyboardLayoutTest, StartState)
{
    CKeyboardLayout1 layout;
    EXPECT_EQ(layout.OriginX(), 0);
    EXPECT_EQ(layout.OriginY(), 0);
    EXPECT_EQ(layout.GetCurrentKey(), (CKeyEvent{0, 0}));
    // The image key starts on code 255, the same code the Parking rows place away from the keys.
    EXPECT_EQ(layout.GetImageKey(), (CKeyEvent{255, 0}));
}

TEST(CKeyEventQueueTest, KeepsTheNewestSixteenInOrder)
{
    CKeyEventQueue queue;
    // Popping an empty queue gives {255, 255} rather than failing.
    EXPECT_EQ(queue.Pop(), (CKeyEvent{255, 255})) << "empty";
    // Seventeen pushes into a queue that holds sixteen, so the first push (code 1) is dropped.
    for (std::uint32_t code = 1; code <= 17; ++code)
        queue.Push(CKeyEvent{code, 1});
    EXPECT_EQ(queue.Count(), 16);
    // Pops come out oldest first, so codes 2 through 17 return in push order.
    for (std::uint32_t code = 2; code <= 17; ++code)
        EXPECT_EQ(queue.Pop(), (CKeyEvent{code, 1}));
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Pop(), (CKeyEvent{255, 255}));

    // Clear must empty a queue that still holds an event.
    queue.Push(CKeyEvent{3, 0});
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}
}
