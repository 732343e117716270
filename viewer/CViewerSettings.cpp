/*
 * Keeps one lazily created settings object and moves its two bitmap choices to and from the
 * profile section of the current CWinApp; the screenshot fields live only in memory.
 */
#include "CViewerSettings.h"

#include "CWinApp.h"
#include "AFX_MODULE_STATE.h"

namespace {

constexpr wchar_t section[] = L"Settings";
constexpr wchar_t backgroundEntry[] = L"Custom_bitmap";
constexpr wchar_t lcdEntry[] = L"LCD_bitmap";

// A function-local static exists on first call whatever the order of global construction; after
// DestroyInstance a later GetInstance makes and loads a fresh object.
std::unique_ptr<CViewerSettings>& Instance()
{
    static std::unique_ptr<CViewerSettings> instance;
    return instance;
}

QString ReadProfile(const wchar_t* entry)
{
    const CWinApp* application = AfxGetApp();
    return application ? QString::fromStdWString(application->GetProfileString(section, entry, L""))
                       : QString();
}

bool WriteProfile(const wchar_t* entry, const QString& value)
{
    CWinApp* application = AfxGetApp();
    return application &&
           application->WriteProfileString(section, entry, value.toStdWString().c_str()) == TRUE;
}

}

CViewerSettings* CViewerSettings::GetInstance()
{
    std::unique_ptr<CViewerSettings>& instance = Instance();
    if (!instance) {
        instance.reset(new CViewerSettings);
        instance->Load();
    }
    return instance.get();
}

void CViewerSettings::DestroyInstance()
{
    Instance().reset();
}

QString CViewerSettings::MakeScreenshotName()
{
    // Post-increment, so with the defaults and an empty folder the first call gives
    // Screenshot1.bmp and leaves the number at 2.
    return m_screenshotFolder + m_screenshotPrefix + QString::number(m_screenshotNumber++) +
           QStringLiteral(".bmp");
}

void CViewerSettings::Load()
{
    m_customBackground = ReadProfile(backgroundEntry);
    m_customLcdBitmap = ReadProfile(lcdEntry);
}

bool CViewerSettings::Save() const
{
    // Both writes run before the results are combined, so a failed first write does not skip the
    // second.
    const bool background = WriteProfile(backgroundEntry, m_customBackground);
    const bool lcd = WriteProfile(lcdEntry, m_customLcdBitmap);
    return background && lcd;
}
