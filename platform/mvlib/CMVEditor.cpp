/*
 * Holds one editor's name, extension and its two class lists, matches extensions without regard to
 * case, and makes a plain editor object for each opened file. The lists are filled through the
 * non-const accessors.
 */
#include "CMVEditor.h"

#include "CMVEditorObject.h"

#include <QString>

CMVEditor::CMVEditor(const CMVString& name, const CMVString& extension)
    : m_name(name), m_extension(extension)
{
}

CMVEditor::~CMVEditor() = default;

const CMVString& CMVEditor::GetName() const
{
    return m_name;
}

const CMVString& CMVEditor::GetExtension() const
{
    return m_extension;
}

bool CMVEditor::OpensExtension(const CMVString& extension) const
{
    // Both sides become QStrings for a case-insensitive compare, so "TXT" opens "txt"; a stored
    // extension with its dot would match nothing given without one.
    return QString::fromStdWString(m_extension)
               .compare(QString::fromStdWString(extension), Qt::CaseInsensitive) == 0;
}

CMVClassList& CMVEditor::GetDocumentClasses()
{
    return m_documentClasses;
}

const CMVClassList& CMVEditor::GetDocumentClasses() const
{
    return m_documentClasses;
}

CMVClassList& CMVEditor::GetReportClasses()
{
    return m_reportClasses;
}

const CMVClassList& CMVEditor::GetReportClasses() const
{
    return m_reportClasses;
}

int CMVEditor::GetReportCount() const
{
    // Counts the report classes, so it changes only when a report class is added.
    return m_reportClasses.GetCount();
}

std::unique_ptr<CMVEditorObject> CMVEditor::CreateEditorObject() const
{
    // The caller owns the new object; derived editors return their own kind.
    return std::make_unique<CMVEditorObject>();
}
