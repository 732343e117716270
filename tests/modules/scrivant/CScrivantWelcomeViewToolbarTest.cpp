/*
 * Tests the module's toolbar extension, created by name. It checks the extension's return codes,
 * its merge of menu items and accelerators into a host menu, and how it creates, loads, fills and
 * docks a toolbar control on the recording frame. The toolbar control's calls are appended to the
 * host's call list, and a chosen step can be made to fail. The extension's diagnostic trace is
 * captured without its time stamp. Init with the host frame has to come before the toolbar events,
 * which otherwise record nothing.
 */
#include "AFX_MODULE_STATE.h"
#include "CMVUIExtension.h"
#include "CMenu.h"
#include "CSwitchRegistry.h"
#include "CToolbarCtl.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "RecordingHost.h"
#include "ScrivantCommandIds.h"
#include "ScrivantModule.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace ScrivantCommand;

std::string Text(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

// The menu as lines: popups by title with their items indented, separators
// as "-".
std::string MenuListing(const CMenu& menu, const std::string& indent = "")
{
    std::string listing;
    // Walks items by position and recurses into popups with two more spaces of indent; an item
    // whose id is 0 is listed as a separator.
    for (int position = 0; position < int(menu.GetMenuItemCount()); ++position)
    {
        CString text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        if (const CMenu* popup = menu.GetSubMenu(position))
            listing += indent + Text(text) + "\n" + MenuListing(*popup, indent + "  ");
        else if (menu.GetMenuItemID(position) == 0)
            listing += indent + "-\n";
        else
            listing += indent + std::to_string(menu.GetMenuItemID(position)) + "\n";
    }
    return listing;
}

std::string ButtonListing(const CToolbarCtl& control)
{
    std::string listing;
    // A button with command 0 is a separator; any other is listed as command, image index and
    // tooltip id, with -1 where it has no tooltip.
    for (const CToolbarCtl::Button& button : control.GetButtons())
        listing += button.command == 0 ? "-\n"
                                       : std::to_string(button.command) + " " +
                                             std::to_string(button.image) + " " +
                                             std::to_string(button.tooltip) + "\n";
    return listing;
}

// The report module's toolbar extension, created by name from the loaded
// module, on the recording host's frame; the toolbar control's calls go to
// the host's lines, the extension's trace (errors) to `trace`.
class CScrivantWelcomeViewToolbarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded());
        extension = CreateByName<CMVUIExtension>("CScrivantWelcomeViewToolbar");
        ASSERT_NE(extension, nullptr);
        // The runtime class carries the same name the extension was created by.
        EXPECT_STREQ(extension->GetRuntimeClass()->m_lpszClassName, "CScrivantWelcomeViewToolbar");
        // No step fails unless a test sets one.
        CToolbarCtl::SetFailing(std::nullopt);
        CToolbarCtl::SetRecorder([this](const std::wstring& line) { host.Record(Text(line)); });
        Diagnostics::CSwitchRegistry::Clear();
        // Level 1 for the extension's switch lets its error messages reach the writer below.
        Diagnostics::CSwitchRegistry::SetLevel(L"CScrivantWelcomeViewToolbar", 1);
        Diagnostics::GetDiagTrace().SetWriter([this](const std::wstring& text) {
            // Without the time stamp, which changes.
            const QString line = QString::fromStdWString(text);
            // Keeps the text after the first ": ", e.g. "Error: CScrivantWelcomeViewToolbar:
            // Failed to create toolbar\n".
            trace.push_back(line.mid(line.indexOf(QStringLiteral(": ")) + 2).toStdString());
        });
        // Null at the start, so a test can set its own handle and check that the extension puts it
        // back.
        AfxSetResourceHandle(nullptr);
    }
    void TearDown() override
    {
        // The extension goes first, while the recorder and the trace writer are still set.
        extension.reset();
        CToolbarCtl::SetRecorder(nullptr);
        CToolbarCtl::SetFailing(std::nullopt);
        Diagnostics::GetDiagTrace().SetWriter(nullptr);
        Diagnostics::CSwitchRegistry::Clear();
    }

    CToolbarCtl* Control() const
    {
        const std::vector<CWnd*> bars = host.frame.GetControlBars();
        // The frame's first control bar as a toolbar control; nullptr when the frame has none or
        // it is another kind.
        return bars.empty() ? nullptr : dynamic_cast<CToolbarCtl*>(bars.front());
    }

    ScrivantModule module;
    RecordingHost host;
    std::unique_ptr<CMVUIExtension> extension;
    Calls trace;
};

// The calls of one rebuild, which also make up the middle of the create sequence.
const Calls rebuildCalls = {
    "GetUIService frame=1",
    "SetWindowText Report",
    "AddButton 33962 0 9228",
    "AddButton 33961 3 9222",
    "AddSeparator",
    "AddButton 33963 2 -1",
    "AddButton 33964 1 -1",
    "AddSeparator",
    "AddButton 33407 4 -1",
};
} // namespace

TEST_F(CScrivantWelcomeViewToolbarTest, OperationTable)
{
    // Each operation's return code on a frame with no toolbar; SetFlag rejects only 0, and none of
    // these calls touch the host.
    EXPECT_EQ(extension->Init(&host.frame, 0), 0);
    EXPECT_EQ(extension->Release(), 0);
    EXPECT_EQ(extension->OnEvent(1), 1);
    EXPECT_EQ(extension->OnEvent(ToolbarRebuild), 0);
    EXPECT_EQ(extension->SetFlag(1), 1);
    EXPECT_EQ(extension->SetFlag(7), 1);
    EXPECT_EQ(extension->SetFlag(0), E_INVALIDARG);
    EXPECT_EQ(extension->Activate(), 0);
    EXPECT_EQ(extension->CanClose(), 1);
    EXPECT_EQ(host.calls, Calls{});
}

TEST_F(CScrivantWelcomeViewToolbarTest, EventsWithoutFrameDoNothing)
{
    // Without Init there is no frame: create and rebuild answer 0, and neither records a call or
    // adds a bar.
    EXPECT_EQ(extension->OnEvent(ToolbarCreate), 0);
    EXPECT_EQ(extension->OnEvent(ToolbarRebuild), 0);
    EXPECT_EQ(extension->OnEvent(33407), 1);
    EXPECT_EQ(host.calls, Calls{});
    EXPECT_TRUE(host.frame.GetControlBars().empty());
}

TEST_F(CScrivantWelcomeViewToolbarTest, MergesTheModuleMenuAndAccelerators)
{
    CMenu file;
    file.AppendMenu(MF_STRING, 57601, L"Open");
    file.AppendMenu(MF_STRING, 57665, L"Exit");
    CMenu other;
    other.AppendMenu(MF_STRING, 57634, L"Copy");
    CMenu menu;
    menu.AppendMenu(MF_POPUP, file, L"File");
    menu.AppendMenu(MF_POPUP, other, L"Edit");
    menu.AppendMenu(MF_POPUP, other, L"View");
    menu.AppendMenu(MF_POPUP, other, L"Help");
    // The menu has File, Edit, View and Help popups before the merge.
    extension->Init(&host.frame, 0);

    EXPECT_EQ(extension->MergeMenu(&menu), 0);

    // The module's items go to the end of File, with a separator before the print pair, and Edit
    // no longer appears.
    EXPECT_EQ(MenuListing(menu), "File\n"
                                 "  57601\n"
                                 "  57665\n"
                                 "  33962\n"
                                 "  33961\n"
                                 "  -\n"
                                 "  33963\n"
                                 "  33964\n"
                                 "View\n"
                                 "  57634\n"
                                 "Help\n"
                                 "  57634\n");
    std::string accelerators;
    for (const CFrameWnd::Accelerator& accelerator : host.frame.GetAccelTable())
        accelerators += Text(accelerator.key) + " " + std::to_string(accelerator.command) + "\n";
    // Two accelerators are added, for the open and print commands.
    EXPECT_EQ(accelerators, "Ctrl+O 33962\nCtrl+P 33963\n");
}

TEST_F(CScrivantWelcomeViewToolbarTest, CreatesLoadsFillsAndDocksTheToolbar)
{
    extension->Init(&host.frame, 0);
    int previous = 0;
    // A handle of the test's own, which has to be current again after the event.
    AfxSetResourceHandle(&previous);

    EXPECT_EQ(extension->OnEvent(ToolbarCreate), 0);

    // Creation asks the UI service for the frame, creates and loads the control, runs a rebuild,
    // then enables docking and docks the bar.
    Calls expected = {"GetUIService frame=1", "UIService Update 1 \"\"", "Create 59399",
                      "Load 9215 5 16x16 9200", "SetWindowText Report"};
    expected.insert(expected.end(), rebuildCalls.begin(), rebuildCalls.end());
    expected.insert(expected.end(), {"frame EnableDocking f000", "frame DockControlBar 0 none"});
    EXPECT_EQ(host.calls, expected);
    ASSERT_NE(Control(), nullptr);
    EXPECT_EQ(ButtonListing(*Control()), "33962 0 9228\n"
                                         "33961 3 9222\n"
                                         "-\n"
                                         "33963 2 -1\n"
                                         "33964 1 -1\n"
                                         "-\n"
                                         "33407 4 -1\n");
    EXPECT_EQ(Control()->GetDlgCtrlID(), ScrivantCommand::Toolbar);
    EXPECT_EQ(host.frame.GetDockedBars(), std::vector<CWnd*>{Control()});
    // The sides recorded as "f000" in the call list.
    EXPECT_EQ(host.frame.GetDockingSides(), 0xF000u);
    EXPECT_EQ(AfxGetResourceHandle(), &previous);
    EXPECT_EQ(trace, Calls{});
}

TEST_F(CScrivantWelcomeViewToolbarTest, RebuildAddsTheButtonsToTheFramesToolbar)
{
    extension->Init(&host.frame, 0);
    extension->OnEvent(ToolbarCreate);
    host.calls.clear();

    EXPECT_EQ(extension->OnEvent(ToolbarRebuild), 0);

    EXPECT_EQ(host.calls, rebuildCalls);
}

// A toolbar that fails to create or load is unregistered and deleted: the
// frame stays without a toolbar, a later rebuild calls nothing, and the
// previous resources are current again.
TEST_F(CScrivantWelcomeViewToolbarTest, FailedToolbarLeavesTheFrameWithout)
{
    // Failure at the create step or the load step; in both, the control's destructor follows the
    // failing step at once.
    const struct
    {
        const char* name;
        CToolbarCtl::EStep step;
        Calls calls;
    } cases[] = {
        {"create", CToolbarCtl::EStep::Create,
         {"GetUIService frame=1", "UIService Update 1 \"\"", "Create 59399", "~CToolbarCtl"}},
        {"load", CToolbarCtl::EStep::Load,
         {"GetUIService frame=1", "UIService Update 1 \"\"", "Create 59399",
          "Load 9215 5 16x16 9200", "~CToolbarCtl"}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Clears through Current(), the app object that the classes record to.
        RecordingHost::Current().calls.clear();
        trace.clear();
        // Init again for each row, so a row does not depend on the previous row's state.
        extension->Init(&host.frame, 0);
        int previous = 0;
        AfxSetResourceHandle(&previous);
        CToolbarCtl::SetFailing(row.step);

        EXPECT_EQ(extension->OnEvent(ToolbarCreate), 0);

        EXPECT_EQ(host.calls, row.calls);
        EXPECT_EQ(trace, Calls{"Error: CScrivantWelcomeViewToolbar: Failed to create toolbar\n"});
        EXPECT_TRUE(host.frame.GetControlBars().empty());
        EXPECT_TRUE(host.frame.GetDockedBars().empty());
        EXPECT_EQ(AfxGetResourceHandle(), &previous);
        host.calls.clear();
        CToolbarCtl::SetFailing(std::nullopt);
        // Once creation has failed, a rebuild has no control and records nothing.
        EXPECT_EQ(extension->OnEvent(ToolbarRebuild), 0);
        EXPECT_EQ(host.calls, Calls{});
    }
}

TEST_F(CScrivantWelcomeViewToolbarTest, ModuleLockedWhileTheExtensionLives)
{
    // The extension holds the module until it is deleted.
    EXPECT_FALSE(module.CanUnloadNow());
    extension.reset();
    EXPECT_TRUE(module.CanUnloadNow());
}
