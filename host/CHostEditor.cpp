/*
 * Builds the host's editor list from one static table of device document kinds, and maps a file
 * kind back to its editor's extension through the same table. FillList makes one CHostEditor per
 * row and registers the row's document class on it. Rows with hasReport also get the shared report
 * class. Each editor's objects name files through the report services.
 */
#include "CHostEditor.h"

#include "CHostReportServices.h"
#include "CMVEditorList.h"
#include "CMVEditorObject.h"
#include "SHostFileKind.h"

namespace
{
struct SEditorRow
{
    const wchar_t* name;
    const wchar_t* extension; // its samples', unless another kind has it: no two rows alike
    const wchar_t* documentClass;
    bool hasReport;
};

// One row a device document kind the host opens.
const SEditorRow editorRows[] = {
    {L"Tolvane shaft", L"shaft", L"Carrowby.CTolvaneShaftDoc", true},
    {L"Tolvane tolerance", L"tolerance", L"Carrowby.CTolvaneToleranceDoc", true},
    {L"Tolvane bore", L"bore", L"Carrowby.CTolvaneHollinDoc", true},
    {L"Caldrix shaft", L"cshaft", L"Carrowby.CCaldrixShaftDoc", true},
    {L"Brevik flatness", L"flatness", L"Carrowby.COstrelBrevikFlatnessDoc", true},
    {L"Brevik straightness", L"straightness", L"Carrowby.COstrelBrevikStraightnessDoc", true},
    {L"Backups", L"backup", L"Carrowby.CBackupStorage", false},
};

const wchar_t reportClass[] = L"Carrowby.CHostFileReport";
const wchar_t classNamespace[] = L"Carrowby.";

class CHostEditorObject : public CMVEditorObject
{
public:
    // The services are held by reference and must outlive every editor object made from them.
    CHostEditorObject(const CMVString& editor, const CHostReportServices& services)
        : m_editor(editor), m_services(services)
    {
    }

    // The device file name, never the local copy's, and the editor.
    CMVString GetDisplayText(const CMVString& path, CFrameWnd* frame) override
    {
        return m_services.GetDeviceFileName(path) + L" (" + m_editor + L")";
    }

private:
    CMVString m_editor;
    const CHostReportServices& m_services;
};
} // namespace

void CHostEditor::FillList(CMVEditorList& list, const CHostReportServices& services)
{
    for (const SEditorRow& row : editorRows)
    {
        // Editors enter the list in table order.
        auto editor = std::make_unique<CHostEditor>(row.name, row.extension, services);
        editor->GetDocumentClasses().Add(CMVClass(row.documentClass));
        if (row.hasReport)
            editor->GetReportClasses().Add(CMVClass(reportClass));
        list.Add(std::move(editor));
    }
}

CMVString CHostEditor::ExtensionOf(const SHostFileKind& kind)
{
    // The kind's short class name is prefixed with classNamespace so that it compares with the
    // table's fully qualified documentClass. The first matching row wins.
    const CMVString documentClass =
        classNamespace + QString::fromLatin1(kind.deviceDocument).toStdWString();
    for (const SEditorRow& row : editorRows)
    {
        if (documentClass == row.documentClass)
            return row.extension;
    }
    return {};
}

CHostEditor::CHostEditor(const CMVString& name, const CMVString& extension,
                         const CHostReportServices& services)
    : CMVEditor(name, extension), m_services(services)
{
}

std::unique_ptr<CMVEditorObject> CHostEditor::CreateEditorObject() const
{
    // The editor's own name becomes the text shown in brackets after the device file name.
    return std::make_unique<CHostEditorObject>(GetName(), m_services);
}
