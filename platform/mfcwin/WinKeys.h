#pragma once

#include "WinMessages.h"

class QKeyEvent;

// A Qt key event as the key message Windows would send: its virtual key and
// flags word. Keys without a Windows scan code here keep a scan code of 0.
struct WIN_KEY
{
    UINT virtualKey;
    UINT flags;
};

WIN_KEY TranslateKeyEvent(const QKeyEvent& event);
