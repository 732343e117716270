/*
 * Records Qt's handler from before the module's static objects are built and, when the guard is
 * destroyed, installs the one that should follow. Attached marks the module's own handler and
 * Detaching takes the handler current at unload; without Detaching the destructor changes nothing.
 */
#include "CQtMessageHandlerGuard.h"

#include <dlfcn.h>

CQtMessageHandlerGuard::CQtMessageHandlerGuard() : m_previous(Current()), m_own(m_previous)
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(m_previous), &info) && info.dli_fname)
    {
        m_previousBase = info.dli_fbase;
        m_previousFile = info.dli_fname;
    }
}

CQtMessageHandlerGuard::~CQtMessageHandlerGuard()
{
    if (!m_atDetach)
        return;
    // Example: if a module loaded later installed its handler after this one, that handler is
    // current at detach and stays; if this module's handler is current, the earlier one comes
    // back.
    QtMessageHandler restore = *m_atDetach == m_own ? m_previous : *m_atDetach;
    if (restore == m_previous && !PreviousStillLoaded())
        restore = nullptr;
    qInstallMessageHandler(restore);
}

void CQtMessageHandlerGuard::Attached()
{
    m_own = Current();
}

void CQtMessageHandlerGuard::Detaching()
{
    m_atDetach = Current();
}

QtMessageHandler CQtMessageHandlerGuard::Current()
{
    QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

bool CQtMessageHandlerGuard::PreviousStillLoaded() const
{
    Dl_info info;
    return dladdr(reinterpret_cast<const void*>(m_previous), &info) && info.dli_fname &&
           info.dli_fbase == m_previousBase && m_previousFile == info.dli_fname;
}
