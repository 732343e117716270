/*
 * Provides one log per process. Show stores each list before answering it, using the responder if
 * one is set or the default answer otherwise.
 */
#include "CAxoErrorListLog.h"

#include "WindowsTypes.h"

CAxoErrorListLog& CAxoErrorListLog::GetInstance()
{
    static CAxoErrorListLog log;
    return log;
}

void CAxoErrorListLog::SetResponder(Responder responder)
{
    m_responder = std::move(responder);
}

int CAxoErrorListLog::Show(SList list)
{
    m_shown.push_back(std::move(list));
    // The answer is taken from the stored copy, because the argument has been moved from.
    const SList& shown = m_shown.back();
    return m_responder ? m_responder(shown) : DefaultAnswer(shown.mode);
}

const std::vector<CAxoErrorListLog::SList>& CAxoErrorListLog::GetShown() const
{
    return m_shown;
}

void CAxoErrorListLog::Reset()
{
    // Also clears the responder, so default answers apply again.
    m_responder = nullptr;
    m_shown.clear();
}

int CAxoErrorListLog::DefaultAnswer(int mode)
{
    return static_cast<UINT>(mode) == MB_YESNOCANCEL ? IDYES : IDOK;
}
