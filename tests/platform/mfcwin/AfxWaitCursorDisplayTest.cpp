#include "AfxWaitCursorDisplay.h"
#include "CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
Qt::CursorShape Shown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

void SaveThatThrows()
{
    CWaitCursor wait;
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    throw std::runtime_error("save failed");
}
} // namespace

// Loading the window library installed its display: in a GUI application a
// wait cursor overrides the cursor while it lives, nested ones too, and every
// way out takes it back.
TEST(AfxWaitCursorDisplay, OverridesTheCursorWhileAWaitCursorLives)
{
    ASSERT_EQ(CWaitCursor::SetDisplay(&AfxWaitCursorDisplay()), &AfxWaitCursorDisplay());
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CWaitCursor outer;
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        {
            CWaitCursor inner;
            EXPECT_EQ(Shown(), Qt::WaitCursor);
        }
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_THROW(SaveThatThrows(), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
