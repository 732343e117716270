/*
 * Runs the key display of one renderer. Stream key events pass through Act, which places the first
 * marker, queues a press, holds a key down or releases it; the owner window's timers then move the
 * marker step by step. Key style glides to a key's place and shows its picture, while bar style
 * moves along the bar and may dip or park on arrival. Both styles share the timers and the queue:
 * m_step counts glide ticks, m_queueBusy marks a queue head that is still being glided to, and
 * m_barRunning lets only one bar event run at a time.
 */
#include "CKeyDisplay.h"

#include "CDeviceRenderer.h"
#include "CKeyboardLayout.h"
#include "CWnd.h"
#include "DeviceTypes.h"
#include "ISleeper.h"
#include "IVistrelApplication.h"
#include "ViewerPictures.h"

#include <cstdlib>

namespace {

// States of device kind 2: 8 is a key; the others move the marker along the bar.
constexpr std::int32_t keyStateOfKind2 = 8;
// Key states of kinds 1 and 3, as the Linux input system gives them.
constexpr std::int32_t statePress = 1;
constexpr std::int32_t stateRepeat = 2;

// What a queued bar event does when the marker arrives: 2 dips it and lifts
// it again, 3 parks it after a while, others just take the next event.
constexpr std::int32_t barDip = 2;
constexpr std::int32_t barPark = 3;

// Maps a bar code to what the marker does on arrival: 19 dips, 20 parks, and 21 gives 1, which
// does nothing on arrival but keeps the event in bar style. Other codes give 0, and a queued event
// with state 0 is then handled as a key.
std::int32_t BarState(std::uint32_t code)
{
    switch (code) {
    case 19:
        return barDip;
    case 20:
        return barPark;
    case 21:
        return 1;
    default:
        return 0;
    }
}

bool IsBarCode(std::uint32_t code)
{
    return code >= 19 && code <= 21;
}

constexpr UINT glideElapse = 1;
constexpr UINT parkElapse = 5000;
constexpr UINT pictureElapse = 500;
constexpr UINT watchdogElapse = 10000;
constexpr int riseWait = 150;
// Pixels the marker drops for a dip or a held key, and rises again afterwards.
constexpr int dip = 4;
// A glide divides the remaining distance by the number of steps left, so it takes at most five
// moving ticks.
constexpr int glideSteps = 5;
constexpr int riseArea = 36;

}

CKeyDisplay::CKeyDisplay(CDeviceRenderer& renderer) : m_renderer(renderer)
{
}

CKeyboardLayout* CKeyDisplay::Table() const
{
    return m_renderer.GetKeyTable();
}

// The event is acted on before it becomes the last event, so IsQueuedPress compares it with the
// one before.
void CKeyDisplay::OnKey(std::uint32_t code, std::int32_t state)
{
    Act(code, state);
    m_lastEvent = CKeyEvent{code, state};
}

void CKeyDisplay::Act(std::uint32_t code, std::int32_t state)
{
    // Nothing happens without an owner window or key table, or while the renderer is paused or
    // shows a custom LCD.
    if (!m_renderer.GetOwner() || m_renderer.IsPaused() || m_renderer.IsCustomLcd() || !Table())
        return;
    // On device kind 2, every state but 8 is a bar move. The state is the bar value and is stored
    // as the event's code, while the code decides the action.
    const bool barEvent = m_renderer.GetDeviceType() == DeviceTolvane && state != keyStateOfKind2;
    // A current code of 0 means no marker has appeared yet, so the event places it directly.
    if (Table()->GetCurrentKey().code == 0)
        FirstKey(code, state, barEvent);
    else if (IsQueuedPress(code, state))
        QueuePress(code, state, barEvent);
    else if (state == stateRepeat)
        Hold(code);
    else
        Release();
}

// Jumps the marker straight to its place without gliding. A bar event stores its bar value with
// state 1, so later ticks take it as a bar event. The park wait starts afterwards.
void CKeyDisplay::FirstKey(std::uint32_t code, std::int32_t state, bool barEvent)
{
    CKeyboardLayout* layout = Table();
    m_barStyle = barEvent;
    if (barEvent) {
        layout->SetCurrentKey(CKeyEvent{static_cast<std::uint32_t>(state), 1});
        MoveMarker(layout->BarX(state), layout->BarY(state));
    } else {
        layout->SetCurrentKey(CKeyEvent{code, 0});
        MoveMarker(layout->MarkerX(code), layout->MarkerY(code));
        ShowKeyPicture();
    }
    SetTimer(ParkTimer, parkElapse);
}

// A new press to queue is a press state on Brevik or Caldrix, or state 8 or a bar code on Tolvane.
// Otherwise, when the application requests frames, it is any non-repeat event except another state
// of the last code, such as that key's release.
bool CKeyDisplay::IsQueuedPress(std::uint32_t code, std::int32_t state) const
{
    const int type = m_renderer.GetDeviceType();
    if ((type == DeviceBrevik || type == DeviceCaldrix) && state == statePress)
        return true;
    if (type == DeviceTolvane && (state == keyStateOfKind2 || IsBarCode(code)))
        return true;
    const bool otherStateOfLastKey = code == m_lastEvent.code && state != m_lastEvent.state;
    return GetVistrelApplication()->NeedsFrameRequests() && state != stateRepeat &&
           !otherStateOfLastKey;
}

// Only the event that finds the queue empty starts anything, and the queue's style follows that
// event. Example: a key press on an empty queue is pushed (count 1) and becomes current. Its glide
// starts from step -1, and it stays queued until GlideStep pops it at the dip.
void CKeyDisplay::QueuePress(std::uint32_t code, std::int32_t state, bool barEvent)
{
    const CKeyEvent event = barEvent ? CKeyEvent{static_cast<std::uint32_t>(state), BarState(code)}
                                     : CKeyEvent{code, 0};
    if (m_queue.Count() == 0)
        m_barStyle = barEvent;
    m_queue.Push(event);
    if (m_queue.Count() <= 1) {
        Table()->SetCurrentKey(event);
        m_step = -1;
        KillTimer(ParkTimer);
        if (event.state != 0) {
            RunBarQueue();
        } else {
            ShowKeyPicture();
            SetTimer(GlideTimer, glideElapse);
            // The event stays the head of the queue until its glide dips.
            m_queueBusy = true;
        }
    }
    // A key press stops a pending park even when it waits behind others.
    if (event.state == 0)
        KillTimer(ParkTimer);
}

void CKeyDisplay::Hold(std::uint32_t code)
{
    CKeyboardLayout* layout = Table();
    // Marks the key as held, so that the next release lifts the marker.
    m_releasePending = true;
    KillTimer(ParkTimer);
    layout->SetCurrentKey(CKeyEvent{code, 0});
    // The marker dips only if it already sits on this key's place.
    if (m_marker == CPoint(layout->MarkerX(code), layout->MarkerY(code)))
        MoveMarker(m_marker.x, m_marker.y + dip);
    ShowKeyPicture();
}

void CKeyDisplay::Release()
{
    if (m_releasePending) {
        const std::uint32_t code = Table()->GetCurrentKey().code;
        // Repaints the larger riseArea square as the marker returns to the key's place.
        MoveMarker(Table()->MarkerX(code), Table()->MarkerY(code), riseArea);
        m_releasePending = false;
    }
    // With presses still queued, the last glide starts the park wait itself.
    if (m_queue.Count() == 0)
        SetTimer(ParkTimer, parkElapse);
}

void CKeyDisplay::OnTimer(UINT_PTR id)
{
    if (!m_renderer.GetOwner() || !Table())
        return;
    // Every other tick rearms the watchdog, so it fires only after a whole period with no ticks,
    // and then drops the queue.
    if (id == WatchdogTimer) {
        KillTimer(WatchdogTimer);
        m_queue.Clear();
        return;
    }
    SetTimer(WatchdogTimer, watchdogElapse);
    if (m_barStyle)
        BarTimer(id);
    else
        KeyTimer(id);
}

void CKeyDisplay::KeyTimer(UINT_PTR id)
{
    switch (id) {
    case GlideTimer:
        GlideStep();
        break;
    case ParkTimer:
        // Parking glides from step -1 towards the place of the no-key code.
        Table()->SetCurrentKey(CKeyEvent{NoKeyCode, 0});
        KillTimer(ParkTimer);
        m_step = -1;
        SetTimer(GlideTimer, glideElapse);
        break;
    case PictureTimer:
        HideKeyPicture();
        break;
    default:
        break;
    }
}

void CKeyDisplay::GlideStep()
{
    CKeyboardLayout* layout = Table();
    const std::uint32_t code = layout->GetCurrentKey().code;
    const CPoint target(layout->MarkerX(code), layout->MarkerY(code));
    // From step -1, four ticks move the marker, dividing the distance by 5, 4, 3 and 2 steps left;
    // x going from 0 to 100 gives 20, 40, 60 and 80. The next tick snaps it to the target, dipped,
    // and pops the queue head it was gliding to. The tick after that lifts it after a sleep.
    if (m_step == 3) {
        m_step = 4;
        if (code == NoKeyCode)
            KillTimer(GlideTimer);
        if (m_queueBusy) {
            m_queue.Pop();
            m_queueBusy = false;
        }
        MoveMarker(target.x, target.y + dip);
    } else if (m_step == 4) {
        m_step = 5;
        KillTimer(GlideTimer);
        VistrelSleep(riseWait);
        MoveMarker(target.x, target.y);
        TakeNextAfterGlide();
    } else {
        ++m_step;
        if (m_step < glideSteps)
            StepTowards(target);
    }
}

void CKeyDisplay::TakeNextAfterGlide()
{
    // An empty queue starts the park wait. An event that was popped is not marked busy, because it
    // has already left the queue.
    if (m_queue.Count() == 0) {
        SetTimer(ParkTimer, parkElapse);
        return;
    }
    m_step = -1;
    const CKeyEvent next = m_queue.Pop();
    if (next.state != 0) {
        // The bar takes the event just taken, not the one behind it.
        m_barStyle = true;
        m_barRunning = true;
        ShowBarEvent(next);
        return;
    }
    Table()->SetCurrentKey(next);
    ShowKeyPicture();
    SetTimer(GlideTimer, glideElapse);
}

void CKeyDisplay::BarTimer(UINT_PTR id)
{
    CKeyboardLayout* layout = Table();
    switch (id) {
    case GlideTimer: {
        ++m_step;
        const CKeyEvent current = layout->GetCurrentKey();
        // Ticks 0 to 4 move the marker; at step 4 one step is left, so the marker lands exactly.
        // Tick 5 reports arrival with the event's state.
        if (m_step >= glideSteps) {
            KillTimer(GlideTimer);
            BarArrived(current.state);
            break;
        }
        const bool parking = current.code == NoKeyCode;
        StepTowards(parking ? CPoint(layout->MarkerX(NoKeyCode), layout->MarkerY(NoKeyCode))
                            : CPoint(layout->BarX(current.code), layout->BarY(current.code)));
        break;
    }
    case ParkTimer:
        layout->SetCurrentKey(CKeyEvent{NoKeyCode, 0});
        KillTimer(ParkTimer);
        m_step = -1;
        SetTimer(GlideTimer, glideElapse);
        break;
    case PictureTimer:
        KillTimer(PictureTimer);
        // Here the picture timer ends a dip: the marker rises and the next queued bar event runs.
        MoveMarker(m_marker.x, m_marker.y - dip);
        m_barRunning = false;
        RunBarQueue();
        break;
    default:
        break;
    }
}

void CKeyDisplay::RunBarQueue()
{
    // The next bar event starts from BarArrived or from the end of a dip.
    if (m_barRunning || m_queue.Count() == 0)
        return;
    m_barRunning = true;
    // The bar takes the head itself: no glide is to take it off again.
    m_queueBusy = false;
    ShowBarEvent(m_queue.Pop());
}

void CKeyDisplay::ShowBarEvent(const CKeyEvent& event)
{
    CKeyboardLayout* layout = Table();
    layout->SetCurrentKey(event);
    if (event.state == 0) {
        // A key after all: the bar stops running, so that later bar events
        // are not held up behind it.
        m_barStyle = false;
        m_barRunning = false;
        m_step = -1;
        ShowKeyPicture();
        SetTimer(GlideTimer, glideElapse);
        return;
    }
    KillTimer(ParkTimer);
    const CPoint target(layout->BarX(event.code), layout->BarY(event.code));
    const int dx = std::abs(target.x - m_marker.x);
    const int dy = std::abs(target.y - m_marker.y);
    // A target within 1 pixel on both axes counts as reached, one within 5 is jumped to, and one
    // farther away is glided to. Example: from (100, 520) to (103, 520) the marker jumps and
    // arrives at once.
    if (dx <= 1 && dy <= 1) {
        BarArrived(event.state);
    } else if (dx <= 5 && dy <= 5) {
        MoveMarker(target.x, target.y);
        BarArrived(event.state);
    } else {
        m_step = -1;
        SetTimer(GlideTimer, glideElapse);
    }
}

void CKeyDisplay::BarArrived(std::int32_t state)
{
    // A dip keeps the bar running until the picture timer lifts the marker. A park schedules the
    // parking glide, and any other state lets the next bar event run at once.
    if (state == barDip) {
        MoveMarker(m_marker.x, m_marker.y + dip);
        SetTimer(PictureTimer, pictureElapse);
        return;
    }
    if (state == barPark)
        SetTimer(ParkTimer, parkElapse);
    m_barRunning = false;
    RunBarQueue();
}

void CKeyDisplay::ShowKeyPicture()
{
    // View mode 2 shows no key pictures.
    if (m_renderer.GetViewMode() == 2)
        return;
    CKeyboardLayout* layout = Table();
    const std::uint32_t previous = layout->GetImageKey().code;
    // The previous picture's square is repainted before the current key becomes the image key.
    if (previous != NoKeyCode)
        InvalidatePicture(previous);
    m_pictureShown = true;
    layout->SetImageKey(layout->GetCurrentKey());
    InvalidatePicture(layout->GetCurrentKey().code);
    SetTimer(PictureTimer, pictureElapse);
}

void CKeyDisplay::HideKeyPicture()
{
    m_pictureShown = false;
    InvalidatePicture(Table()->GetImageKey().code);
    KillTimer(PictureTimer);
}

void CKeyDisplay::InvalidatePicture(std::uint32_t code)
{
    const CPoint origin = m_renderer.GetLcdOrigin();
    const int x = origin.x + Table()->KeyImageX(code);
    const int y = origin.y + Table()->KeyImageY(code);
    // The picture's square is keyPictureSize wide, at the table's image place shifted by the LCD
    // origin.
    const CRect area(x, y, x + keyPictureSize, y + keyPictureSize);
    m_renderer.GetOwner()->InvalidateRect(&area, FALSE);
}

void CKeyDisplay::MoveMarker(int x, int y, int size)
{
    // View mode 2 skips both repaints, but the new position is stored either way.
    const bool repaint = m_renderer.GetViewMode() != 2;
    const CPoint origin = m_renderer.GetLcdOrigin();
    CWnd* owner = m_renderer.GetOwner();
    for (const CPoint& place : {m_marker, CPoint(x, y)}) {
        if (!repaint)
            break;
        const CRect area(origin.x + place.x, origin.y + place.y, origin.x + place.x + size,
                         origin.y + place.y + size);
        owner->InvalidateRect(&area, FALSE);
    }
    m_marker = CPoint(x, y);
}

void CKeyDisplay::StepTowards(CPoint target)
{
    const int remaining = glideSteps - m_step;
    // Integer division truncates towards zero, and the remainder is carried into later steps.
    MoveMarker(m_marker.x + (target.x - m_marker.x) / remaining,
               m_marker.y + (target.y - m_marker.y) / remaining);
}

void CKeyDisplay::SetTimer(Timer id, UINT elapse)
{
    m_renderer.GetOwner()->SetTimer(id, elapse);
}

void CKeyDisplay::KillTimer(Timer id)
{
    if (CWnd* owner = m_renderer.GetOwner())
        owner->KillTimer(id);
}

void CKeyDisplay::Reset()
{
    for (Timer id : {GlideTimer, ParkTimer, PictureTimer, WatchdogTimer})
        KillTimer(id);
    // The last event and the table's current key are not reset.
    m_marker = CPoint();
    m_step = -1;
    m_queue.Clear();
    m_pictureShown = false;
    m_releasePending = false;
    m_queueBusy = false;
    m_barStyle = false;
    m_barRunning = false;
}
