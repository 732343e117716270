#pragma once

#include "CKeyEventQueue.h"
#include "CPoint.h"
#include "ViewerPictures.h"
#include "WinGdiTypes.h"

class CDeviceRenderer;
class CKeyboardLayout;

// The key display of a renderer: the pressed key's picture over the housing
// for a moment, and the marker that glides to each key in five steps, dips
// while the key is held and parks beside the housing when no key has come for
// five seconds. Device kind 2 also moves the marker along its bar. Quick
// presses wait in the queue. Runs on the user-interface thread only, driven
// by the owner window's timers 0 to 3.
class CKeyDisplay
{
public:
    enum Timer : UINT_PTR
    {
        GlideTimer = 0,    // one glide step a tick
        ParkTimer = 1,     // park the marker when no key came
        PictureTimer = 2,  // hide the key picture (the bar's rise in bar style)
        WatchdogTimer = 3, // clear a queue that no timer drains any more
    };

    explicit CKeyDisplay(CDeviceRenderer& renderer);

    // A key event from the stream.
    void OnKey(std::uint32_t code, std::int32_t state);
    void OnTimer(UINT_PTR id);
    // Stops the timers and clears the marker, the flags and the queue.
    void Reset();

    // The marker relative to the LCD origin; shown once the current key is
    // not 0.
    CPoint GetMarker() const { return m_marker; }
    int GetStep() const { return m_step; }
    bool IsPictureShown() const { return m_pictureShown; }
    CKeyEvent GetLastEvent() const { return m_lastEvent; }
    int GetQueueCount() const { return m_queue.Count(); }

private:
    void Act(std::uint32_t code, std::int32_t state);
    void FirstKey(std::uint32_t code, std::int32_t state, bool barEvent);
    bool IsQueuedPress(std::uint32_t code, std::int32_t state) const;
    void QueuePress(std::uint32_t code, std::int32_t state, bool barEvent);
    void Hold(std::uint32_t code);
    void Release();

    void KeyTimer(UINT_PTR id);
    void GlideStep();
    void TakeNextAfterGlide();
    void BarTimer(UINT_PTR id);
    void RunBarQueue();
    void ShowBarEvent(const CKeyEvent& event);
    void BarArrived(std::int32_t state);

    void ShowKeyPicture();
    void HideKeyPicture();
    void InvalidatePicture(std::uint32_t code);
    // Moves the marker, repainting `size` x `size` at the old and new place.
    void MoveMarker(int x, int y, int size = markerSize);
    void StepTowards(CPoint target);
    void SetTimer(Timer id, UINT elapse);
    void KillTimer(Timer id);

    CDeviceRenderer& m_renderer;
    CKeyboardLayout* Table() const;

    CPoint m_marker;
    int m_step = -1;
    CKeyEvent m_lastEvent;
    CKeyEventQueue m_queue;
    bool m_pictureShown = false;
    bool m_releasePending = false;
    bool m_queueBusy = false;
    bool m_barStyle = false;
    bool m_barRunning = false;
};
