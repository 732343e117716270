#pragma once

#include "CFormatter.h"
#include "CSwitch.h"
#include "CTrace.h"

#include <string>
#include <type_traits>

// Trace lines of the module libraries: time stamp, severity word, switch name
// and message, written to the host's trace sink when the switch lets the
// severity through.
class CTraceLine
{
public:
    enum ESeverity
    {
        Error,   // written when the setting is above 0
        Warning, // above 1
        Info     // above 2
    };

    static bool IsEnabled(const Diagnostics::CSwitch& traceSwitch, ESeverity severity);
    // "Info", "Warning" or "Error".
    static const wchar_t* GetSeverityWord(ESeverity severity);
    // The stamp of now, "%Y%m%d %H:%M:%S" in local time.
    static const wchar_t* GetTimeStamp();

    // The line "%s: %s: %s: %s\n".
    static void Write(const Diagnostics::CSwitch& traceSwitch, ESeverity severity,
                      const std::wstring& message);

    // A line of its own format in one formatting step: its first three fields
    // are the time stamp, the severity word and the switch name, the
    // arguments follow them. Nothing is formatted when the switch holds the
    // line back.
    template <typename... Arguments>
    static void WriteFormatted(const Diagnostics::CSwitch& traceSwitch, ESeverity severity,
                               const wchar_t* format, Arguments... arguments)
    {
        static_assert((std::is_trivially_copyable_v<Arguments> && ...),
                      "pass texts as wide character pointers");
        if (!IsEnabled(traceSwitch, severity))
            return;
        Diagnostics::GetDiagTrace()
            << Diagnostics::CFormatter(format, GetTimeStamp(), GetSeverityWord(severity),
                                       traceSwitch.GetDisplayName(), arguments...);
    }
};
