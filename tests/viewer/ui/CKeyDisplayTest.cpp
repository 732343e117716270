/*
 * Tests the key picture and marker that the renderer draws for key and bar events, through OnKey
 * and OnTimer on a RendererFixture. Tests fire OnTimer by hand with CKeyDisplay's timer ids and
 * read the owner's timers, so the order of picture, park, glide and watchdog timers can be checked
 * step by step. Events that arrive during a glide are queued, and the marker's position after each
 * tick is compared with exact points. Device kind 2 adds a bar whose events use the same queue as
 * keys.
 */
#include "RendererFixture.h"

#include "CKeyDisplay.h"

#include <QStringList>

namespace
{
class CKeyDisplayTest : public RendererFixture
{
protected:
    // Delivers each event at once. SeventeenQueuedKeepSixteen calls OnKey directly so that all
    // events arrive before one Deliver.
    void Key(int code, int state)
    {
        m_renderer->OnKey(code, state);
        Deliver();
    }
    const CKeyDisplay& Keys() const { return m_renderer->GetKeyDisplay(); }
    CPoint Marker() const { return Keys().GetMarker(); }
    // Fires the glide timer while it runs, at most `limit` times.
    void RunGlides(int limit = 40)
    {
        // The loop stops as soon as the glide timer is no longer set, or after limit ticks, so a
        // glide that never ends cannot hang the test.
        for (int i = 0; i < limit && m_owner.GetTimerElapse(CKeyDisplay::GlideTimer); ++i)
            m_renderer->OnTimer(CKeyDisplay::GlideTimer);
    }
};

TEST_F(CKeyDisplayTest, FirstKeyShowsMarkerAndPicture)
{
    Start(1);
    Key(6, 1);
    EXPECT_EQ(Listing().toStdString(),
              "picture 130 (0,0,1024,768)\nlcd (206,199,686,519)\nleds (574,540,777,559)\n"
              "key 209 (795,402,875,482)\nmarker 198 (812,424,844,456)");
    // Timers() lists id:milliseconds pairs. The first key arms a 5000 ms park timer and a 500 ms
    // picture timer.
    EXPECT_EQ(Timers().toStdString(), "1:5000 2:500");

    m_renderer->OnTimer(CKeyDisplay::PictureTimer);
    EXPECT_FALSE(Keys().IsPictureShown());
    // Firing the picture timer hides the picture and replaces it with a 10000 ms timer 3.
    EXPECT_EQ(Timers().toStdString(), "1:5000 3:10000");
}

TEST_F(CKeyDisplayTest, MarkerParksInFiveSteps)
{
    Start(1);
    Key(6, 1);
    m_renderer->OnTimer(CKeyDisplay::ParkTimer);
    // Parking starts a 1 ms glide timer (id 0) and stops the park timer.
    EXPECT_EQ(Timers().toStdString(), "0:1 2:500 3:10000");
    QStringList places;
    for (int tick = 0; tick < 5; ++tick) {
        m_renderer->OnTimer(CKeyDisplay::GlideTimer);
        places << QString("(%1,%2)").arg(Marker().x).arg(Marker().y);
    }
    // Each of the first four ticks moves the marker 29 right and 55 up; the fifth moves it 29
    // right and 51 up, to (750,-46).
    EXPECT_EQ(places.join(' ').toStdString(), "(634,170) (663,115) (692,60) (721,5) (750,-46)");
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::GlideTimer), 0u) << "parked";
    // After parking, the key table's current key is {255,0}.
    EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey(), (CKeyEvent{255, 0}));
    EXPECT_TRUE(m_sleeper.waits.empty()) << "parking does not rise";
}

TEST_F(CKeyDisplayTest, SecondPressGlidesAfterTheFirst)
{
    Start(1);
    Key(6, 1);
    // A press during the first key's display waits in the queue, and the glide timer starts.
    Key(2, 1); // queued: glides from key 5 to key 1
    EXPECT_EQ(Keys().GetQueueCount(), 1);
    EXPECT_EQ(Timers().toStdString(), "0:1 2:500");
    Key(4, 1); // waits behind it
    EXPECT_EQ(Keys().GetQueueCount(), 2);

    for (int tick = 0; tick < 5; ++tick)
        m_renderer->OnTimer(CKeyDisplay::GlideTimer);
    // After five ticks the marker sits 4 px lower on key 1, which is the dip.
    EXPECT_EQ(Marker(), CPoint(552, 177 + 4)) << "dipped onto key 1";
    EXPECT_EQ(Keys().GetQueueCount(), 1) << "key 1 left the queue";
    m_renderer->OnTimer(CKeyDisplay::GlideTimer);
    // The next tick waits 150 ms through the sleeper before the glide to the next queued key.
    EXPECT_EQ(m_sleeper.waits, std::vector<int>{150});
    EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey(), (CKeyEvent{4, 0})) << "key 3 next";
    EXPECT_EQ(Keys().GetQueueCount(), 0);
    RunGlides();
    EXPECT_EQ(Marker(), CPoint(658, 177));
    // When the queue is empty, the park timer is armed again at 5000 ms.
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::ParkTimer), 5000u);
}

TEST_F(CKeyDisplayTest, SeventeenQueuedKeepSixteen)
{
    Start(1);
    Key(6, 1);
    for (int i = 0; i < 17; ++i)
        m_renderer->OnKey(2 + i % 10, 1);
    Deliver();
    // Seventeen events leave a queue count of 16.
    EXPECT_EQ(Keys().GetQueueCount(), 16);
    m_renderer->OnTimer(CKeyDisplay::GlideTimer);
    m_renderer->OnTimer(CKeyDisplay::WatchdogTimer);
    // Firing the watchdog empties the queue and stops the watchdog timer.
    EXPECT_EQ(Keys().GetQueueCount(), 0) << "the watchdog clears the queue";
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::WatchdogTimer), 0u);
}

TEST_F(CKeyDisplayTest, HeldKeyDipsAndLifts)
{
    Start(1);
    Key(6, 1);
    // State 2 holds the key: the marker is 4 px lower (229 against 225) and parking is stopped.
    Key(6, 2);
    EXPECT_EQ(Marker(), CPoint(606, 229));
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::ParkTimer), 0u);
    // Releasing lifts the marker back and arms parking again.
    Key(6, 0);
    EXPECT_EQ(Marker(), CPoint(606, 225));
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::ParkTimer), 5000u);
}

TEST_F(CKeyDisplayTest, IgnoredWhilePausedOrCustomButRemembered)
{
    struct Case
    {
        const char* name;
        bool paused;
        bool noOwner;
    };
    const Case cases[] = {{"paused", true, false}, {"no owner", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start rebuilds the renderer for each case, so the cases do not affect each other.
        Start(1);
        if (c.paused)
            m_renderer->SetPause(true, true);
        if (c.noOwner)
            m_renderer->Attach(nullptr);
        Key(6, 1);
        EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey(), (CKeyEvent{0, 0}));
        // The event is recorded as the last one but shows nothing and arms no timer.
        EXPECT_EQ(Keys().GetLastEvent(), (CKeyEvent{6, 1}));
        EXPECT_EQ(Timers().toStdString(), "");
    }
}

TEST_F(CKeyDisplayTest, ZoomedModeShiftsTheKeys)
{
    Start(1, 1);
    Key(6, 1);
    const CPoint origin = m_renderer->GetLcdOrigin();
    // In zoomed mode the marker moves 1 px left, like the key table origin of -1. The key and
    // marker rects below follow the LCD origin.
    EXPECT_EQ(Marker(), CPoint(606 - 1, 225));
    EXPECT_EQ(Listing().toStdString(),
              QString("picture 275 (694,0,1024,768)\nlcd (20,159,694,608)\n"
                      "key 209 (%1,%2,%3,%4)\nmarker 198 (%5,%6,%7,%8)")
                  .arg(origin.x + 588).arg(origin.y + 203).arg(origin.x + 668).arg(origin.y + 283)
                  .arg(origin.x + 605).arg(origin.y + 225).arg(origin.x + 637).arg(origin.y + 257)
                  .toStdString());
}

TEST_F(CKeyDisplayTest, LcdOnlyModeShowsNoKeyPicture)
{
    Start(1, 2, 960, 480);
    Key(6, 1);
    EXPECT_FALSE(Keys().IsPictureShown());
    // LCD-only mode draws no key picture and lists only the LCD.
    EXPECT_EQ(Listing().toStdString(), "lcd (120,0,840,480)");
}

TEST_F(CKeyDisplayTest, BarOfDeviceKindTwo)
{
    Start(2);
    // With frame requests off, every event on this device goes to the bar style.
    m_application.needsFrameRequests = false;
    Key(1, 5); // a bar event first: the marker starts on the bar
    EXPECT_EQ(Marker(), CPoint(-7, 520));
    EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey(), (CKeyEvent{5, 1}));
    EXPECT_FALSE(Keys().IsPictureShown());

    Key(19, 100); // a dip at value 100
    RunGlides();
    // A dip on the bar moves the marker 4 px down; the 500 ms picture timer then lifts it again.
    EXPECT_EQ(Marker(), CPoint(238, 524));
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::PictureTimer), 500u);
    m_renderer->OnTimer(CKeyDisplay::PictureTimer);
    EXPECT_EQ(Marker(), CPoint(238, 520)) << "and up again";

    m_renderer->OnTimer(CKeyDisplay::ParkTimer);
    // The park timer is not armed again once the bar has parked.
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::ParkTimer), 0u) << "parks once";
    RunGlides();
    EXPECT_EQ(Marker(), CPoint(750, -50));
}

TEST_F(CKeyDisplayTest, KeyStyleOfKindTwoUsesFixedPlaces)
{
    Start(2);
    Key(15, 8);
    // On device kind 2, key 15 puts the marker and key picture at fixed places, not at a point
    // computed from the LCD.
    EXPECT_EQ(Marker(), CPoint(712, 112));
    EXPECT_EQ(Listing().toStdString(),
              "picture 202 (0,0,1024,768)\nlcd (194,145,834,625)\n"
              "key 243 (907,248,987,328)\nmarker 198 (906,257,938,289)");
}

// A bar event that waits behind a key's glide is shown when the glide ends,
// not lost.
TEST_F(CKeyDisplayTest, BarEventAfterKeyGlideIsShown)
{
    Start(2);
    m_application.needsFrameRequests = false;
    Key(1, 8);
    Key(2, 8);  // a key glide starts
    Key(19, 9); // a bar dip at 9 waits behind it
    EXPECT_EQ(Keys().GetQueueCount(), 2);
    RunGlides();
    // The marker ends on the bar dip for 9, and the picture timer is armed to lift it.
    EXPECT_EQ(Marker(), CPoint(3, 524));
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::PictureTimer), 500u);
}

// A bar event that turns out to be a key does not hold up the bar events
// that come after it.
TEST_F(CKeyDisplayTest, BarKeepsRunningAfterAKey)
{
    Start(2);
    Key(1, 5);  // the marker is on the bar
    // Frame requests stay on (the default), so this event is handled as a key.
    Key(3, 40); // while frames are requested: taken as a key
    RunGlides();
    Key(19, 50); // a bar dip at 50
    RunGlides();
    // The later bar dip to 50 still runs through to the end, and the queue is empty.
    EXPECT_EQ(Marker(), CPoint(109, 524));
    EXPECT_EQ(Keys().GetQueueCount(), 0);
}

// A key that the bar took off the queue does not take the event behind it
// along when its glide dips.
TEST_F(CKeyDisplayTest, KeyTakenByTheBarLeavesTheNextEvent)
{
    Start(2);
    Key(1, 5);
    Key(3, 40);  // taken as a key while the bar style runs
    Key(20, 60); // a bar event to 60 that parks later
    EXPECT_EQ(Keys().GetQueueCount(), 2);
    RunGlides();
    // The glides end on the bar at 60 without a dip, park is armed, and both queued events have
    // been used.
    EXPECT_EQ(Marker(), CPoint(134, 520));
    EXPECT_EQ(m_owner.GetTimerElapse(CKeyDisplay::ParkTimer), 5000u);
    EXPECT_EQ(Keys().GetQueueCount(), 0);
}

TEST_F(CKeyDisplayTest, DeviceChangeStopsTheTimersAndClears)
{
    Start(1);
    Key(6, 1);
    Key(2, 1);
    m_application.deviceType = 3;
    // The device change stops all timers, empties the queue and moves the marker to (0,0).
    m_renderer->ResetForDeviceType();
    EXPECT_EQ(Timers().toStdString(), "");
    EXPECT_EQ(Keys().GetQueueCount(), 0);
    EXPECT_EQ(Marker(), CPoint(0, 0));
    EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey().code, 0u);
    Key(2, 1);
    // The next key uses kind 3's key table.
    EXPECT_EQ(Marker(), CPoint(520, 90)) << "the table of kind 3";
}
}
