#pragma once

#include "CMVString.h"
#include "WindowsTypes.h"

// The host's user-interface service of one frame: what a module tells the
// host about the bars and panes it adds to that frame.
class CMVUIService
{
public:
    virtual ~CMVUIService();
    // A change of the frame's user interface: the host's code of what
    // changed and a text for it.
    virtual HRESULT Update(int what, const CMVString& text) = 0;
};
