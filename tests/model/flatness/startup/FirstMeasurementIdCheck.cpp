// Measurement ids come from one counter that starts at 0 once per process;
// a copy keeps its source's id and does not move the counter.
#include "CBOManualMeasurement.h"
#include "CBOSensorMeasurement.h"
#include "StartupCheck.h"

namespace
{
QString CheckFirstMeasurementIds()
{
    if (CBOMeasurement::GetNextId() != 0)
        return QStringLiteral("the counter starts at %1").arg(CBOMeasurement::GetNextId());
    const CBOSensorMeasurement first;
    const CBOSensorMeasurement copy(&first);
    const CBOManualMeasurement second;
    if (first.GetIndex() != 0 || copy.GetIndex() != 0)
        return QStringLiteral("the first measurement got id %1").arg(first.GetIndex());
    if (second.GetIndex() != 1)
        return QStringLiteral("the second measurement got id %1").arg(second.GetIndex());
    return QString();
}

const bool registered = AddStartupCheck("measurement ids start at 0", &CheckFirstMeasurementIds);
} // namespace
