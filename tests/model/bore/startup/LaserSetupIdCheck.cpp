// Laser setup ids come from a counter that starts once per process: the
// first setup gets 101, and a setup read from a file with an id at or above
// the counter moves the counter past it.
#include "CBHLaserSetup.h"
#include "ClassIds.h"
#include "StartupCheck.h"
#include "StartupFrames.h"

namespace
{
bool ReadId(CBHLaserSetup& setup, qint32 id)
{
    return ReadsFrame(setup, FrameWithOneField(ClassId::CBHLaserSetup, id)) &&
           setup.GetId() == id;
}

QString CheckFirstSetupIds()
{
    // As a job with setups 101 and 102 loads: each setup is created, then read.
    CBHLaserSetup first(1);
    if (first.GetId() != 101)
        return QStringLiteral("the first setup got id %1, not 101").arg(first.GetId());
    if (!ReadId(first, 101))
        return QStringLiteral("the first setup did not read id 101");
    CBHLaserSetup second(1);
    if (second.GetId() != 103)
        return QStringLiteral("the setup after reading 101 got id %1, not 103").arg(second.GetId());
    if (!ReadId(second, 102))
        return QStringLiteral("the second setup did not read id 102");
    const CBHLaserSetup next(1);
    if (next.GetId() != 104)
        return QStringLiteral("the next new setup got id %1, not 104").arg(next.GetId());
    return QString();
}

const bool registered =
    AddStartupCheck("laser setup ids start at 101 and pass the ids read", &CheckFirstSetupIds);
} // namespace
