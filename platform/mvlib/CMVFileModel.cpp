/*
 * Gives the file model empty hooks before a save and after an open, and dumps its properties.
 */
#include "CMVFileModel.h"

CMVFileModel::~CMVFileModel() = default;

void CMVFileModel::BeforeSave(const wchar_t*) {}

void CMVFileModel::AfterOpen(const wchar_t*) {}

void CMVFileModel::Dump()
{
    m_properties.Dump();
}

CMVProperties& CMVFileModel::GetProperties()
{
    return m_properties;
}

const CMVProperties& CMVFileModel::GetProperties() const
{
    return m_properties;
}
