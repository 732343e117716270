#pragma once

#include "CFrameWnd.h"
#include "CMVHostApp.h"

// The frame is the application's main window while this lives.
class CHostMainFrameScope
{
public:
    CHostMainFrameScope(CMVHostApp& app, CFrameWnd& frame) : m_app(app)
    {
        m_app.m_pMainWnd = &frame;
    }
    ~CHostMainFrameScope() { m_app.m_pMainWnd = nullptr; }
    CHostMainFrameScope(const CHostMainFrameScope&) = delete;
    CHostMainFrameScope& operator=(const CHostMainFrameScope&) = delete;

private:
    CMVHostApp& m_app;
};
