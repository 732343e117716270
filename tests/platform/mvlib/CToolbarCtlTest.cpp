/*
 * Tests the recording toolbar control. Each call on CToolbarCtl is reported as a line to a static
 * recorder, and its result is kept in the object. A static failing step makes calls of that kind
 * fail. Both settings are process-wide, so the fixture resets them before each test and again
 * afterwards, where the recorder converts wide lines to narrow strings.
 */
#include "AFX_MODULE_STATE.h"
#include "CToolbarCtl.h"

#include <QString>

#include <gtest/gtest.h>

namespace
{
class CToolbarCtlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CToolbarCtl::SetFailing(std::nullopt);
        CToolbarCtl::SetRecorder(
            [this](const std::wstring& line) { lines.push_back(QString::fromStdWString(line).toStdString()); });
    }
    void TearDown() override
    {
        CToolbarCtl::SetRecorder(nullptr);
        CToolbarCtl::SetFailing(std::nullopt);
    }
    std::vector<std::string> lines;
};
} // namespace

TEST_F(CToolbarCtlTest, RecordsEachCallAndKeepsTheButtons)
{
    CWnd parent;
    {
        CToolbarCtl control;
        EXPECT_TRUE(control.Create(&parent, RECT{}, 59399));
        control.SetWindowText(L"Report");
        EXPECT_TRUE(control.AddButton(7, 2, -1));
        EXPECT_TRUE(control.AddSeparator());
        EXPECT_TRUE(control.IsCreated());
        EXPECT_EQ(control.GetParent(), &parent);
        EXPECT_EQ(control.GetDlgCtrlID(), 59399u);
        EXPECT_EQ(control.GetWindowText(), L"Report");
        ASSERT_EQ(control.GetButtons().size(), 2u);
        EXPECT_EQ(control.GetButtons()[0].command, 7u);
        // A separator is kept as a button with command 0.
        EXPECT_EQ(control.GetButtons()[1].command, 0u);
    }
    // The destructor is reported too, which is why the control lives in an inner scope and the
    // lines are checked after it.
    EXPECT_EQ(lines, (std::vector<std::string>{"Create 59399", "SetWindowText Report",
                                               "AddButton 7 2 -1", "AddSeparator", "~CToolbarCtl"}));
}

// Bitmaps come from the current resources only: without them, or before the
// control exists, loading fails.
TEST_F(CToolbarCtlTest, LoadNeedsTheControlAndBothBitmaps)
{
    // With no resource handle no bitmap can be found, so Load fails both before and after Create.
    AfxSetResourceHandle(nullptr);
    CWnd parent;
    CToolbarCtl control;
    EXPECT_FALSE(control.Load(9215, 5, SIZE{16, 16}, 9200));
    control.Create(&parent, RECT{}, 1);
    EXPECT_FALSE(control.Load(9215, 5, SIZE{16, 16}, 9200));
}

TEST_F(CToolbarCtlTest, EachKindOfCallCanBeToldToFail)
{
    CWnd parent;
    CToolbarCtl control;
    CToolbarCtl::SetFailing(CToolbarCtl::EStep::Create);
    EXPECT_FALSE(control.Create(&parent, RECT{}, 1));
    EXPECT_FALSE(control.IsCreated());
    CToolbarCtl::SetFailing(CToolbarCtl::EStep::SetWindowText);
    control.SetWindowText(L"lost");
    // The failed SetWindowText stores nothing, and the failed adds below leave the button list
    // empty.
    EXPECT_EQ(control.GetWindowText(), L"");
    CToolbarCtl::SetFailing(CToolbarCtl::EStep::AddButton);
    EXPECT_FALSE(control.AddButton(1, 0, -1));
    CToolbarCtl::SetFailing(CToolbarCtl::EStep::AddSeparator);
    EXPECT_FALSE(control.AddSeparator());
    EXPECT_TRUE(control.GetButtons().empty());
}
