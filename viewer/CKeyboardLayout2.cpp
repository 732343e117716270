/*
 * Gives device kind 2 its key table, with places relative to the LCD origin, and its bar: a
 * horizontal line at y 520 along which x grows with the bar value.
 */
#include "CKeyboardLayout2.h"

namespace {

// Unknown codes show bitmap 235, the same picture as codes 5 and 18.
constexpr unsigned fallbackBitmap = 235;

const KeyPlace keys[] = {
    {1, -100, 112, 246, -101, 99},
    {2, -40, 112, 247, -42, 99},
    {3, -70, 85, 245, -75, 72},
    {4, -70, 145, 234, -75, 131},
    {5, -70, 112, 235, -79, 95},
    {6, 685, 220, 241, 654, 191},
    {7, 685, 270, 236, 654, 246},
    {8, 685, 320, 233, 654, 300},
    {9, 685, 380, 237, 653, 357},
    {10, -70, 220, 244, -100, 186},
    {11, -70, 270, 239, -100, 240},
    {12, -70, 320, 242, -100, 294},
    {13, -70, 380, 240, -100, 348},
    {14, 655, 112, 238, 653, 103},
    {15, 712, 112, 243, 713, 103},
    {16, 685, 85, 245, 681, 75},
    {17, 685, 145, 234, 679, 135},
    {18, 685, 112, 235, 676, 100},
    // The bar codes have no place of their own; their picture sits at the code.
    {19, 0, 0, 235, 19, 19},
    {20, 0, 0, 235, 20, 20},
    {21, 0, 0, 235, 21, 21},
    {22, 570, -40, 232, 544, -65},
    {NoKeyCode, 750, -50, 235, 0, 0}, // the parking place
};

}

// false means the places are used as they are, without adding the key-table origin.
CKeyboardLayout2::CKeyboardLayout2() : CKeyboardLayout(keys, false, fallbackBitmap)
{
}

int CKeyboardLayout2::BarX(int value) const
{
    // The result is truncated towards zero: value 100 gives 258 - 20 = 238, and value 0 gives -20.
    return static_cast<int>(value * 2.58 - 20);
}

int CKeyboardLayout2::BarY(int) const
{
    return 520;
}
