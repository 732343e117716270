/*
 * Makes the application object the module state's current application while it lives. It keeps
 * profile settings through QSettings, with the registry key as the organisation and the profile
 * name as the application. No setting is read or written until SetRegistryKey has given a
 * non-empty key.
 */
#include "CWinApp.h"

#include "AFX_MODULE_STATE.h"
#include "AfxStringResource.h"

#include <QSettings>
#include <QString>

namespace {

QString Key(const wchar_t* section, const wchar_t* entry)
{
    // Joins section and entry into a QSettings group path; "Settings" and "Port" become
    // "Settings/Port".
    return QString::fromWCharArray(section) + QLatin1Char('/') + QString::fromWCharArray(entry);
}

}

CWinApp::CWinApp(const wchar_t* appName)
{
    if (appName)
        m_pszAppName = appName;
    AfxGetModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // Clears the pointer only when no later application has replaced this one.
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

BOOL CWinApp::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWinApp::WinHelp(DWORD, UINT)
{
}

void CWinApp::SetRegistryKey(const wchar_t* registryKey)
{
    // The title lookup happens only here, so an unnamed application gets its name when
    // SetRegistryKey runs; the profile name is copied from the application name at that moment and
    // does not follow later changes.
    if (m_pszAppName.empty()) {
        if (const wchar_t* title = AfxFindString(AFX_IDS_APP_TITLE))
            m_pszAppName = title;
    }
    m_pszRegistryKey = registryKey ? registryKey : L"";
    m_pszProfileName = m_pszAppName;
}

std::wstring CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry,
                                       const wchar_t* defaultText) const
{
    const std::wstring fallback = defaultText ? defaultText : L"";
    // Without a registry key the default is answered and QSettings is never touched.
    if (m_pszRegistryKey.empty())
        return fallback;
    const QSettings profile(QString::fromStdWString(m_pszRegistryKey),
                            QString::fromStdWString(m_pszProfileName));
    const QVariant value = profile.value(Key(section, entry));
    return value.isValid() ? value.toString().toStdWString() : fallback;
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    if (m_pszRegistryKey.empty())
        return FALSE;
    QSettings profile(QString::fromStdWString(m_pszRegistryKey),
                      QString::fromStdWString(m_pszProfileName));
    if (value)
        profile.setValue(Key(section, entry), QString::fromWCharArray(value));
    else
        profile.remove(Key(section, entry));
    // sync flushes the change at once, so status reports a failed write; the answer is TRUE only
    // for NoError.
    profile.sync();
    return profile.status() == QSettings::NoError ? TRUE : FALSE;
}
