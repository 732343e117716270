#pragma once

#include "CString.h"
#include "CView.h"
#include "DWebBrowserEvents2.h"
#include "IWebBrowser2.h"

#include <memory>
#include <vector>

// A view that shows a page in the WebBrowser control. The control's events
// arrive as the virtual handlers below, synchronously; the page is reached
// through GetHtmlDocument. WM_DESTROY releases the control: the calls after
// it do nothing and answer empty.
class CHtmlView : public CView, private DWebBrowserEvents2
{
    DECLARE_DYNAMIC(CHtmlView)

public:
    CHtmlView();
    ~CHtmlView() override;

    void Navigate(const wchar_t* url);
    // Reloads the current page: DownloadComplete only, no DocumentComplete.
    void Refresh();
    CString GetLocationURL() const;
    // The current page; null before the first navigation.
    IHTMLDocument2* GetHtmlDocument() const;
    void SetSilent(BOOL silent);
    BOOL GetSilent() const;
    void SetRegisterAsDropTarget(BOOL register_);
    BOOL GetRegisterAsDropTarget() const;
    // The control, where the user clicks and points; null after WM_DESTROY.
    IWebBrowser2* GetBrowserApp() const;

    // Before a navigation: setting cancel to TRUE stops it. The base lets it go.
    virtual void OnBeforeNavigate2(const wchar_t* url, DWORD flags, const wchar_t* targetFrameName,
                                   std::vector<BYTE>& postedData, const wchar_t* headers,
                                   BOOL* cancel);
    virtual void OnDownloadComplete();
    virtual void OnDocumentComplete(const wchar_t* url);
    // The base shows the text in the parent frame's status bar.
    virtual void OnStatusTextChange(const wchar_t* text);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Releases the control.
    void OnDestroy();

private:
    void BeforeNavigate2(const std::wstring& url, BOOL* cancel) override;
    void DownloadComplete() override;
    void DocumentComplete(const std::wstring& url) override;
    void StatusTextChange(const std::wstring& text) override;

    std::unique_ptr<IWebBrowser2> m_pBrowserApp;
    // The control after WM_DESTROY, which one of its own events may have
    // sent: it ends with the view.
    std::unique_ptr<IWebBrowser2> m_pReleasedBrowser;
};
