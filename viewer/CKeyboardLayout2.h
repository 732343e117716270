#pragma once

#include "CKeyboardLayout.h"

// The keys of device kind 2, by the instrument's own codes 1 to 22, at fixed
// places; its bar events place the marker along the bar below the LCD.
class CKeyboardLayout2 : public CKeyboardLayout
{
public:
    CKeyboardLayout2();

    int BarX(int value) const override;
    int BarY(int value) const override;
};
