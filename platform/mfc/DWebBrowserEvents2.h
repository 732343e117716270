#pragma once

#include "WindowsTypes.h"

#include <string>

// The events of the WebBrowser stand-in, fired synchronously in the
// control's order.
class DWebBrowserEvents2
{
public:
    // Before a navigation; setting cancel to TRUE stops it.
    virtual void BeforeNavigate2(const std::wstring& url, BOOL* cancel) = 0;
    // A page's bytes arrived (a navigation's or a refresh's).
    virtual void DownloadComplete() = 0;
    // A navigation's page is parsed and shown.
    virtual void DocumentComplete(const std::wstring& url) = 0;
    // The text the browser shows in the status bar changed.
    virtual void StatusTextChange(const std::wstring& text) = 0;

protected:
    ~DWebBrowserEvents2() = default;
};
