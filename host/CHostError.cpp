/*
 * Keeps the reason as UTF-8 bytes too, so the pointer from what() lives as long as the error.
 */
#include "CHostError.h"

CHostError::CHostError(const QString& reason, EExitCode exitCode)
    : m_reason(reason), m_utf8(reason.toUtf8()), m_exitCode(exitCode)
{
}

const char* CHostError::what() const noexcept
{
    return m_utf8.constData();
}

const QString& CHostError::GetReason() const
{
    return m_reason;
}

CHostError::EExitCode CHostError::GetExitCode() const
{
    return m_exitCode;
}
