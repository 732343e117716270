/*
 * Tests the log window on its own, inside a hidden main frame. It covers shown and held-back
 * lines, hiding by an empty line or by the close box, and the View menu check mark. It also covers
 * the edit control's layout, F1 help and writes from another thread.
 */
#include "AfxHtmlHelp.h"
#include "CLogDlg.h"
#include "CMainFrame.h"
#include "VistrelCommands.h"
#include "VistrelMenus.h"
#include "ViewerPictures.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// The log window owned by a main frame, created hidden as the tests need it.
class CLogDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterViewerPictures();
        RegisterVistrelMenus();
        ASSERT_TRUE(m_frame.LoadFrame(VistrelResource::MainFrame));
        ASSERT_TRUE(m_log.Create(&m_frame));
    }

    bool Checked() { return m_frame.IsCommandChecked(VistrelCommand::LogWindow); }
    QString Shown() { return m_log.GetLogText(); }

    CMainFrame m_frame;
    CLogDlg m_log;
};

TEST_F(CLogDlgTest, ItShowsItselfWithTheItemChecked)
{
    EXPECT_TRUE(m_log.IsWindowVisible());
    EXPECT_TRUE(Checked());
    EXPECT_EQ(m_log.GetWindowText(), "Log messages");
}

TEST_F(CLogDlgTest, LinesHeldBackWhileHiddenComeInOrderWithTheFirstShownLine)
{
    // An empty line hides the window, so the lines after it are held back.
    m_log.Write(QString(), false);
    EXPECT_FALSE(m_log.IsWindowVisible());
    EXPECT_FALSE(Checked());
    m_log.Write("one", false);
    m_log.Write("two", false);
    m_log.Write("three", false);
    // Held lines are joined with CR LF after each one.
    EXPECT_EQ(m_log.GetPendingText(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(Shown(), "");
    m_log.Write("four", true);
    EXPECT_TRUE(m_log.IsWindowVisible());
    EXPECT_TRUE(Checked());
    // A shown line brings the window up and puts the held lines ahead of it.
    EXPECT_EQ(Shown(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_EQ(m_log.GetPendingText(), "");
    m_log.Write("five", false);
    EXPECT_EQ(Shown(), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n") << "visible: shown at once";
}

TEST_F(CLogDlgTest, AnEmptyLineHidesItAndTheNextLineWaitsForTheViewMenu)
{
    m_log.Write("before", false);
    m_log.Write(QString(), false);
    EXPECT_FALSE(m_log.IsWindowVisible());
    EXPECT_FALSE(Checked());
    m_log.Write("held", false);
    EXPECT_EQ(Shown(), "before\r\n");
    // Toggle shows the window again and flushes what was held; a second Toggle hides it.
    m_log.Toggle();
    EXPECT_TRUE(m_log.IsWindowVisible());
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Shown(), "before\r\nheld\r\n") << "showing any way brings the held lines";
    m_log.Toggle();
    EXPECT_FALSE(m_log.IsWindowVisible());
    EXPECT_FALSE(Checked());
}

TEST_F(CLogDlgTest, TheCloseBoxHidesItAndTheFrameUnchecksTheItem)
{
    m_log.GetQWidget()->close();
    EXPECT_FALSE(m_log.IsWindowVisible());
    EXPECT_NE(m_log.GetSafeHwnd(), nullptr) << "hidden, not gone";
    // The uncheck arrives as a posted event, which only the next line delivers.
    EXPECT_TRUE(Checked()) << "the frame hears of it through its queue";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Checked());
    m_log.Write("held", false);
    m_frame.ExecuteCommand(VistrelCommand::LogWindow);
    // No application: the command has no handler and the item stays as it is.
    EXPECT_FALSE(m_log.IsWindowVisible());
    m_log.Toggle();
    EXPECT_EQ(Shown(), "held\r\n");
}

TEST_F(CLogDlgTest, TheControlFillsTheWindowLessItsMarginsAfterEveryResize)
{
    for (const QSize size : {QSize(420, 260), QSize(600, 300)}) {
        m_log.MoveWindow(100, 150, size.width(), size.height());
        QCoreApplication::sendPostedEvents();
        const QRect edit = m_log.GetDlgItem(1003)->geometry();
        // A QRect built from two points includes both. For a 420 by 260 window the control runs
        // from (5,5) to (409,234), which is 405 by 230: margins of 5 left, 10 right, 5 top and 25
        // bottom.
        EXPECT_EQ(edit, QRect(QPoint(5, 5), QPoint(size.width() - 10 - 1, size.height() - 25 - 1)));
    }
}

TEST_F(CLogDlgTest, F1AsksForTheLogTopic)
{
    std::vector<QString> topics;
    AfxSetHelpHandler([&](const QString& topic) { topics.push_back(topic); });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to the edit control, not to the dialog.
    QCoreApplication::sendEvent(m_log.GetDlgItem(1003), &f1);
    // The handler is removed before the check because it refers to this test's local list.
    AfxSetHelpHandler(nullptr);
    EXPECT_EQ(topics, std::vector<QString>({"Vistrel_help_english.chm::/main_application_window.htm#log"}));
}

// A writer on another thread never waits for the user-interface thread:
// this thread waits for the writer to end, as the close and the reconnect
// wait for the receiver, and the lines follow in order.
TEST_F(CLogDlgTest, WritersOnOtherThreadsNeverWaitForTheUserInterface)
{
    constexpr int linesPerWriter = 2000;
    // The window starts hidden, so the one shown line, number 1000, must bring it up.
    m_log.Write(QString(), false);
    std::thread writer([&] {
        for (int i = 0; i < linesPerWriter; ++i)
            m_log.Write(QString::number(i), i == linesPerWriter / 2);
    });
    // Joining before any events are sent proves the writer finished without help from this thread.
    writer.join();
    EXPECT_EQ(Shown(), "") << "nothing applied off the user-interface thread";
    // Delivering the posted writes applies every line in the order written.
    QCoreApplication::sendPostedEvents();
    QString expected;
    for (int i = 0; i < linesPerWriter; ++i)
        expected += QString::number(i) + "\r\n";
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(m_log.IsWindowVisible());
}
} // namespace
