/*
 * Caches the instrument's user-hierarchy answer in an optional; only a successful query fills it.
 */
#include "CMVCommOlbrinLinuxFiler.h"

#include "COlbrinFiler.h"
#include "CUSBBackend.h"
#include "CUSBManager.h"

bool CMVCommOlbrinLinuxFiler::HasUserHierarchyLevel()
{
    if (m_userHierarchyLevel)
        return *m_userHierarchyLevel;
    COlbrinFiler* protocol = GetProtocol(L"CMVCommOlbrinLinuxFiler::HasUserHierarchyLevel");
    bool hasLevel = false;
    if (!protocol || !protocol->HasUserHierarchyLevel(hasLevel))
        return false;
    m_userHierarchyLevel = hasLevel;
    return hasLevel;
}

void CMVCommOlbrinLinuxFiler::ResetUserHierarchyCheck()
{
    m_userHierarchyLevel.reset();
    // Also tells the USB manager's backend that the check was reset.
    CUSBManager::GetInstance().GetBackend().UserHierarchyCheckReset();
}
