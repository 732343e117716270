#pragma once

#include "CDocument.h"

class CFrameWnd;

// The host library's document base.
class CMVDocEx : public CDocument
{
    DECLARE_DYNAMIC(CMVDocEx)

public:
    // The frame of the document's first view; without a view, the current
    // application's main window when it is a frame; otherwise null.
    CFrameWnd* GetParentFrame() const;
};
