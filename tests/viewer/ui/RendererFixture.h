#pragma once

#include "CDeviceRenderer.h"
#include "CRenderItem.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "ISleeper.h"
#include "IVistrelApplication.h"
#include "IVistrelUiApplication.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// The owner window of a renderer: paints through it and notes a paint off
// the user-interface thread. Timers are left to the tests, which fire them.
class OwnerWnd : public CWnd
{
public:
    CDeviceRenderer* renderer = nullptr;
    std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<int> foreignPaints{0};

protected:
    void OnPaint() override;
};

// The application as the renderers see it: device type, frame requests and
// view mode as a test sets them; its mode switches reach the renderer as the
// main frame passes them on.
class FakeApplication : public IVistrelApplication, public IVistrelUiApplication
{
public:
    std::atomic<int> deviceType{0};
    std::atomic<bool> needsFrameRequests{true};
    int viewMode = 0;
    CDeviceRenderer* renderer = nullptr;
    int customLcdOffCalls = 0;

    int GetDeviceType() override { return deviceType; }
    bool NeedsFrameRequests() override { return needsFrameRequests; }
    void SetNeedsFrameRequests(bool needs) override { needsFrameRequests = needs; }
    void OnDeviceTypeChanged() override {}
    void PostReconnectRequest(std::thread::id) override {}

    int GetViewMode() override { return viewMode; }
    void SetCustomLcd(bool on) override;
    void ForceUnpause() override;
};

// Waits that return at once, remembered.
class NoWaitSleeper : public ISleeper
{
public:
    std::vector<int> waits;
    void Sleep(int milliseconds) override { waits.push_back(milliseconds); }
};

// A renderer in an owner window of 1024 x 768 with the viewer's pictures,
// settings in a folder of their own and the fake application installed.
class RendererFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the renderer for that device type and view mode.
    void Start(int deviceType, int viewMode = 0, int width = 1024, int height = 768);
    // Hands the queued observer calls to the renderer.
    static void Deliver();
    // The owner's picture, painted now.
    QImage Grab();
    // The scene, one line an item: "picture 130 (0,0,1024,768)".
    QString Listing() const;
    // A frame of the decoder's size whose pixel i (in rows of `width`) is
    // ColourOf(i).
    static std::vector<unsigned char> MakeFrame(int width, int height);
    static QColor ColourOf(int pixel);
    // The owner's running timers, "id:elapse" each.
    QString Timers() const;

    QTemporaryDir m_folder;
    std::optional<CWinApp> m_winApp;
    FakeApplication m_application;
    NoWaitSleeper m_sleeper;
    OwnerWnd m_owner;
    std::unique_ptr<CDeviceRenderer> m_renderer;
};
