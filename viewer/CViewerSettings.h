#pragma once

#include <QString>

#include <memory>

// What the user configures: where screenshots go and how they are named, the
// background shown without a device and the bitmap of custom-LCD mode. Only
// the two bitmap choices are kept between runs, in the application's profile
// (section "Settings"). Used on the user-interface thread.
class CViewerSettings
{
public:
    // Created and loaded on first use.
    static CViewerSettings* GetInstance();
    static void DestroyInstance();

    // The background without a device: empty for the built-in picture.
    static inline const QString NoBackground = QStringLiteral("NONE");

    QString GetScreenshotFolder() const { return m_screenshotFolder; }
    void SetScreenshotFolder(const QString& folder) { m_screenshotFolder = folder; }
    QString GetScreenshotPrefix() const { return m_screenshotPrefix; }
    void SetScreenshotPrefix(const QString& prefix) { m_screenshotPrefix = prefix; }
    int GetScreenshotNumber() const { return m_screenshotNumber; }
    void SetScreenshotNumber(int number) { m_screenshotNumber = number; }
    // Empty, NoBackground or the path of a picture file.
    QString GetCustomBackground() const { return m_customBackground; }
    void SetCustomBackground(const QString& background) { m_customBackground = background; }
    // Empty or the path of a picture file.
    QString GetCustomLcdBitmap() const { return m_customLcdBitmap; }
    void SetCustomLcdBitmap(const QString& path) { m_customLcdBitmap = path; }

    // Folder, prefix and number followed by ".bmp"; the number goes up by one.
    QString MakeScreenshotName();

    // Reads the two bitmap choices from the profile (empty without one).
    void Load();
    // Writes them; false when there is no profile or it could not be written.
    bool Save() const;

    CViewerSettings(const CViewerSettings&) = delete;
    CViewerSettings& operator=(const CViewerSettings&) = delete;

private:
    CViewerSettings() = default;
    friend std::default_delete<CViewerSettings>;

    QString m_screenshotFolder;
    QString m_screenshotPrefix = QStringLiteral("Screenshot");
    int m_screenshotNumber = 1;
    QString m_customBackground;
    QString m_customLcdBitmap;
};
