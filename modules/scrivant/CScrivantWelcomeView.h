#pragma once

#include "CHtmlViewWrapper.h"
#include "CMVProperties.h"
#include "CMVSignedProperties.h"
#include "CMVString.h"

#include <map>
#include <memory>

class CMenu;
class CScrivantDoc;

// The host's start page: the module's page from its own resources, its
// boxes filled by element id, and its "mv:" links turned into the report
// document's and the host's commands. The host creates it by name over a
// report document.
class CScrivantWelcomeView : public CHtmlViewWrapper
{
    DECLARE_SERIAL(CScrivantWelcomeView)

public:
    CScrivantWelcomeView();
    ~CScrivantWelcomeView() override;

    void OnInitialUpdate() override;
    void OnBeforeNavigate2(const wchar_t* url, DWORD flags, const wchar_t* targetFrameName,
                           std::vector<BYTE>& postedData, const wchar_t* headers,
                           BOOL* cancel) override;
    void OnDocumentComplete(const wchar_t* url) override;
    void OnStatusTextChange(const wchar_t* text) override;
    void OnDownloadComplete() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactivateView) override;
    // The browser shows no context menu: right-button input is swallowed.
    BOOL PreTranslateMessage(MSG* message) override;

    // Not empty and beginning with "mv:".
    static bool IsOwnLink(const CMVString& url);

    // Virtual, so that code outside the module reaches them through the
    // object the module created by name.
    // The markup of the first box whose id equals the id ignoring case;
    // empty when there is none.
    virtual CMVString RenderBox(const CMVString& id);
    // Takes ownership of the link (a property set with "action" and
    // "class"). An empty id becomes "id-<number of links>"; a link already
    // under the id is deleted. Answers the id.
    virtual CMVString RegisterLink(CMVProperties* link, const CMVString& id);
    // Null for an id not in the table.
    virtual CMVProperties* FindLink(const CMVString& id) const;
    virtual void ClearLinks();

    // Runs the link of an "mv:" address through the action table; 0 for an
    // unknown link or action, else the action's answer.
    virtual int ExecuteLink(const CMVString& url);
    // The frame's prompt of the command behind an "mv:" address; false when
    // the address leads to no command.
    virtual bool GetLinkStatusText(const CMVString& url, CString& text) const;
    // Opens the host's options page of the link's class; answers 1.
    virtual int OpenOptionsPage(CMVProperties* link);

    // Reloads the page and fills its boxes again (command 33960).
    void Refresh();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Box;
    struct Action;
    // The box table and the action table, in their order.
    static const Box s_boxes[];
    static const Action s_actions[];
    // The first action of that name, ignoring case; null for none.
    static const Action* FindAction(const CMVString& name);

    CScrivantDoc* GetDocument() const;
    CMVString RenderFileBox();
    CMVString RenderStorageBox();
    CMVString RenderBackupBox();
    CMVString RenderNewsBox();
    // The action of an "mv:" address: its link's, or, for an id that is no
    // link, the address read as a property set.
    CMVString GetLinkAction(const CMVString& url) const;

    bool m_refreshOnActivation = false;
    bool m_navigating = false;
    bool m_refreshPending = false;
    std::map<CMVString, std::unique_ptr<CMVProperties>> m_links;
    CMVSignedProperties m_languageTexts;
};
