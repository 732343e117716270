/*
 * Drives the Scrivant document through ScrivantHostFixture, whose host records each call it
 * receives as a text line in host.calls and each trace message in trace. Each test arranges host
 * settings or answers, creates the document, sends it a command or lifecycle call, and compares
 * the exact call sequence. The order of the document's steps is therefore part of what is checked.
 * The tests cover opening a file through an editor that has a report, print and preview, backup,
 * saving, closing and the precision keys copied on open.
 */
#include "CPrecisionKeys.h"
#include "ScrivantCommandIds.h"
#include "ScrivantHostFixture.h"

#include <QStringList>

namespace
{
using namespace ScrivantCommand;

// The calls of opening "/data/a.shf" in the Shaft editor as the first inner
// document.
const Calls openShaft = {"CreateEditorObject Shaft",
                         "AddDocument inner1",
                         "AttachDocument inner1 object (Shaft) 1",
                         "GetDocumentIndex report",
                         "SetDocumentIndex inner1 7",
                         "OpenDocumentFile /data/a.shf inner1 0"};

// Takes the first list by value and appends the second, so nested calls build one sequence without
// changing either constant.
Calls Joined(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class CScrivantDocTest : public ScrivantHostFixture
{
};
} // namespace

TEST_F(CScrivantDocTest, NewDocumentWithoutFileOpensNothingAndAnswersTrue)
{
    CreateDocument();
    ASSERT_TRUE(document->OnNewDocument());
    // Init is the only step before the registry line, whose path after "report " is empty since no
    // file was given.
    EXPECT_EQ(host.calls, (Calls{"extension Init frame=1 0", "registry new report "}));
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(IsEnabled(FilePrint));
    EXPECT_FALSE(IsEnabled(FilePrintPreview));
    EXPECT_TRUE(IsEnabled(FileOpen));
    EXPECT_TRUE(IsEnabled(FileBackup));
}

// Setting f names a file to open at once. Its editor is created and attached between the
// extension's Init and the registry line, and the report that editor offers enables print and
// preview.
TEST_F(CScrivantDocTest, NewDocumentOpensTheFileOfSettingF)
{
    host.settings.SetStringProperty(L"f", L"/data/a.shf");
    CreateDocument();
    ASSERT_TRUE(document->OnNewDocument());
    EXPECT_EQ(host.calls,
              Joined(Joined({"extension Init frame=1 0"}, openShaft), {"registry new report "}));
    EXPECT_EQ(trace, (Calls{"Info: CScrivantDoc: The editor \"Shaft\" has a report configured\n"}));
    EXPECT_TRUE(IsEnabled(FilePrint));
    EXPECT_TRUE(IsEnabled(FilePrintPreview));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CScrivantDocTest, OpenCopiesThePrecisionKeysThatExist)
{
    // Only three Shaft keys exist, so only three are copied under Scrivant. The expectation
    // follows the order GetKeys yields, not the order of setting.
    host.settings.SetStringProperty(L"mv.opt.precision.Shaft.length.0.small", L"3");
    host.settings.SetStringProperty(L"mv.opt.precision.Shaft.angle.1.lowprec", L"-4");
    host.settings.SetStringProperty(L"mv.opt.precision.Shaft.thermalconst", L"x");
    NewDocument(L"/data/a.shf");
    QStringList copied;
    for (const std::wstring& key : host.settings.GetKeys())
        if (QString::fromStdWString(key).startsWith(QStringLiteral("mv.opt.precision.Scrivant.")))
            copied << QString::fromStdWString(key + L"=" + host.settings.GetStringProperty(key, L""));
    // A value that is no number is copied as the default, 2.
    EXPECT_EQ(copied.join(QLatin1Char('\n')).toStdString(),
              "mv.opt.precision.Scrivant.angle.1.lowprec=-4\n"
              "mv.opt.precision.Scrivant.length.0.small=3\n"
              "mv.opt.precision.Scrivant.thermalconst=2");
}

// The order is pinned exactly: length.0 puts small before large, while length.1 and both angle
// rows put large first.
TEST_F(CScrivantDocTest, PrecisionKeysAreTheTwentyOneRows)
{
    QStringList keys;
    for (const CMVString& key : CPrecisionKeys::For(L"N"))
        keys << QString::fromStdWString(key);
    EXPECT_EQ(keys.join(QLatin1Char('\n')).toStdString(),
              "mv.opt.precision.N.length.0.small\n"
              "mv.opt.precision.N.length.0.large\n"
              "mv.opt.precision.N.length.0.highprec\n"
              "mv.opt.precision.N.length.0.lowprec\n"
              "mv.opt.precision.N.length.1.large\n"
              "mv.opt.precision.N.length.1.small\n"
              "mv.opt.precision.N.length.1.highprec\n"
              "mv.opt.precision.N.length.1.lowprec\n"
              "mv.opt.precision.N.temperature.0\n"
              "mv.opt.precision.N.temperature.1\n"
              "mv.opt.precision.N.angle.0.large\n"
              "mv.opt.precision.N.angle.0.small\n"
              "mv.opt.precision.N.angle.0.highprec\n"
              "mv.opt.precision.N.angle.0.lowprec\n"
              "mv.opt.precision.N.angle.1.large\n"
              "mv.opt.precision.N.angle.1.small\n"
              "mv.opt.precision.N.angle.1.highprec\n"
              "mv.opt.precision.N.angle.1.lowprec\n"
              "mv.opt.precision.N.velocity.0\n"
              "mv.opt.precision.N.velocity.1\n"
              "mv.opt.precision.N.thermalconst");
}

// Editors of one extension: without report, with a class the host cannot
// create, with a report. Only the last one takes the file, and the one in
// between leaves no editor object behind.
TEST_F(CScrivantDocTest, WalkSkipsEditorsWithoutReportOrCreatableClass)
{
    // Plain has no report and leaves no trace, and Broken's document class cannot be created. Bore
    // registers "BOR" yet takes "c.bor", so extensions match regardless of case here.
    host.AddEditor(L"Plain", L"bor", L"Host.CHostTestDocument", {});
    host.AddEditor(L"Broken", L"bor", L"Host.CNoSuchDocument", {L"Host.CHostTestReport"});
    host.AddEditor(L"Bore", L"BOR", L"Host.CHostTestDocument", {L"Host.CHostTestReport"});
    NewDocument(L"/data/b.bor");
    // Clearing calls and trace after the first open leaves only what the second OnNewDocument
    // does, where inner1 is closed before inner2 is made.
    host.calls.clear();
    trace.clear();
    host.settings.SetStringProperty(L"f", L"/data/c.bor");

    ASSERT_TRUE(document->OnNewDocument());

    EXPECT_EQ(trace,
              (Calls{"Info: CScrivantDoc: The editor \"Broken\" has a report configured\n",
                     "Error: CScrivantDoc: Failed to create instance of document of class "
                     "\"Host.CNoSuchDocument\"\n",
                     "Info: CScrivantDoc: The editor \"Bore\" has a report configured\n"}));
    EXPECT_EQ(host.calls, (Calls{"AttachDocument inner1 none 0", "close inner1", "delete inner1",
                                 "CreateEditorObject Bore", "AddDocument inner2",
                                 "AttachDocument inner2 object (Bore) 1", "GetDocumentIndex report",
                                 "SetDocumentIndex inner2 7", "OpenDocumentFile /data/c.bor inner2 0",
                                 "registry new report "}));
    EXPECT_TRUE(IsEnabled(FilePrint));
}

TEST_F(CScrivantDocTest, NoEditorWithReportLeavesTheDocumentEmpty)
{
    // No call at all reaches the host, and print and preview stay off.
    NewDocument(L"/data/a.tol");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(IsEnabled(FilePrint));
    EXPECT_FALSE(IsEnabled(FilePrintPreview));
}

// shows says whether print stays enabled and the path is kept; afterOpen is what follows the six
// calls of opening the Shaft file.
struct OpenResultCase
{
    const char* name;
    HRESULT result;
    bool shows;
    Calls afterOpen;
};

class OpenResultTest : public ScrivantHostFixture,
                       public testing::WithParamInterface<OpenResultCase>
{
};

// Any answer of the host but 0 empties the document, so that print and
// preview never run on a file that did not open; a failure says so.
TEST_P(OpenResultTest, OnlyAnOpenedFileStays)
{
    // The result is set before the document is made, and the dialog returns a.shf. The expected
    // filter line lists *.shf alone.
    host.openResult = GetParam().result;
    NewDocument(nullptr);
    host.dialogPath = L"/data/a.shf";
    document->OnCmdMsg(FileOpen, nullptr);
    EXPECT_EQ(host.calls,
              Joined(Joined({"OpenFileDialog frame=1 name= 0 80000000 1 "
                             "Measurement files with a report|*.shf||"},
                            openShaft),
                     GetParam().afterOpen));
    EXPECT_EQ(IsEnabled(FilePrint), GetParam().shows);
    EXPECT_EQ(document->GetPathName(), GetParam().shows ? L"/data/a.shf" : L"");
}

// A result of 1 (S_FALSE) counts as success for SUCCEEDED yet still empties the document. Only
// E_FAIL adds the message line before the inner document is closed.
INSTANTIATE_TEST_SUITE_P(
    Results, OpenResultTest,
    testing::Values(
        OpenResultCase{"Opened", 0, true, {"AfterFileDialog /data/a.shf"}},
        OpenResultCase{"GaveUp",
                       1,
                       false,
                       {"AttachDocument inner1 none 0", "close inner1", "delete inner1",
                        "AfterFileDialog /data/a.shf"}},
        OpenResultCase{"Failed",
                       E_FAIL,
                       false,
                       {"message The file \"/data/a.shf\" could not be opened for its report.",
                        "AttachDocument inner1 none 0", "close inner1", "delete inner1",
                        "AfterFileDialog /data/a.shf"}}),
    [](const testing::TestParamInfo<OpenResultCase>& info) { return info.param.name; });

TEST_F(CScrivantDocTest, OpenCommandPreviewsWhatOpened)
{
    NewDocument(nullptr);
    host.dialogPath = L"/data/a.shf";
    document->OnCmdMsg(FileOpen, nullptr);
    host.calls.clear();
    // Opening posts exactly one message. Pumping it runs the preview, with the report attached
    // before the frame call and detached after it.
    EXPECT_EQ(CWnd::PumpPostedMessages(), 1);
    EXPECT_EQ(host.calls, (Calls{"AttachDocument report object (Shaft) 1", "frame PrintPreview 0 -1",
                                 "AttachDocument report none 0"}));
}

// A file no editor with a report can take leaves the report shown so far.
TEST_F(CScrivantDocTest, FailedOpenCommandKeepsTheShownReport)
{
    host.AddEditor(L"Broken", L"bor", L"Host.CNoSuchDocument", {L"Host.CHostTestReport"});
    NewDocument(L"/data/a.shf");
    host.dialogPath = L"/data/b.bor";
    // The filter now names *.bor too, because Broken offers a report. With afterDialogResult FALSE
    // the open fails, nothing is posted, and the earlier Shaft report stays printable.
    host.afterDialogResult = FALSE;
    document->OnCmdMsg(FileOpen, nullptr);
    EXPECT_EQ(host.calls, (Calls{"OpenFileDialog frame=1 name= 0 80000000 1 "
                                 "Measurement files with a report|*.shf;*.bor||",
                                 "AfterFileDialog /data/b.bor"}));
    EXPECT_EQ(trace.back(),
              "Error: CScrivantDoc: Failed to open the file \"/data/b.bor\" for preview.\n");
    EXPECT_TRUE(IsEnabled(FilePrint));
    EXPECT_EQ(CWnd::PumpPostedMessages(), 0);
}

TEST_F(CScrivantDocTest, OpenCommandWithoutChoiceOrFileModelDoesNothing)
{
    NewDocument(nullptr);
    // With no dialog path set, the dialog call is the only one.
    document->OnCmdMsg(FileOpen, nullptr);
    EXPECT_EQ(host.calls.size(), 1u);
    document.reset();

    // Without a file model the open command is disabled and sends nothing, even with a path
    // waiting in the dialog.
    host.hasFileModel = false;
    NewDocument(nullptr);
    host.dialogPath = L"/data/a.shf";
    EXPECT_FALSE(IsEnabled(FileOpen));
    document->OnCmdMsg(FileOpen, nullptr);
    EXPECT_TRUE(host.calls.empty());
}

struct PrintCase
{
    const char* name;
    UINT command;
    const char* frameLine;
};

class PrintTest : public ScrivantHostFixture, public testing::WithParamInterface<PrintCase>
{
};

// The command reaches the document through the frame's route.
TEST_P(PrintTest, AttachesRunsTheFrameAndDetaches)
{
    NewDocument(L"/data/a.shf");
    // Sent through the frame instead of OnCmdMsg, so the routing from frame to document is part of
    // the test.
    host.frame.SendMessage(WM_COMMAND, GetParam().command);
    EXPECT_EQ(host.calls, (Calls{"AttachDocument report object (Shaft) 1", GetParam().frameLine,
                                 "AttachDocument report none 0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PrintTest,
    testing::Values(PrintCase{"Print", FilePrint, "frame Print 0 -1"},
                    PrintCase{"Preview", FilePrintPreview, "frame PrintPreview 0 -1"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

TEST_F(CScrivantDocTest, BackupRunsTheExtensionsCommand)
{
    NewDocument(nullptr);
    document->OnCmdMsg(FileBackup, nullptr);
    // The backup event number is passed on unchanged. A success writes no trace; a failing answer
    // writes one warning.
    EXPECT_EQ(host.calls, (Calls{"extension OnEvent 33955"}));
    EXPECT_TRUE(trace.empty());

    host.backupResult = E_FAIL;
    document->OnCmdMsg(FileBackup, nullptr);
    EXPECT_EQ(trace, (Calls{"Warning: CScrivantDoc: The storage backup extension command failed.\n"}));
}

TEST_F(CScrivantDocTest, WithoutBackupExtensionBackupIsDisabled)
{
    host.hasBackupExtension = false;
    NewDocument(nullptr);
    EXPECT_FALSE(IsEnabled(FileBackup));
    // The command is disabled and, sent anyway, reaches nothing.
    document->OnCmdMsg(FileBackup, nullptr);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(CScrivantDocTest, SaveTellsTheFileModelOnlyOfANewPath)
{
    NewDocument(nullptr);
    document->SetPathName(L"/data/report.svt");
    document->SetModifiedFlag(TRUE);
    // "/data/./report.svt" names the current path, so OnPathChanged is skipped; the registry still
    // gets the path exactly as given.
    EXPECT_TRUE(document->OnSaveDocument(L"/data/./report.svt"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(host.calls, (Calls{"SaveDocument /data/./report.svt report",
                                 "registry saved report /data/./report.svt"}));
    EXPECT_EQ(trace,
              (Calls{"Info: CScrivantDoc: File \"/data/./report.svt\" saved succesfully.\n"}));
    host.calls.clear();

    // A different path calls OnPathChanged with the old path, between the save and the registry
    // line.
    EXPECT_TRUE(document->OnSaveDocument(L"/data/other.svt"));
    EXPECT_EQ(host.calls, (Calls{"SaveDocument /data/other.svt report",
                                 "OnPathChanged /data/report.svt",
                                 "registry saved report /data/other.svt"}));
}

TEST_F(CScrivantDocTest, FailedSaveKeepsTheModifiedFlag)
{
    NewDocument(nullptr);
    document->SetModifiedFlag(TRUE);
    host.saveResult = E_FAIL;
    // A failed save returns false, keeps the modified flag and never reaches the registry.
    EXPECT_FALSE(document->OnSaveDocument(L"/data/report.svt"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(host.calls, (Calls{"SaveDocument /data/report.svt report"}));
}

TEST_F(CScrivantDocTest, CloseTellsTheRegistryAndEmpties)
{
    NewDocument(L"/data/a.shf");
    EXPECT_EQ(module.CanUnloadNow(), FALSE);
    document->SetPathName(L"/data/report.svt");
    // The unique_ptr lets go first because closing ends the document's life, as in MFC, so a later
    // reset would free it twice. The registry hears of the close before the inner document, file
    // model and extension are released, and only then does the module unlock.
    document.release()->OnCloseDocument();
    EXPECT_EQ(host.calls, (Calls{"registry closed report /data/report.svt",
                                 "AttachDocument inner1 none 0", "close inner1", "delete inner1",
                                 "delete file model", "extension Release", "delete extension"}));
    EXPECT_EQ(module.CanUnloadNow(), TRUE);
}

// A document deleted without being closed takes its inner document and
// editor object along.
TEST_F(CScrivantDocTest, DeletedDocumentClosesItsInnerDocument)
{
    NewDocument(L"/data/a.shf");
    // Deletion runs the same teardown as closing but tells the registry nothing.
    document.reset();
    EXPECT_EQ(host.calls, (Calls{"AttachDocument inner1 none 0", "close inner1", "delete inner1",
                                 "delete file model", "extension Release", "delete extension"}));
    EXPECT_EQ(module.CanUnloadNow(), TRUE);
}
