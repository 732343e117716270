/*
 * Compares a switch's setting, read as a signed 32-bit number, with fixed thresholds: a setting of
 * 2, for instance, lets errors and warnings through but not info.
 */
#include "CTraceSwitchLevel.h"

#include "CSwitch.h"

#include <cstdint>

namespace
{
std::int32_t SignedSetting(const Diagnostics::CSwitch& traceSwitch)
{
    return static_cast<std::int32_t>(traceSwitch.GetSetting());
}
} // namespace

bool CTraceSwitchLevel::IsInfo(const Diagnostics::CSwitch& traceSwitch)
{
    return SignedSetting(traceSwitch) > 2;
}

bool CTraceSwitchLevel::IsWarning(const Diagnostics::CSwitch& traceSwitch)
{
    return SignedSetting(traceSwitch) > 1;
}

bool CTraceSwitchLevel::IsError(const Diagnostics::CSwitch& traceSwitch)
{
    return SignedSetting(traceSwitch) > 0;
}
