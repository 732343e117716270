/*
 * Translates a Qt key event into a Windows virtual key and key-message flags word through a small
 * lookup table.
 */
#include "WinKeys.h"

#include <QKeyEvent>

namespace {

struct KeyCode
{
    int qtKey;
    UINT virtualKey;
    UINT scanCode; // with KF_EXTENDED for the extended keys
};

// The keys the viewer's windows tell apart, and the common rest.
constexpr KeyCode keyCodes[] = {
    {Qt::Key_Escape, VK_ESCAPE, 0x01},
    {Qt::Key_Return, VK_RETURN, 0x1C},
    {Qt::Key_Enter, VK_RETURN, 0x1C | KF_EXTENDED}, // the keypad's
    {Qt::Key_Space, VK_SPACE, 0x39},
    {Qt::Key_Tab, 0x09, 0x0F},
    {Qt::Key_Backspace, 0x08, 0x0E},
    {Qt::Key_F1, VK_F1, 0x3B},
    {Qt::Key_Left, 0x25, 0x4B | KF_EXTENDED},
    {Qt::Key_Up, 0x26, 0x48 | KF_EXTENDED},
    {Qt::Key_Right, 0x27, 0x4D | KF_EXTENDED},
    {Qt::Key_Down, 0x28, 0x50 | KF_EXTENDED},
};

}

WIN_KEY TranslateKeyEvent(const QKeyEvent& event)
{
    WIN_KEY key{0, 0};
    for (const KeyCode& code : keyCodes) {
        if (code.qtKey == event.key()) {
            key = WIN_KEY{code.virtualKey, code.scanCode};
            break;
        }
    }
    // Qt's Key_A to Key_Z codes equal the Windows virtual keys 'A' to 'Z'; the scan code of a
    // letter stays 0.
    if (key.virtualKey == 0 && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        key.virtualKey = static_cast<UINT>(event.key());
    // A release sets KF_UP and KF_REPEAT, since the key was down before; keypad Enter released
    // gives 0x1C | 0x100 | 0x4000 | 0x8000 = 0xC11C.
    if (event.type() == QEvent::KeyRelease)
        key.flags |= KF_UP | KF_REPEAT;
    else if (event.isAutoRepeat())
        key.flags |= KF_REPEAT;
    return key;
}
