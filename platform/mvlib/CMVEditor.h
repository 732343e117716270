#pragma once

#include "CMVClassList.h"
#include "CMVString.h"

#include <memory>

class CMVEditorObject;

// One editor of the host: its name, the file extension it opens (without
// the dot), the document classes that hold its files and the report classes
// that print them (the first of each is the one used).
class CMVEditor
{
public:
    CMVEditor(const CMVString& name, const CMVString& extension);
    virtual ~CMVEditor();
    CMVEditor(const CMVEditor&) = delete;
    CMVEditor& operator=(const CMVEditor&) = delete;

    const CMVString& GetName() const;
    const CMVString& GetExtension() const;
    // True when the editor opens files of that extension, in any case.
    bool OpensExtension(const CMVString& extension) const;

    CMVClassList& GetDocumentClasses();
    const CMVClassList& GetDocumentClasses() const;
    CMVClassList& GetReportClasses();
    const CMVClassList& GetReportClasses() const;
    // The number of reports configured for the editor.
    int GetReportCount() const;

    // A new editor object for a file the editor opens; the base makes a
    // plain one.
    virtual std::unique_ptr<CMVEditorObject> CreateEditorObject() const;

private:
    CMVString m_name;
    CMVString m_extension;
    CMVClassList m_documentClasses;
    CMVClassList m_reportClasses;
};
