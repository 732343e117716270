#pragma once

#include "CMVEditor.h"

class CHostReportServices;
class CMVEditorList;
struct SHostFileKind;

// An editor of the stand-in host: a device document kind it opens, with the
// kind's own extension, and the host's file report (CHostFileReport) as its
// report; "Backups" opens backup storages and has no report. Its editor
// object names a file by its device file name and the editor.
class CHostEditor : public CMVEditor
{
public:
    // The host's editors, one a row of its table, in the table's order.
    static void FillList(CMVEditorList& list, const CHostReportServices& services);
    // The extension of the editor that opens files of that kind; empty for
    // none. Two instruments' shaft files share ".shaft", their editors not.
    static CMVString ExtensionOf(const SHostFileKind& kind);

    CHostEditor(const CMVString& name, const CMVString& extension,
                const CHostReportServices& services);

    std::unique_ptr<CMVEditorObject> CreateEditorObject() const override;

private:
    const CHostReportServices& m_services;
};
