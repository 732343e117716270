#pragma once

#include "CKeyboardLayout.h"

// The keys of device kind 3, by their Linux input codes, placed from the
// key-table origin.
class CKeyboardLayout3 : public CKeyboardLayout
{
public:
    CKeyboardLayout3();
};
