#pragma once

#include "CString.h"
#include "CWnd.h"

#include <memory>
#include <vector>

class CDocument;
class CView;

// The host's frame around a view. A command goes to the active view (and
// through it to its document) first, then to the frame. Print and print
// preview are the host's: the base frame has neither and answers FALSE.
class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)

public:
    // A key of the accelerator table ("Ctrl+O") and its command.
    struct Accelerator
    {
        std::wstring key;
        UINT command;
    };

    CFrameWnd();
    // Deletes the control bars registered with it, as they go with it.
    ~CFrameWnd() override;

    // The view (not owned) becomes a child of the frame and gets commands
    // first; the previous one is told that it is no longer active.
    void SetActiveView(CView* view);
    CView* GetActiveView() const;
    // The active view's document, null without one.
    CDocument* GetActiveDocument() const;

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Prints, or shows the preview of, the active document's report; `flags`
    // and `page` are the host's (0 and -1: everything, at once).
    virtual BOOL Print(DWORD flags, int page);
    virtual BOOL PrintPreview(DWORD flags, int page);

    // The command's prompt: its text in the resource chain up to the first
    // line break; empty for an id without a text.
    virtual void GetMessageString(UINT id, CString& text) const;
    // The status bar's text.
    void SetMessageText(const wchar_t* text);
    const std::wstring& GetMessageText() const;

    // The accelerator table of that id from the resource chain replaces the
    // frame's; FALSE, the frame without one, when there is none or it does
    // not read. Its lines: "<key> <command>".
    BOOL LoadAccelTable(UINT id);
    // Drops the frame's accelerator table.
    void DestroyAccelTable();
    const std::vector<Accelerator>& GetAccelTable() const;

    // The frame owns a registered control bar until it is removed again.
    void AddControlBar(CWnd* bar);
    // Hands the bar back to the caller; null when it is not registered.
    std::unique_ptr<CWnd> RemoveControlBar(CWnd* bar);
    // The registered bars, in the order they came.
    std::vector<CWnd*> GetControlBars() const;

private:
    CView* m_pActiveView = nullptr;
    std::vector<Accelerator> m_accelerators;
    std::vector<std::unique_ptr<CWnd>> m_controlBars;
    std::wstring m_messageText;
};
