#pragma once

#include "CBitmap.h"
#include "CKeyDisplay.h"
#include "CKeyboardLayout1.h"
#include "CKeyboardLayout2.h"
#include "CKeyboardLayout3.h"
#include "CLedPanel.h"
#include "CPoint.h"
#include "CRect.h"
#include "CRenderItem.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <mutex>
#include <vector>

class CDC;
class CWnd;

// Draws what the user sees in one window: the housing picture of the device
// kind with the live LCD inside it, the LEDs of kind 1, the pressed key and
// the key marker; in view mode 0 (housing), 1 (zoomed, keyboard part beside
// a large LCD) or 2 (LCD only); paused (frames dropped, a paused housing) or
// with a custom LCD bitmap from the settings.
//
// Threads: the observer calls (the decoder's, on the receiver thread) only
// copy and queue; the user-interface thread that created the renderer takes
// them over from its event loop: one pending frame at most (a newer one
// replaces it), LED and key events in order, before the frame. Everything
// else, drawing, modes, timers and device changes, runs on that thread; a
// device change asked from another thread is queued to it. A renderer must
// be taken off the decoder before it goes, and its owner window outlives it
// (or is detached first).
class CDeviceRenderer : public CLedPanel
{
public:
    explicit CDeviceRenderer(CWnd* owner = nullptr);
    ~CDeviceRenderer() override;
    CDeviceRenderer(const CDeviceRenderer&) = delete;
    CDeviceRenderer& operator=(const CDeviceRenderer&) = delete;

    // The window it draws into; without one it draws nothing.
    void Attach(CWnd* owner);

    // Any thread.
    void OnFrame(const unsigned char* pixels, std::size_t size) override;
    void OnLed(int index, int state) override;
    void OnKey(int code, int state) override;

    // The owner's paint handler.
    void Paint();
    void SetPause(bool on, bool redraw);
    void SetCustomLcd(bool on, bool redraw);
    // The other renderer's LCD picture, when it has the same size: a
    // renderer that opens paused keeps the frozen picture.
    void TakeLcdPicture(const CDeviceRenderer& other);
    // After a device-type change: leaves pause and custom LCD and builds the
    // pictures, LCD and key table of the application's device type.
    void ResetForDeviceType();
    // After a change of the owner's size or of the view mode.
    void Layout();
    // After the settings changed; acts only without a device.
    void ReloadBackground();
    // The owner's timers 0 to 3 (the key display).
    void OnTimer(UINT_PTR id);

    CWnd* GetOwner() const { return m_owner; }
    int GetDeviceType() const { return m_deviceType; }
    int GetViewMode() const;
    bool IsPaused() const { return m_paused; }
    bool IsCustomLcd() const { return m_customLcd; }
    CKeyboardLayout* GetKeyTable() const { return m_keyTable; }
    const CKeyDisplay& GetKeyDisplay() const { return m_keys; }

    // The LCD's top-left corner in the client area (view mode 0), the origin
    // of the key tables' places and of the LEDs.
    CPoint GetLcdOrigin() const;
    // Where the LCD goes in the current view mode.
    CRect GetLcdRect() const;
    CRect GetZoomLcdRect() const { return m_zoomLcd; }
    double GetScale() const { return m_scale; }
    UINT GetHousingId() const { return m_housingId; }
    UINT GetZoomId() const { return m_zoomId; }
    // 0 for a background from a file or none at all.
    UINT GetBackgroundId() const { return m_backgroundId; }
    const CBitmap& GetLcdBitmap() const { return m_lcd; }
    // What Paint draws now, in order.
    std::vector<CRenderItem> GetScene() const;

    // Screenshots, clipboard and printing, each on the LCD alone or on the
    // whole device; each does nothing without an owner.
    void CopyLcd();
    void CopyDevice();
    // To the next numbered file of the settings; asks for the folder first
    // when none is set. A failed save shows a message.
    void SaveLcd();
    void SaveDevice();
    // To the printer the user picks, in 4:3 on the printable area.
    void PrintDevice();
    // The folder the user picks followed by "/"; empty when cancelled. The
    // dialog opens on `startFolder` (the current directory when empty).
    static QString BrowseScreenshotFolder(const QString& startFolder = QString());
    // A packed device-independent bitmap at the display's depth (24 bits on
    // a 24-bit display, 32 on every other): a 40-byte header, no colour
    // table, rows bottom-up. Empty for a null bitmap.
    static QByteArray BuildPackedBitmap(const CBitmap& bitmap);
    // The .bmp file of a packed bitmap. An existing file is replaced only
    // when the user agrees (No answers true, nothing written) and only when
    // every byte was written. False when no file was written.
    static bool WriteBitmapFile(const QString& path, const QByteArray& packed);
    // Where a picture of 1024 x 768 goes on a printable area: as large as
    // it fits in 4:3, from the top-left corner.
    static CRect FitToPage(int printableWidth, int printableHeight);
    // The device canvas: the current housing picture, the live LCD and, for
    // device kind 1, the LEDs one blink step on; no key picture or marker.
    void ComposeDeviceCanvas(CBitmap& canvas);
    // A copy of the live LCD.
    void ComposeLcdCanvas(CBitmap& canvas);

private:
    // The LEDs sit below the LCD of device kind 1, this far from its origin.
    static constexpr int ledOffsetX = 368;
    static constexpr int ledOffsetY = 341;

    struct Event
    {
        bool key; // else an LED
        int first;  // key code or LED index
        int second; // state
    };

    void Queue(const Event& event);
    void Deliver();
    void ApplyFrame();
    bool OnUiThread() const;

    void Build();
    void ShowPictures(bool paused);
    void LoadBackground();
    void Redraw();
    CRect ClientRect() const;
    void DrawScene(CDC& canvas, const std::vector<CRenderItem>& scene);
    const CBitmap* KeyPicture(UINT id);
    // The device canvas, or the LCD canvas.
    void Compose(bool device, CBitmap& canvas);
    void Copy(bool device);
    void Save(bool device);

    CWnd* m_owner = nullptr;
    CKeyboardLayout1 m_layout1;
    CKeyboardLayout2 m_layout2;
    CKeyboardLayout3 m_layout3;
    CKeyboardLayout* m_keyTable = &m_layout1;
    CKeyDisplay m_keys{*this};

    int m_deviceType = 0;
    CBitmap m_lcd;
    CBitmap m_housing;
    CBitmap m_customLcdBitmap;
    CBitmap m_zoom;
    CBitmap m_background;
    CBitmap m_canvas;
    std::map<UINT, CBitmap> m_keyPictures;
    UINT m_housingId = 0;
    UINT m_zoomId = 0;
    UINT m_backgroundId = 0;

    int m_lcdWidth = 1;
    int m_lcdHeight = 1;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_zoomShift = 0;
    int m_zoomWidth = 1;
    int m_zoomHeight = 1;
    bool m_paused = false;
    bool m_customLcd = false;
    double m_scale = 1.0;
    CRect m_zoomLcd{0, 0, 1, 1};

    // Handed over from the observer calls.
    std::mutex m_mailLock;
    std::vector<unsigned char> m_pendingFrame;
    bool m_framePending = false;
    std::vector<Event> m_pendingEvents;
    bool m_deliveryPosted = false;
    std::vector<unsigned char> m_frame; // user-interface thread

    // Lives on the user-interface thread; the observer calls post to it. Last,
    // so that it goes first and takes its posted calls along.
    QObject m_uiThread;
};
