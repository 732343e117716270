#pragma once

#include "CMVCommOlbrinFiler.h"

#include <optional>

// The filer of the instruments whose file system may have a user-hierarchy
// level. The filer asks the instrument once and keeps the answer until
// ResetUserHierarchyCheck.
class CMVCommOlbrinLinuxFiler : public CMVCommOlbrinFiler
{
public:
    using CMVCommOlbrinFiler::CMVCommOlbrinFiler;

    // Whether the instrument's file system has the level; false, and asked
    // again next time, when the instrument cannot tell.
    bool HasUserHierarchyLevel();
    // Forgets the answer, so that the instrument is asked again.
    void ResetUserHierarchyCheck();

private:
    std::optional<bool> m_userHierarchyLevel;
};
