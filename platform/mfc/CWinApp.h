#pragma once

#include "WindowsTypes.h"

#include <string>

class CWnd;
struct MSG;

// WinHelp's command that shows the topic of a help context id.
inline constexpr UINT HELP_CONTEXT = 1;

// The process's application object: while it lives it is the module state's
// current application, which the module libraries ask for.
//
// A program's run (AfxWinMain in the window library): InitInstance, the
// event loop while it answers TRUE, then ExitInstance, whose answer ends the
// program. PreTranslateMessage sees key and mouse-button input before the
// window it is meant for, and swallows it by answering TRUE.
//
// Its profile keeps small settings between runs. After SetRegistryKey(key) a
// value lives under the user's settings of organisation `key`, application
// `m_pszProfileName`, group `section`; before it, nothing is read or kept.
class CWinApp
{
public:
    // Without a name the application takes the title text of its resources
    // (string 57344) when the profile is set up.
    explicit CWinApp(const wchar_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* message);
    // Shows the help of that context (command HELP_CONTEXT: `data` is a help
    // context id). An application without help, as the base, does nothing.
    virtual void WinHelp(DWORD data, UINT command = HELP_CONTEXT);

    void SetRegistryKey(const wchar_t* registryKey);
    // The stored text, or `defaultText` when there is none.
    std::wstring GetProfileString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* defaultText = L"") const;
    // A null value removes the entry. FALSE when there is no profile or the
    // value could not be stored.
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);

    std::wstring m_pszAppName;
    std::wstring m_pszRegistryKey;
    std::wstring m_pszProfileName;
    // The main window (not owned): closing it ends the event loop.
    CWnd* m_pMainWnd = nullptr;
};

// The string id of the application's title.
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;
