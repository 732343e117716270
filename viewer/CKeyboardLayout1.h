#pragma once

#include "CKeyboardLayout.h"

// The keys of device kind 1, by their Linux input codes, placed from the
// key-table origin.
class CKeyboardLayout1 : public CKeyboardLayout
{
public:
    CKeyboardLayout1();
};
