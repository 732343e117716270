// Group and element ids come from counters that start once per process:
// the first group gets 0 and the first element 1, and a group read from a
// file with an id above the counter moves the counter to it.
#include "CBHElement.h"
#include "CBHGroup.h"
#include "ClassIds.h"
#include "StartupCheck.h"
#include "StartupFrames.h"

#include <memory>
#include <vector>

namespace
{
QString CheckFirstGroupAndElementIds()
{
    const CBHGroup firstGroup;
    if (firstGroup.GetId() != 0)
        return QStringLiteral("the first group got id %1, not 0").arg(firstGroup.GetId());
    const CBHElement firstElement;
    if (firstElement.GetId() != 1)
        return QStringLiteral("the first element got id %1, not 1").arg(firstElement.GetId());

    // New groups up to id 7; the last of them then reads id 40, as a group
    // of a loading file is first created and then read.
    std::vector<std::unique_ptr<CBHGroup>> groups;
    while (groups.empty() || groups.back()->GetId() < 7)
        groups.push_back(std::make_unique<CBHGroup>());
    CBHGroup& read = *groups.back();
    if (read.GetId() != 7)
        return QStringLiteral("the counter passed 7 at %1").arg(read.GetId());
    if (!ReadsFrame(read, FrameWithOneField(ClassId::CBHGroup, 40)) || read.GetId() != 40)
        return QStringLiteral("the group did not read id 40");
    const CBHGroup next;
    if (next.GetId() != 41)
        return QStringLiteral("the group after reading 40 got id %1, not 41").arg(next.GetId());
    return QString();
}

const bool registered =
    AddStartupCheck("group and element ids start at 0 and 1", &CheckFirstGroupAndElementIds);
} // namespace
