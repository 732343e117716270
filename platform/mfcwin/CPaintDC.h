#pragma once

#include "CDC.h"

class CWnd;

// The context of a window's paint handler: draws into the window while
// CWnd::OnPaint runs, and nowhere outside it.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
};
