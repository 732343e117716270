#pragma once

#include "ClassIds.h"

// Message ids raised by the model: a class's message group (its class id) + n.
// Later classes add their rows here.
namespace MessageId
{
// %1 file name, %2 folder.
inline constexpr int ObjectLoadOpenFailed = ClassId::CBObject + 0;
inline constexpr int ObjectSaveOpenFailed = ClassId::CBObject + 1;

// A shim could not be created.
inline constexpr int ShimmedPointShimNotCreated = ClassId::CBShimmedPoint + 0;

// Errors of the ellipse fit's point list.
inline constexpr int EllipsePointNotCreated = ClassId::CBEllipse + 0;
inline constexpr int EllipsePointNotInserted = ClassId::CBEllipse + 1;
inline constexpr int EllipseAngleUndefined = ClassId::CBEllipse + 2;

// The sensor measurements: the distance sensor to coupling is needed for
// results; the laser position texts (left, right, unknown); the two sensor
// distances in the wrong order.
inline constexpr int SensorDistanceUndefined = ClassId::CBSensorBaseMeasurement + 0;
inline constexpr int SensorLaserLeft = ClassId::CBSensorBaseMeasurement + 1;
inline constexpr int SensorLaserRight = ClassId::CBSensorBaseMeasurement + 2;
inline constexpr int SensorLaserUnknown = ClassId::CBSensorBaseMeasurement + 4;
inline constexpr int SensorDistancesCrossed = ClassId::CBSensorBaseMeasurement + 5;

// An ellipse measurement whose ellipse is not calculated.
inline constexpr int EllipseMeasurementNotCalculated = ClassId::CBEllipseMeasurement + 0;

// A validator called without a value.
inline constexpr int ValidatorNoValue = ClassId::CBValidator + 0;
// Range messages, %1 the low and %2 the high limit: ValidatorRangeInclusive,
// + 2 when the low end is exclusive, + 1 when the high end is.
inline constexpr int ValidatorRangeInclusive = ClassId::CBValidator + 1;
inline constexpr int ValidatorRangeHighExclusive = ClassId::CBValidator + 2;
inline constexpr int ValidatorRangeLowExclusive = ClassId::CBValidator + 3;
inline constexpr int ValidatorRangeExclusive = ClassId::CBValidator + 4;

// The archive's messages take the file name as %1.
inline constexpr int ArchiveReadFailed = ClassId::CBArchive + 0;
inline constexpr int ArchiveWriteFailed = ClassId::CBArchive + 1;
inline constexpr int ArchiveBadFrameSize = ClassId::CBArchive + 2;
inline constexpr int ArchiveWrongClassId = ClassId::CBArchive + 3;
inline constexpr int ArchiveBadFrameEnd = ClassId::CBArchive + 4;
}
