/*
 * Decides from a switch's level whether a severity is written, supplies the severity word and the
 * time stamp, and writes plain-message lines through WriteFormatted.
 */
#include "CTraceLine.h"

#include "CTraceSwitchLevel.h"
#include "CTraceTimeStamp.h"

bool CTraceLine::IsEnabled(const Diagnostics::CSwitch& traceSwitch, ESeverity severity)
{
    switch (severity)
    {
    case Info:
        return CTraceSwitchLevel::IsInfo(traceSwitch);
    case Warning:
        return CTraceSwitchLevel::IsWarning(traceSwitch);
    case Error:
        return CTraceSwitchLevel::IsError(traceSwitch);
    }
    // A value outside the three severities is never written.
    return false;
}

const wchar_t* CTraceLine::GetSeverityWord(ESeverity severity)
{
    switch (severity)
    {
    case Info:
        return L"Info";
    case Warning:
        return L"Warning";
    case Error:
        return L"Error";
    }
    return L"";
}

const wchar_t* CTraceLine::GetTimeStamp()
{
    // The temporary stamp's text lives in the library's shared buffer, so the pointer stays valid
    // after the stamp is gone, until the next stamp is formatted.
    return CTraceTimeStamp(L"%Y%m%d %H:%M:%S").GetText();
}

void CTraceLine::Write(const Diagnostics::CSwitch& traceSwitch, ESeverity severity,
                       const std::wstring& message)
{
    // The message goes as a wide pointer because WriteFormatted accepts only trivially copyable
    // arguments.
    WriteFormatted(traceSwitch, severity, L"%s: %s: %s: %s\n", message.c_str());
}
