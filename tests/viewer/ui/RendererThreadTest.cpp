/*
 * Checks that CDeviceRenderer's observer calls made on a second std::thread only queue work. The
 * LCD bitmap, the timers and the key state change only once Deliver runs on the test thread.
 * QtWarningCounter turns any Qt warning raised during a test into a failure. The fixture's
 * Start(type) runs before the renderer is used in each test.
 */
#include "RendererFixture.h"

#include "CKeyDisplay.h"

#include <QtGlobal>

#include <atomic>
#include <thread>

namespace
{
// Counts Qt's complaints, such as a timer or widget used from another thread.
class QtWarningCounter
{
public:
    // Installs Handle for the object's lifetime, and the destructor puts back whichever handler
    // was there before.
    QtWarningCounter() { m_previous = qInstallMessageHandler(&QtWarningCounter::Handle); }
    ~QtWarningCounter() { qInstallMessageHandler(m_previous); }
    static int Count() { return warnings; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info messages pass. Every other type adds to the count and fails the running
        // test with the message text.
        if (type != QtDebugMsg && type != QtInfoMsg) {
            ++warnings;
            ADD_FAILURE() << text.toStdString();
        }
    }
    // Atomic because Qt may call the handler from the receiver thread. It is shared by all
    // instances and is not reset by the constructor.
    static inline std::atomic<int> warnings{0};
    QtMessageHandler m_previous = nullptr;
};

class RendererThreadTest : public RendererFixture
{
};

// The decoder calls from the receiver thread; nothing of the picture changes
// there.
TEST_F(RendererThreadTest, ObserverCallsReachTheUiThreadOnly)
{
    QtWarningCounter counter;
    Start(1);
    const std::vector<unsigned char> frame = MakeFrame(480, 320);
    std::thread receiver([&] {
        m_renderer->OnLed(0, 2);
        m_renderer->OnKey(6, 1);
        m_renderer->OnFrame(frame.data(), frame.size());
    });
    // After the join every call has returned, so whatever changed so far happened off the test
    // thread.
    receiver.join();

    EXPECT_EQ(m_renderer->GetLcdBitmap().Image().pixelColor(0, 0), QColor(Qt::white))
        << "the LCD bitmap is not touched off the UI thread";
    EXPECT_EQ(Timers().toStdString(), "") << "no timer set off the UI thread";
    EXPECT_EQ(m_renderer->GetKeyTable()->GetCurrentKey().code, 0u);

    // Deliver on the test thread applies the queued LED, key and frame.
    Deliver();
    EXPECT_EQ(m_renderer->GetLcdBitmap().Image().pixelColor(0, 0), ColourOf(0));
    EXPECT_EQ(Timers().toStdString(), "1:5000 2:500");
    EXPECT_TRUE(m_renderer->IsLedLit(0));
    EXPECT_EQ(QtWarningCounter::Count(), 0);
}

TEST_F(RendererThreadTest, NewerFrameReplacesAPendingOne)
{
    Start(1);
    const std::vector<unsigned char> first = MakeFrame(480, 320);
    std::vector<unsigned char> second(first.size(), 0);
    m_renderer->OnFrame(first.data(), first.size());
    // Both frames arrive before any delivery. The mailbox keeps only the newer, all-zero one, so
    // the pixel reads black.
    m_renderer->OnFrame(second.data(), second.size());
    Deliver();
    EXPECT_EQ(m_renderer->GetLcdBitmap().Image().pixelColor(100, 0), QColor(Qt::black));
}

TEST_F(RendererThreadTest, DeviceChangeFromTheReceiverIsQueued)
{
    Start(1);
    m_application.deviceType = 2;
    // The reset is posted rather than run, so type 1's bitmaps and housing stay until Deliver
    // executes it.
    std::thread receiver([&] { m_renderer->ResetForDeviceType(); });
    receiver.join();
    EXPECT_EQ(m_renderer->GetDeviceType(), 1) << "bitmaps stay while paint may use them";
    EXPECT_EQ(m_renderer->GetHousingId(), 130u);
    Deliver();
    EXPECT_EQ(m_renderer->GetDeviceType(), 2);
    EXPECT_EQ(m_renderer->GetHousingId(), 202u);
}

// Frames, LEDs and keys from a worker while the UI thread paints, resizes,
// fires timers and changes device types.
TEST_F(RendererThreadTest, StressFromAWorker)
{
    QtWarningCounter counter;
    Start(1);
    const std::vector<unsigned char> frame = MakeFrame(640, 480);
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        for (int i = 0; i < 300; ++i) {
            m_renderer->OnFrame(frame.data(), frame.size());
            m_renderer->OnLed(i % 5, i % 3);
            m_renderer->OnKey(2 + i % 20, i % 3);
            if (i % 50 == 0)
                m_renderer->ResetForDeviceType();
        }
        done = true;
    });
    int round = 0;
    // Loops until the worker is done and at least 200 rounds have passed. Each round delivers and
    // fires a timer with an id from 0 to 3. It also resizes every 7th round, changes the device
    // type every 11th and grabs every 3rd.
    while (!done || round < 200) {
        Deliver();
        m_renderer->OnTimer(static_cast<UINT_PTR>(round % 4));
        if (round % 7 == 0) {
            m_owner.MoveWindow(0, 0, 800 + round % 300, 600 + round % 200);
            m_renderer->Layout();
        }
        if (round % 11 == 0) {
            m_application.deviceType = round % 4;
            m_renderer->ResetForDeviceType();
        }
        if (round % 3 == 0)
            Grab();
        ++round;
    }
    receiver.join();
    // A last Deliver and Grab apply whatever the worker queued after the loop ended.
    Deliver();
    Grab();
    EXPECT_EQ(m_owner.foreignPaints, 0);
    EXPECT_EQ(QtWarningCounter::Count(), 0);
}
}
