/*
 * Draws the connected device in its owner window: the housing or zoom picture, the LCD with the
 * latest frame, the LEDs, and the current key's picture and marker. Without a device it draws a
 * background instead. OnFrame, OnLed and OnKey may run on a receiver thread; they only store their
 * data under m_mailLock and post a single queued Deliver to m_uiThread, where bitmaps and timers
 * are touched. Build sets everything up from the application's device type, and Layout derives the
 * LCD's scale and zoom rectangle from the client size. GetScene lists what to draw, and Paint
 * draws that list through an off-screen canvas.
 */
#include "CDeviceRenderer.h"

#include "AfxBitmapResource.h"
#include "CDC.h"
#include "CPaintDC.h"
#include "CSize.h"
#include "CViewerSettings.h"
#include "CWnd.h"
#include "DeviceTypes.h"
#include "FrameFormat.h"
#include "IVistrelApplication.h"
#include "IVistrelUiApplication.h"
#include "ViewerPictures.h"

#include <QThread>

#include <algorithm>

namespace {

using namespace ViewerPicture;

// What each device type looks like; type 0 is no device.
struct DeviceLook
{
    int lcdWidth;
    int lcdHeight;
    UINT housing;
    UINT pausedHousing;
    UINT zoom; // 0: none
    UINT pausedZoom;
    int offsetX;
    int offsetY;
    int zoomShift;
};

// Indexed by device type. Row 0 is the 1 x 1 LCD of no device, with no pictures, and type 2 has no
// zoom picture. Offsets move the LCD from the client centre.
constexpr DeviceLook looks[] = {
    {1, 1, 0, 0, 0, 0, -66, -25, 0},
    {480, 320, Housing1, PausedHousing1, Zoom1, PausedZoom1, -66, -25, 183},
    {640, 480, Housing2, PausedHousing2, 0, 0, 2, 1, 0},
    {320, 240, Housing3, PausedHousing3, Zoom3, PausedZoom3, -138, 12, 47},
};

const DeviceLook& LookOf(int deviceType)
{
    // Callers pass m_deviceType, which Build limits to DeviceNone or DeviceBrevik through
    // DeviceCaldrix.
    return looks[deviceType];
}

// The zoomed LCD keeps this much room on its left.
constexpr int zoomMargin = 20;
constexpr COLORREF white = RGB(255, 255, 255);

// A bitmap of one white pixel: a picture that is none.
void MakeNone(CBitmap& bitmap)
{
    const unsigned char pixel[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    // GetScene skips a 1 x 1 background, so this bitmap never shows as a picture there.
    bitmap.CreateBitmap(1, 1, 1, 32, pixel);
}

void LoadPicture(CBitmap& bitmap, UINT& id, UINT newId)
{
    // The id is recorded even if loading fails. A zero id or a failed load leaves the bitmap
    // deleted, so BitmapSize answers 0 x 0.
    id = newId;
    if (newId == 0 || !bitmap.LoadBitmap(newId))
        bitmap.DeleteObject();
}

CSize BitmapSize(const CBitmap& bitmap)
{
    BITMAP info{};
    return bitmap.GetBitmap(&info) ? CSize(info.bmWidth, info.bmHeight) : CSize();
}

}

CDeviceRenderer::CDeviceRenderer(CWnd* owner) : m_owner(owner)
{
    Build();
}

CDeviceRenderer::~CDeviceRenderer()
{
    m_keys.Reset();
}

void CDeviceRenderer::Attach(CWnd* owner)
{
    m_owner = owner;
}

int CDeviceRenderer::GetViewMode() const
{
    return GetVistrelUiApplication()->GetViewMode();
}

bool CDeviceRenderer::OnUiThread() const
{
    // True only on the thread m_uiThread belongs to, which is where every queued call runs.
    return QThread::currentThread() == m_uiThread.thread();
}

void CDeviceRenderer::OnFrame(const unsigned char* pixels, std::size_t size)
{
    if (!pixels)
        return;
    // A frame longer than FrameFormat::frameBytes is cut to that length. A shorter one is copied
    // as it is.
    const std::size_t count = std::min(size, FrameFormat::frameBytes);
    bool post = false;
    {
        const std::lock_guard lock(m_mailLock);
        // Replaces any frame not yet delivered, so only the newest one counts.
        m_pendingFrame.assign(pixels, pixels + count);
        m_framePending = true;
        // Only the first arrival since the last Deliver posts a call. Later arrivals find
        // m_deliveryPosted set and ride on that pending call. Posting happens after the lock is
        // released.
        post = !std::exchange(m_deliveryPosted, true);
    }
    if (post)
        QMetaObject::invokeMethod(&m_uiThread, [this] { Deliver(); }, Qt::QueuedConnection);
}

void CDeviceRenderer::OnLed(int index, int state)
{
    Queue(Event{false, index, state});
}

void CDeviceRenderer::OnKey(int code, int state)
{
    Queue(Event{true, code, state});
}

void CDeviceRenderer::Queue(const Event& event)
{
    bool post = false;
    {
        const std::lock_guard lock(m_mailLock);
        // Events are kept in order and every one is delivered, unlike frames.
        m_pendingEvents.push_back(event);
        post = !std::exchange(m_deliveryPosted, true);
    }
    if (post)
        QMetaObject::invokeMethod(&m_uiThread, [this] { Deliver(); }, Qt::QueuedConnection);
}

void CDeviceRenderer::Deliver()
{
    std::vector<Event> events;
    bool frame = false;
    {
        const std::lock_guard lock(m_mailLock);
        // Everything is taken under the lock and applied after it, so senders wait only for the
        // swaps. The old frame buffer moves into m_pendingFrame for the next assign to reuse.
        // Clearing m_deliveryPosted lets the next arrival post again.
        events.swap(m_pendingEvents);
        frame = std::exchange(m_framePending, false);
        if (frame)
            m_frame.swap(m_pendingFrame);
        m_deliveryPosted = false;
    }
    // Keys and LEDs are applied before the frame.
    for (const Event& event : events) {
        if (event.key)
            m_keys.OnKey(static_cast<std::uint32_t>(event.first), event.second);
        else
            CLedPanel::OnLed(event.first, event.second);
    }
    if (frame)
        ApplyFrame();
}

void CDeviceRenderer::ApplyFrame()
{
    // A frame is dropped rather than kept when there is no owner, the view is paused or a custom
    // LCD shows.
    if (!m_owner || m_paused || m_customLcd)
        return;
    // Only the LCD rectangle is invalidated, without erasing it. For Brevik in view mode 0, each
    // frame also steps the LED blink and repaints the LED area.
    m_lcd.SetBitmapBits(static_cast<DWORD>(m_frame.size()), m_frame.data());
    const CRect lcd = GetLcdRect();
    m_owner->InvalidateRect(&lcd, FALSE);
    if (m_deviceType == DeviceBrevik && GetViewMode() == 0) {
        AdvanceBlink();
        const CPoint origin = GetLcdOrigin();
        const CRect leds = LedArea(origin.x + ledOffsetX, origin.y + ledOffsetY);
        m_owner->InvalidateRect(&leds, FALSE);
    }
}

CRect CDeviceRenderer::ClientRect() const
{
    CRect client;
    if (m_owner)
        m_owner->GetClientRect(&client);
    return client;
}

CPoint CDeviceRenderer::GetLcdOrigin() const
{
    const CRect client = ClientRect();
    // The client centre plus the type's offset. For example, a 1024 x 768 client and a 480 x 320
    // LCD with offset (-66, -25) give (206, 199).
    return CPoint((client.Width() - m_lcdWidth) / 2 + m_offsetX,
                  (client.Height() - m_lcdHeight) / 2 + m_offsetY);
}

CRect CDeviceRenderer::GetLcdRect() const
{
    // View mode 1 uses the zoom rectangle from Layout, and mode 2 the LCD scaled by m_scale and
    // centred. Any other mode uses the unscaled LCD at GetLcdOrigin.
    switch (GetViewMode()) {
    case 1:
        return m_zoomLcd;
    case 2: {
        const CRect client = ClientRect();
        const int width = static_cast<int>(m_lcdWidth * m_scale);
        const int height = static_cast<int>(m_lcdHeight * m_scale);
        const int x = (client.Width() - width) / 2;
        const int y = (client.Height() - height) / 2;
        return CRect(x, y, x + width, y + height);
    }
    default: {
        const CPoint origin = GetLcdOrigin();
        return CRect(origin.x, origin.y, origin.x + m_lcdWidth, origin.y + m_lcdHeight);
    }
    }
}

void CDeviceRenderer::Layout()
{
    const CRect client = ClientRect();
    const int width = client.Width();
    const int height = client.Height();
    const bool hasRoom = width > 0 && height > 0;
    const double fullHeight = m_lcdHeight > 0 ? double(height) / m_lcdHeight : 0.0;

    // Fits the LCD to the client while keeping its proportions. For 800 x 600 and a 480 x 320 LCD,
    // full height gives 1.875. Since 800 is not more than 1.875 x 480 = 900, width limits the
    // scale to 800 / 480, about 1.67. An empty client gives a scale of 1.
    if (!hasRoom)
        m_scale = 1.0;
    else if (m_lcdHeight > 0 && width > fullHeight * m_lcdWidth)
        m_scale = fullHeight;
    else if (m_lcdWidth > 0)
        m_scale = double(width) / m_lcdWidth;

    if (m_lcdWidth <= 0 || m_lcdHeight <= 0) {
        m_zoomLcd = CRect(0, 0, 1, 1);
    } else {
        // The same fit within the room left of the zoom picture, less zoomMargin. The LCD is
        // centred in that room, then moved right by the margin.
        const int room = width - m_zoomWidth - zoomMargin;
        const double scale = !hasRoom ? 1.0
                             : room > fullHeight * m_lcdWidth ? fullHeight
                                                              : double(room) / m_lcdWidth;
        const int top = static_cast<int>((height - m_lcdHeight * scale) / 2);
        const int left = static_cast<int>((room - m_lcdWidth * scale) / 2 + zoomMargin);
        m_zoomLcd = CRect(left, top, static_cast<int>(left + m_lcdWidth * scale),
                          static_cast<int>(top + m_lcdHeight * scale));
    }

    // In view mode 1 the key table's x origin follows the zoom picture and its y origin is kept.
    // In other modes it is 0, 0.
    if (GetViewMode() == 1)
        m_keyTable->SetOrigin(width - m_zoomWidth - width / 2 - m_zoomShift, m_keyTable->OriginY());
    else
        m_keyTable->SetOrigin(0, 0);
}

void CDeviceRenderer::ShowPictures(bool paused)
{
    const DeviceLook& look = LookOf(m_deviceType);
    if (m_deviceType == DeviceNone)
        return;
    LoadPicture(m_housing, m_housingId, paused ? look.pausedHousing : look.housing);
    LoadPicture(m_zoom, m_zoomId, paused ? look.pausedZoom : look.zoom);
    // Without a zoom picture, m_zoom becomes the 1 x 1 none bitmap.
    if (m_zoomId == 0)
        MakeNone(m_zoom);
}

void CDeviceRenderer::SetPause(bool on, bool redraw)
{
    m_paused = on;
    // Paused pictures show while paused. On unpause, normal pictures return only when no custom
    // LCD is on, since that mode also uses the paused ones.
    if (on)
        ShowPictures(true);
    else if (!m_customLcd)
        ShowPictures(false);
    if (redraw)
        Redraw();
}

void CDeviceRenderer::SetCustomLcd(bool on, bool redraw)
{
    m_customLcd = on;
    if (!on) {
        if (!m_paused)
            ShowPictures(false);
    } else {
        // A custom LCD shows the paused pictures. With no device nothing is loaded and the flag
        // simply stays on.
        ShowPictures(true);
        const QString path = CViewerSettings::GetInstance()->GetCustomLcdBitmap();
        if (m_deviceType != DeviceNone &&
            (path.isEmpty() || !m_customLcdBitmap.LoadFromFile(path.toStdWString()))) {
            // Nothing to show: the mode switches itself off again, here and
            // in the application, which keeps its windows in step.
            SetCustomLcd(false, redraw);
            GetVistrelUiApplication()->SetCustomLcd(false);
            return;
        }
    }
    if (redraw)
        Redraw();
}

void CDeviceRenderer::ResetForDeviceType()
{
    // Bitmaps and timers belong to the user-interface thread; the receiver
    // thread learns of a device change first.
    if (!OnUiThread()) {
        QMetaObject::invokeMethod(&m_uiThread, [this] { ResetForDeviceType(); },
                                  Qt::QueuedConnection);
        return;
    }
    IVistrelUiApplication* application = GetVistrelUiApplication();
    // The application leaves custom LCD and pause modes before Build resets the renderer's own
    // flags.
    application->SetCustomLcd(false);
    application->ForceUnpause();
    Build();
}

void CDeviceRenderer::Build()
{
    m_keys.Reset();
    m_paused = false;
    m_customLcd = false;
    {
        // A frame still waiting was made for the previous screen.
        const std::lock_guard lock(m_mailLock);
        // Only the frame is dropped. Queued LED and key events still reach the new type.
        m_framePending = false;
    }
    const int type = GetVistrelApplication()->GetDeviceType();
    // Any other type counts as no device, so LookOf sees only these values.
    m_deviceType = type >= DeviceBrevik && type <= DeviceCaldrix ? type : DeviceNone;
    const DeviceLook& look = LookOf(m_deviceType);

    m_lcdWidth = look.lcdWidth;
    m_lcdHeight = look.lcdHeight;
    // A white LCD of width x height x 4 bytes, for example 480 x 320 x 4 = 614400 for type 1. It
    // stays white until a frame is applied.
    const std::vector<unsigned char> whiteLcd(std::size_t(m_lcdWidth) * m_lcdHeight * 4, 0xFF);
    m_lcd.CreateBitmap(m_lcdWidth, m_lcdHeight, 1, 32, whiteLcd.data());
    m_customLcdBitmap.DeleteObject();
    // The key picture cache starts empty for the new type.
    m_keyPictures.clear();
    m_offsetX = look.offsetX;
    m_offsetY = look.offsetY;
    m_zoomShift = look.zoomShift;
    // Layout 2 for Tolvane, layout 3 for Caldrix, and layout 1 for everything else, including no
    // device.
    m_keyTable = m_deviceType == DeviceTolvane   ? static_cast<CKeyboardLayout*>(&m_layout2)
                 : m_deviceType == DeviceCaldrix ? static_cast<CKeyboardLayout*>(&m_layout3)
                                                 : &m_layout1;
    if (m_deviceType == DeviceNone) {
        LoadPicture(m_housing, m_housingId, 0);
        LoadPicture(m_zoom, m_zoomId, 0);
        MakeNone(m_zoom);
        LoadBackground();
    } else {
        ShowPictures(false);
    }
    m_keyTable->SetCurrentKey(CKeyEvent{0, 0});

    // The zoom size must be known before Layout, which places the zoomed LCD beside the zoom
    // picture.
    const CSize zoom = BitmapSize(m_zoom);
    m_zoomWidth = zoom.cx;
    m_zoomHeight = zoom.cy;
    Layout();
    Redraw();
}

void CDeviceRenderer::LoadBackground()
{
    const QString setting = CViewerSettings::GetInstance()->GetCustomBackground();
    m_backgroundId = 0;
    // NoBackground gives the none bitmap. An empty setting, or a file that fails to load, gives
    // the built-in Background picture, the only case with a non-zero id.
    if (setting == CViewerSettings::NoBackground)
        MakeNone(m_background);
    else if (setting.isEmpty() || !m_background.LoadFromFile(setting.toStdWString()))
        LoadPicture(m_background, m_backgroundId, Background);
}

void CDeviceRenderer::ReloadBackground()
{
    // The background is shown only without a device. Build loads it again when the device goes
    // away.
    if (m_deviceType != DeviceNone)
        return;
    m_background.DeleteObject();
    LoadBackground();
}

void CDeviceRenderer::Redraw()
{
    if (!m_owner)
        return;
    // Invalidates with erase, then paints at once through UpdateWindow.
    m_owner->Invalidate(TRUE);
    m_owner->UpdateWindow();
}

void CDeviceRenderer::OnTimer(UINT_PTR id)
{
    m_keys.OnTimer(id);
}

std::vector<CRenderItem> CDeviceRenderer::GetScene() const
{
    // Items are drawn in the order pushed. Housing or zoom go down first, then the LCD, and the
    // LEDs, key picture and marker end up on top.
    std::vector<CRenderItem> scene;
    const CRect client = ClientRect();
    const int mode = GetViewMode();
    if (m_deviceType != DeviceNone) {
        const CSize housing = BitmapSize(m_housing);
        const CSize zoom = BitmapSize(m_zoom);
        if (mode == 0 && housing.cx > 0) {
            const int x = (client.Width() - housing.cx) / 2;
            const int y = (client.Height() - housing.cy) / 2;
            scene.push_back({CRenderItem::Picture, m_housingId,
                             CRect(x, y, x + housing.cx, y + housing.cy), &m_housing});
        }
        if (mode == 1 && m_zoomId != 0) {
            const int x = client.Width() - zoom.cx;
            const int y = (client.Height() - zoom.cy) / 2;
            scene.push_back(
                {CRenderItem::Picture, m_zoomId, CRect(x, y, x + zoom.cx, y + zoom.cy), &m_zoom});
        }
        // A custom LCD whose bitmap is empty falls back to the frame LCD.
        if (m_customLcd && !m_customLcdBitmap.IsNull())
            scene.push_back({CRenderItem::CustomLcd, 0, GetLcdRect(), &m_customLcdBitmap});
        else
            scene.push_back({CRenderItem::Lcd, 0, GetLcdRect(), &m_lcd});
    } else {
        const CSize background = BitmapSize(m_background);
        // The 1 x 1 none background is skipped.
        if (background.cx > 1 && background.cy > 1) {
            const int x = (client.Width() - background.cx) / 2;
            const int y = (client.Height() - background.cy) / 2;
            scene.push_back({CRenderItem::Picture, m_backgroundId,
                             CRect(x, y, x + background.cx, y + background.cy), &m_background});
        }
    }
    const CPoint origin = GetLcdOrigin();
    if (m_deviceType == DeviceBrevik && mode == 0)
        scene.push_back({CRenderItem::Leds, 0,
                         LedArea(origin.x + ledOffsetX, origin.y + ledOffsetY), nullptr});
    if (mode == 0 || mode == 1) {
        const CKeyEvent current = m_keyTable->GetCurrentKey();
        // Only the key picture's id is stored here. DrawScene loads it through the cache.
        if (m_keys.IsPictureShown()) {
            const int x = origin.x + m_keyTable->KeyImageX(current.code);
            const int y = origin.y + m_keyTable->KeyImageY(current.code);
            scene.push_back({CRenderItem::KeyPicture, m_keyTable->KeyBitmap(current.code),
                             CRect(x, y, x + keyPictureSize, y + keyPictureSize), nullptr});
        }
        // The marker appears whenever a key is current; code 0 means none.
        if (current.code != 0) {
            const CPoint marker = m_keys.GetMarker();
            const int x = origin.x + marker.x;
            const int y = origin.y + marker.y;
            scene.push_back({CRenderItem::Marker, ViewerPicture::Marker,
                             CRect(x, y, x + markerSize, y + markerSize), nullptr});
        }
    }
    return scene;
}

void CDeviceRenderer::Paint()
{
    if (!m_owner)
        return;
    CPaintDC dc(m_owner);
    const CRect client = ClientRect();
    if (client.IsRectEmpty())
        return;
    // The canvas is kept between paints and recreated only when the client size changes.
    if (!(BitmapSize(m_canvas) == CSize(client.Width(), client.Height())))
        m_canvas.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
    CDC canvas;
    canvas.CreateCompatibleDC(&dc);
    CBitmap* previous = canvas.SelectObject(&m_canvas);
    // White goes under everything, so an empty scene paints white.
    canvas.FillSolidRect(0, 0, client.Width(), client.Height(), white);
    DrawScene(canvas, GetScene());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &canvas, 0, 0, SRCCOPY);
    // Puts the context's previous bitmap back so that m_canvas is no longer selected.
    canvas.SelectObject(previous);
}

const CBitmap* CDeviceRenderer::KeyPicture(UINT id)
{
    auto known = m_keyPictures.find(id);
    if (known == m_keyPictures.end()) {
        // A failed load stays cached too. It answers nullptr without retrying until Build clears
        // the cache.
        known = m_keyPictures.try_emplace(id).first;
        known->second.LoadBitmap(id);
    }
    return known->second.IsNull() ? nullptr : &known->second;
}

void CDeviceRenderer::DrawScene(CDC& canvas, const std::vector<CRenderItem>& scene)
{
    for (const CRenderItem& item : scene) {
        const CRect& to = item.rect;
        // Key pictures come by id through the cache. Every other item carries its own bitmap.
        const CBitmap* bitmap = item.kind == CRenderItem::KeyPicture ? KeyPicture(item.id)
                                                                     : item.bitmap;
        switch (item.kind) {
        case CRenderItem::Leds:
            DrawLeds(canvas, to.left, to.top);
            continue;
        case CRenderItem::Marker:
            canvas.DrawIcon(to.left, to.top, AfxLoadIcon(item.id));
            continue;
        default:
            break;
        }
        // Items whose bitmap is missing, such as a key picture that failed to load, draw nothing.
        if (!bitmap)
            continue;
        const CSize size = BitmapSize(*bitmap);
        CDC source;
        source.CreateCompatibleDC(&canvas);
        // A source context only reads its bitmap.
        source.SelectObject(const_cast<CBitmap*>(bitmap));
        // HALFTONE averages pixels when stretching the user's LCD bitmap. COLORONCOLOR drops
        // pixels instead.
        canvas.SetStretchBltMode(item.kind == CRenderItem::CustomLcd ? HALFTONE : COLORONCOLOR);
        // Pictures keep their size; the LCDs fill their rectangle.
        const bool scaled = item.kind == CRenderItem::Lcd || item.kind == CRenderItem::CustomLcd;
        canvas.StretchBlt(to.left, to.top, scaled ? to.Width() : size.cx,
                          scaled ? to.Height() : size.cy, &source, 0, 0, size.cx, size.cy, SRCCOPY);
    }
}

void CDeviceRenderer::TakeLcdPicture(const CDeviceRenderer& other)
{
    // Copies only between LCDs of the same size. copy() gives this renderer an image of its own.
    if (other.m_lcd.Image().size() == m_lcd.Image().size())
        m_lcd.Image() = other.m_lcd.Image().copy();
}
