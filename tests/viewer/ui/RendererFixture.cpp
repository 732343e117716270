/*
 * Builds a CDeviceRenderer inside an owner window, with a fake application and a sleeper that does
 * not wait, installed as the globals the renderer uses. Settings are redirected into a temporary
 * folder. Start may be called more than once; each call replaces the renderer. The owner and
 * application hold plain pointers to it, which are cleared before any renderer is destroyed. The
 * other helpers deliver queued calls, grab the painted window, list the scene and running timers,
 * and build test frames.
 */
#include "RendererFixture.h"

#include "CViewerSettings.h"
#include "FrameFormat.h"
#include "ViewerPictures.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QWidget>

void OwnerWnd::OnPaint()
{
    // Counts paints on any thread other than the one that built the window.
    if (std::this_thread::get_id() != uiThread)
        ++foreignPaints;
    if (renderer)
        renderer->Paint();
    else
        CWnd::OnPaint();
}

void FakeApplication::SetCustomLcd(bool on)
{
    if (!on)
        ++customLcdOffCalls;
    // The second argument is always true for calls arriving through the fake application.
    if (renderer)
        renderer->SetCustomLcd(on, true);
}

void FakeApplication::ForceUnpause()
{
    // Clears the custom LCD before unpausing, with no effect when no renderer is attached.
    if (renderer) {
        renderer->SetCustomLcd(false, true);
        renderer->SetPause(false, true);
    }
}

void RendererFixture::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    // Settings go to the temporary folder before the CWinApp exists and before the singleton is
    // rebuilt.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    m_winApp.emplace(L"QUORVANE remote Vistrel");
    m_winApp->SetRegistryKey(L"VISTREL");
    CViewerSettings::DestroyInstance();
    RegisterViewerPictures();
    SetVistrelApplication(&m_application);
    SetVistrelUiApplication(&m_application);
    SetVistrelSleeper(&m_sleeper);
}

void RendererFixture::TearDown()
{
    // Pointers are cleared before the renderer is destroyed, so a late paint or application call
    // finds no renderer instead of a freed one.
    m_application.renderer = nullptr;
    m_owner.renderer = nullptr;
    m_renderer.reset();
    SetVistrelSleeper(nullptr);
    SetVistrelUiApplication(nullptr);
    SetVistrelApplication(nullptr);
    CViewerSettings::DestroyInstance();
}

void RendererFixture::Start(int deviceType, int viewMode, int width, int height)
{
    m_application.deviceType = deviceType;
    m_application.viewMode = viewMode;
    // The window is created only once; later calls just resize it.
    if (!m_owner.GetSafeHwnd()) {
        ASSERT_TRUE(m_owner.Create(CRect(0, 0, width, height)));
    }
    m_owner.MoveWindow(0, 0, width, height);
    // Cleared before the new renderer is built, so nothing reaches the old one while it is being
    // replaced.
    m_application.renderer = nullptr;
    m_owner.renderer = nullptr;
    m_renderer = std::make_unique<CDeviceRenderer>(&m_owner);
    m_owner.renderer = m_renderer.get();
    m_application.renderer = m_renderer.get();
}

void RendererFixture::Deliver()
{
    // Runs only queued method calls; other posted events stay in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QImage RendererFixture::Grab()
{
    return m_owner.GetQWidget()->grab().toImage();
}

QString RendererFixture::Listing() const
{
    static const char* const kinds[] = {"picture", "lcd", "custom-lcd", "leds", "key", "marker"};
    QStringList lines;
    for (const CRenderItem& item : m_renderer->GetScene()) {
        const CRect& r = item.rect;
        // Item kinds index the names table, and id 0 is left out of the line.
        QString line = kinds[item.kind];
        if (item.id != 0)
            line += QString(" %1").arg(item.id);
        lines << line + QString(" (%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    }
    return lines.join('\n');
}

std::vector<unsigned char> RendererFixture::MakeFrame(int width, int height)
{
    // Pixels are stored as blue, green, red, alpha, and bytes past width × height stay zero.
    std::vector<unsigned char> frame(FrameFormat::frameBytes, 0);
    for (int i = 0; i < width * height; ++i) {
        const QColor colour = ColourOf(i);
        frame[4 * i] = static_cast<unsigned char>(colour.blue());
        frame[4 * i + 1] = static_cast<unsigned char>(colour.green());
        frame[4 * i + 2] = static_cast<unsigned char>(colour.red());
        frame[4 * i + 3] = FrameFormat::alpha;
    }
    return frame;
}

QColor RendererFixture::ColourOf(int pixel)
{
    // Red cycles through 0–250 and green counts the rows of 251 modulo 253; for example, pixel 300
    // gives (49, 1, 17).
    return QColor(pixel % 251, (pixel / 251) % 253, 17);
}

QString RendererFixture::Timers() const
{
    QStringList running;
    // Only timer ids 0 to 3 are checked, and an elapse of 0 counts as not running.
    for (UINT_PTR id = 0; id <= 3; ++id) {
        if (const UINT elapse = m_owner.GetTimerElapse(id))
            running << QString("%1:%2").arg(id).arg(elapse);
    }
    return running.join(' ');
}
