/*
 * Holds an error's code, severity and facility, and owns its text object through m_impl, which
 * GetText reads from.
 */
#include "CAxoError.h"

#include "CAxoErrorImpl.h"

CAxoError::CAxoError(int resultCode, int severity, int facility)
    : m_resultCode(resultCode)
    , m_severity(severity)
    , m_facility(facility)
{
}

CAxoError::~CAxoError() = default;

bool CAxoError::IsOK(int resultCode)
{
    return resultCode == ErrorOK;
}

int CAxoError::ExGetResultCode() const
{
    return m_resultCode;
}

int CAxoError::ExGetSeverity() const
{
    return m_severity;
}

int CAxoError::ExGetFacility() const
{
    return m_facility;
}

bool CAxoError::ExIsError() const
{
    return m_severity == SeverityError;
}

bool CAxoError::ExIsWarning() const
{
    return m_severity == SeverityWarning;
}

void CAxoError::SetErrorImplementation(CAxoErrorImpl* impl)
{
    // Passing the pointer already held would make reset delete it. An object that already has an
    // owner is refused and stays with the caller.
    if (impl == m_impl.get() || (impl && impl->m_error))
        return;
    m_impl.reset(impl);
    if (impl)
        impl->m_error = this;
}

CAxoErrorImpl* CAxoError::GetErrorImplementation() const
{
    return m_impl.get();
}

std::wstring CAxoError::GetText() const
{
    return m_impl ? m_impl->GetText() : std::wstring();
}
