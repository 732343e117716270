#pragma once

#include "WindowsTypes.h"

class CCmdTarget;
class CMenu;

// Menu helpers of the host library.
class CMenuHelper
{
public:
    // Brings each command item of the popup menu up to date through the
    // target's command routing (its update handlers, CCmdUI). With
    // autoMenuEnable, an item that no one along the route knows is grayed;
    // without it, it stays as it was.
    static void InitPopupMenu(CCmdTarget* target, CMenu* menu, BOOL autoMenuEnable);
    // Merges a copy of the other menu's popups into the menu: with
    // mergeSameTitle a popup whose title the menu has already, mnemonic
    // markers aside ("&File" and "File"), adds its items at the end of that
    // popup, which keeps its title; every other popup comes before the menu's
    // last one (into an empty menu the first goes at the end, so a later one
    // comes before it). FALSE for a null menu.
    static BOOL MergeMenu(CMenu* menu, const CMenu* other, BOOL mergeSameTitle);
};
