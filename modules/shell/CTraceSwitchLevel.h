#pragma once

namespace Diagnostics
{
class CSwitch;
}

// Which severities a trace switch lets through. The setting is compared as a
// signed number, so 0xFFFFFFFF (-1) lets nothing through.
class CTraceSwitchLevel
{
public:
    static bool IsInfo(const Diagnostics::CSwitch& traceSwitch);    // setting above 2
    static bool IsWarning(const Diagnostics::CSwitch& traceSwitch); // above 1
    static bool IsError(const Diagnostics::CSwitch& traceSwitch);   // above 0
};
