/*
 * Tests the report services of a CMVApp-based application. These cover creating registered classes
 * by name, listing editors for an extension, open-file formats, file filters, property sets, a
 * document's parent frame and an editor object's text. The editor lists take no app argument yet
 * reflect the app object the test builds, so each test constructs its app first. EditorApp
 * supplies an editor list, and PlainApp relies on the base defaults.
 */
#include "CFrameWnd.h"
#include "CMVApp.h"
#include "CMVClassList.h"
#include "CMVCompatibleEditorList.h"
#include "CMVDocEx.h"
#include "CMVEditorList.h"
#include "CMVEditorObject.h"
#include "CMVFileFilter.h"
#include "CMVOpenFileFormatList.h"
#include "CMVProperties.h"
#include "CView.h"

#include <gtest/gtest.h>

// A class the host registers, created by its absolute name's last part.
class CReportServicesCreated : public CObject
{
    // DECLARE_SERIAL makes the class creatable from its runtime class name, which the name lookup
    // below needs.
    DECLARE_SERIAL(CReportServicesCreated)
};
IMPLEMENT_SERIAL(CReportServicesCreated, CObject, 1)

namespace
{
class EditorApp : public CMVApp
{
public:
    CMVFileModel* GetFileModel(CDocument*) override { return nullptr; }
    CMVDocumentRegistry* GetDocumentRegistry() override { return nullptr; }
    CMVEditorList* GetEditorList() override { return &editors; }

    void AddEditor(const wchar_t* name, const wchar_t* extension, int reports)
    {
        auto editor = std::make_unique<CMVEditor>(name, extension);
        for (int i = 0; i < reports; ++i)
            editor->GetReportClasses().Add(CMVClass(L"Host.CReport"));
        editors.Add(std::move(editor));
    }

    CMVEditorList editors;
};

class PlainApp : public CMVApp
{
public:
    CMVFileModel* GetFileModel(CDocument*) override { return nullptr; }
    CMVDocumentRegistry* GetDocumentRegistry() override { return nullptr; }
};
} // namespace

TEST(ReportServicesTest, ClassListCreatesByTheNameAfterTheLastDot)
{
    // Lookup uses only the part after the last dot, so any prefix, or none, finds the class; a
    // trailing dot leaves an empty name and finds nothing.
    std::unique_ptr<CObject> created(
        CMVClassList::CreateInstance(L"Carrowby.CReportServicesCreated", false));
    EXPECT_NE(dynamic_cast<CReportServicesCreated*>(created.get()), nullptr);
    std::unique_ptr<CObject> bare(CMVClassList::CreateInstance(L"CReportServicesCreated", false));
    EXPECT_NE(bare, nullptr);
    EXPECT_EQ(CMVClassList::CreateInstance(L"Carrowby.CNoSuchClass", false), nullptr);
    EXPECT_EQ(CMVClassList::CreateInstance(L"Carrowby.", false), nullptr);
    EXPECT_EQ(CMVClass(L"A.B.CName").GetClassName(), L"CName");
    EXPECT_EQ(CMVClass(L"A.B.CName").GetClassAbsName(), L"A.B.CName");

    CMVClassList list;
    list.Add(CMVClass(L"A.CFirst"));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetClassAbsName(), L"A.CFirst");
    // GetAt returns null outside 0 to count-1 rather than failing.
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(ReportServicesTest, CompatibleEditorsKeepTheirHostIndex)
{
    EditorApp app;
    app.AddEditor(L"Shaft", L"shf", 1);
    app.AddEditor(L"Tolerance", L"tol", 0);
    app.AddEditor(L"Backups", L"SHF", 0);

    // Extensions match without regard to case. GetEditorIndex gives each match's position in the
    // app's full list, so Backups is 2, past Tolerance.
    const CMVCompatibleEditorList list(L"Shf", 0);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetName(), L"Shaft");
    EXPECT_EQ(list.GetEditorIndex(0), 0);
    EXPECT_EQ(list.GetAt(1)->GetName(), L"Backups");
    EXPECT_EQ(list.GetEditorIndex(1), 2);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetEditorIndex(2), -1);
    EXPECT_EQ(CMVCompatibleEditorList(L"xyz", 0).GetCount(), 0);
    EXPECT_EQ(app.editors.GetAt(0)->GetReportCount(), 1);
    EXPECT_EQ(app.editors.GetAt(3), nullptr);
}

TEST(ReportServicesTest, OpenFormatsAreTheEditorsExtensionsOnceEach)
{
    EditorApp app;
    app.AddEditor(L"Shaft", L"shf", 1);
    app.AddEditor(L"Backups", L"SHF", 0);
    app.AddEditor(L"Tolerance", L"tol", 0);

    // Each extension is listed once without regard to case. It keeps the first editor's spelling
    // and name, so Backups' "SHF" folds into Shaft's "shf".
    const CMVOpenFileFormatList formats(1, -1, 1);
    ASSERT_EQ(formats.GetFormats().size(), 2u);
    EXPECT_EQ(formats.GetFormats()[0].extension, L"shf");
    EXPECT_EQ(formats.GetFormats()[0].description, L"Shaft");
    EXPECT_EQ(formats.GetFormats()[1].extension, L"tol");
}

TEST(ReportServicesTest, WithoutEditorsTheListsAreEmptyAndServicesNull)
{
    PlainApp app;
    EXPECT_EQ(CMVCompatibleEditorList(L"shf", 0).GetCount(), 0);
    EXPECT_TRUE(CMVOpenFileFormatList(1, -1, 1).GetFormats().empty());
    // With nothing overridden, each base service returns its empty result: null, an empty string,
    // 0 or E_NOTIMPL.
    EXPECT_EQ(app.GetGlobalSettings(), nullptr);
    EXPECT_EQ(app.GetDocManager(), nullptr);
    EXPECT_EQ(app.GetEditorList(), nullptr);
    EXPECT_EQ(app.GetDocumentUIName(nullptr), L"");
    EXPECT_EQ(app.ShowMessage(L"text", 0), 0);
    EXPECT_EQ(app.SaveDocument(L"/tmp/x", nullptr), E_NOTIMPL);
}

TEST(ReportServicesTest, FileFilterListsItsExtensions)
{
    CMVFileFilter filter(L"Reports");
    // The form is title|patterns||, with patterns joined by ";", so a filter without extensions
    // gives "Reports|||".
    EXPECT_EQ(filter.ToString(), L"Reports|||");
    filter.AddExtension(L"shf");
    filter.AddExtension(L"tol");
    EXPECT_EQ(filter.ToString(), L"Reports|*.shf;*.tol||");
}

TEST(ReportServicesTest, PropertiesKeyTestChildKeysListsAndSets)
{
    CMVProperties settings;
    settings.SetStringProperty(L"Carrowby.CBackupStorage.settings.b.file", L"x");
    settings.SetStringProperty(L"Carrowby.CBackupStorage.settings.a", L"one;;two;");
    settings.SetStringProperty(L"Carrowby.CBackupStorage.settings.a.more", L"");
    settings.SetStringProperty(L"Carrowby.CBackupStorage.settingsX", L"");

    // Only keys set themselves count, so the "settings" prefix has children but no key. Children
    // are the next dotted segments, listed once and in name order here; "settingsX" is not one.
    EXPECT_TRUE(settings.HasKey(L"Carrowby.CBackupStorage.settings.a"));
    EXPECT_FALSE(settings.HasKey(L"Carrowby.CBackupStorage.settings"));
    EXPECT_EQ(settings.GetChildKeys(L"Carrowby.CBackupStorage.settings"),
              (std::vector<CMVString>{L"a", L"b"}));
    // Empty items are dropped, so "one;;two;" gives two entries.
    EXPECT_EQ(settings.GetListProperty(L"Carrowby.CBackupStorage.settings.a", L';'),
              (std::vector<CMVString>{L"one", L"two"}));
    EXPECT_TRUE(settings.GetListProperty(L"missing", L';').empty());

    CMVProperties link;
    // Entries split on the separator and "=", and "%5C" stays as written. An empty entry is
    // skipped, and an entry without "=" becomes a key with an empty value, written back as
    // "flag=".
    link.ReadPropertySet(L"action=file.open;class=CBackupStorage%5CNULL;;flag", L';');
    EXPECT_EQ(link.GetStringProperty(L"action", L""), L"file.open");
    EXPECT_EQ(link.GetStringProperty(L"class", L""), L"CBackupStorage%5CNULL");
    EXPECT_TRUE(link.HasKey(L"flag"));
    EXPECT_EQ(link.WritePropertySet(L';'), L"action=file.open;class=CBackupStorage%5CNULL;flag=");
}

TEST(ReportServicesTest, DocumentsParentFrameIsItsViewsOrTheMainWindow)
{
    PlainApp app;
    CFrameWnd mainFrame;
    CFrameWnd viewFrame;
    CMVDocEx document;
    // The document is on the stack, so it must not delete itself when its views go.
    document.m_bAutoDelete = FALSE;
    EXPECT_EQ(document.GetParentFrame(), nullptr);
    app.m_pMainWnd = &mainFrame;
    // Without a view the main window is the parent frame, null until m_pMainWnd is set. Once the
    // document's view is active in a frame, that frame wins.
    EXPECT_EQ(document.GetParentFrame(), &mainFrame);
    CView view;
    document.AddView(&view);
    viewFrame.SetActiveView(&view);
    EXPECT_EQ(document.GetParentFrame(), &viewFrame);
}

TEST(ReportServicesTest, EditorObjectShowsThePath)
{
    CMVEditor editor(L"Shaft", L"shf");
    // The default editor object shows the path unchanged.
    EXPECT_EQ(editor.CreateEditorObject()->GetDisplayText(L"/a/b.shf", nullptr), L"/a/b.shf");
}
