/*
 * Holds a frame's active view, its status text, its accelerator table and the control bars it
 * owns. Commands reach the active view before CWnd's handler. Message strings and accelerator
 * tables are looked up by id in the resource chain, and accelerator tables are parsed from lines
 * of UTF-8 text.
 */
#include "CFrameWnd.h"

#include "AfxResource.h"
#include "AfxStringResource.h"
#include "CView.h"

#include <QString>
#include <QStringList>

#include <algorithm>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CFrameWnd::CFrameWnd() = default;

// The registered control bars are deleted here by the unique_ptrs in m_controlBars.
CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::SetActiveView(CView* view)
{
    CView* previous = m_pActiveView;
    if (previous == view)
        return;
    // The pointer changes before either view is told, so both calls already see the new active
    // view; the old view hears first, with the new view passed as the one being activated.
    m_pActiveView = view;
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view)
    {
        view->SetParent(this);
        view->OnActivateView(TRUE, view, previous);
    }
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pActiveView;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui)
{
    // A view that handles the command, or its document, ends the search; otherwise CWnd's handling
    // runs.
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, ui))
        return TRUE;
    return CWnd::OnCmdMsg(id, ui);
}

BOOL CFrameWnd::Print(DWORD flags, int page)
{
    return FALSE;
}

BOOL CFrameWnd::PrintPreview(DWORD flags, int page)
{
    return FALSE;
}

void CFrameWnd::GetMessageString(UINT id, CString& text) const
{
    const wchar_t* found = AfxFindString(id);
    const std::wstring whole = found ? found : L"";
    // Example: the text "Open a file\nOpen" gives "Open a file"; without a line break, find gives
    // npos and substr keeps the whole text.
    text = whole.substr(0, whole.find(L'\n'));
}

void CFrameWnd::SetMessageText(const wchar_t* text)
{
    m_messageText = text ? text : L"";
}

const std::wstring& CFrameWnd::GetMessageText() const
{
    return m_messageText;
}

BOOL CFrameWnd::LoadAccelTable(UINT id)
{
    // The table is cleared first, so every failure below leaves the frame without one.
    m_accelerators.clear();
    const std::wstring name = AfxResourceName(id);
    const AFX_RESOURCE* resource =
        AfxFindResource(AfxFindResourceHandle(name, RT_ACCELERATOR), name, RT_ACCELERATOR);
    if (!resource)
        return FALSE;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(resource->pData), resource->nSize);
    std::vector<Accelerator> table;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        if (line.trimmed().isEmpty())
            continue;
        // simplified collapses runs of spaces and tabs, so "Ctrl+O    12" splits into exactly the
        // two fields "Ctrl+O" and "12".
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        bool number = false;
        const UINT command = fields.value(1).toUInt(&number);
        // A line with more or fewer than two fields, a second field that is not a number, or
        // command 0 rejects the whole table, not just that line.
        if (fields.size() != 2 || !number || command == 0)
            return FALSE;
        table.push_back({fields[0].toStdWString(), command});
    }
    // Only a table that was read without error replaces the cleared one.
    m_accelerators = std::move(table);
    return TRUE;
}

void CFrameWnd::DestroyAccelTable()
{
    m_accelerators.clear();
}

const std::vector<CFrameWnd::Accelerator>& CFrameWnd::GetAccelTable() const
{
    return m_accelerators;
}

void CFrameWnd::AddControlBar(CWnd* bar)
{
    // A null bar is ignored; any other bar is owned by the frame from now on.
    if (bar)
        m_controlBars.emplace_back(bar);
}

std::unique_ptr<CWnd> CFrameWnd::RemoveControlBar(CWnd* bar)
{
    const auto found = std::find_if(m_controlBars.begin(), m_controlBars.end(),
                                    [bar](const std::unique_ptr<CWnd>& own) { return own.get() == bar; });
    if (found == m_controlBars.end())
        return nullptr;
    // Ownership is moved out before the slot is erased, so the bar survives its removal.
    std::unique_ptr<CWnd> removed = std::move(*found);
    m_controlBars.erase(found);
    return removed;
}

std::vector<CWnd*> CFrameWnd::GetControlBars() const
{
    std::vector<CWnd*> bars;
    for (const std::unique_ptr<CWnd>& bar : m_controlBars)
        bars.push_back(bar.get());
    return bars;
}
