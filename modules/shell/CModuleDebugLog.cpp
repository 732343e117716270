/*
 * Installs the module's own Qt message handler while attached. On detach it hands Qt's output back
 * to the earlier handler only when the module's handler is still current and the earlier handler's
 * library is still mapped.
 */
#include "CModuleDebugLog.h"

#include <dlfcn.h>

void CModuleDebugLog::Attach()
{
    if (m_log)
        return;
    m_previous = Current();
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(m_previous), &info) && info.dli_fname)
    {
        m_previousBase = info.dli_fbase;
        m_previousFile = info.dli_fname;
    }
    m_log.emplace();
    m_own = Current();
}

void CModuleDebugLog::Detach()
{
    if (!m_log)
        return;
    const bool stillOwn = Current() == m_own;
    m_log.reset();
    if (stillOwn && PreviousStillLoaded())
        qInstallMessageHandler(m_previous);
}

QtMessageHandler CModuleDebugLog::Current()
{
    QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

bool CModuleDebugLog::PreviousStillLoaded() const
{
    Dl_info info;
    // Same file at the same base, so an address reused by a library loaded later is not taken for
    // the old handler.
    return m_previous && dladdr(reinterpret_cast<const void*>(m_previous), &info) &&
           info.dli_fname && info.dli_fbase == m_previousBase && m_previousFile == info.dli_fname;
}
