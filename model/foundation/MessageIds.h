#pragma once

#include "ClassIds.h"

// Message ids raised by the model: a class's message group (its class id) + n.
// Later classes add their rows here.
namespace MessageId
{
// %1 file name, %2 folder.
inline constexpr int ObjectLoadOpenFailed = ClassId::CBObject + 0;
inline constexpr int ObjectSaveOpenFailed = ClassId::CBObject + 1;

// A shim could not be created; also a point of a shimmed-point list read
// from a file.
inline constexpr int ShimmedPointShimNotCreated = ClassId::CBShimmedPoint + 0;
// A point of a shimmed-point list is missing while it is written.
inline constexpr int ShimmedPointMissing = ClassId::CBShimmedPoint + 1;
// A bolt's position could not be read or written.
inline constexpr int BoltPositionFailed = ClassId::CBShimmedPoint + 2;

// Errors of the ellipse fit's point list.
inline constexpr int EllipsePointNotCreated = ClassId::CBEllipse + 0;
inline constexpr int EllipsePointNotInserted = ClassId::CBEllipse + 1;
inline constexpr int EllipseAngleUndefined = ClassId::CBEllipse + 2;

// Why a dial-gauge measurement has no results yet (Check).
inline constexpr int DialGaugeCouplingDistanceUndefined = ClassId::CBDialGaugeMeasurement + 0;
inline constexpr int DialGaugeReverseDistanceUndefined = ClassId::CBDialGaugeMeasurement + 1;
inline constexpr int DialGaugeCouplingDistanceZero = ClassId::CBDialGaugeMeasurement + 2;
inline constexpr int DialGaugeCentreLineDistanceUndefined = ClassId::CBDialGaugeMeasurement + 3;
inline constexpr int DialGaugeCentreLineDistanceZero = ClassId::CBDialGaugeMeasurement + 4;
inline constexpr int DialGaugeReadingMissing = ClassId::CBDialGaugeMeasurement + 5;

// Texts of the coupling formats: CouplingFormatText + format, and the one
// text of every format outside the table.
inline constexpr int CouplingFormatText = ClassId::CBBaseCoupling + 0;
inline constexpr int CouplingUnknownFormatText = ClassId::CBBaseCoupling + 11;
// Names of the values a format shows.
inline constexpr int CouplingAngleName = ClassId::CBBaseCoupling + 12;
inline constexpr int CouplingGapName = ClassId::CBBaseCoupling + 15;
inline constexpr int CouplingGapAName = ClassId::CBBaseCoupling + 16;
inline constexpr int CouplingGapBName = ClassId::CBBaseCoupling + 17;
inline constexpr int CouplingOffsetName = ClassId::CBBaseCoupling + 18;
inline constexpr int CouplingOffsetAName = ClassId::CBBaseCoupling + 19;
inline constexpr int CouplingOffsetBName = ClassId::CBBaseCoupling + 20;
// Texts of the coupling types: CouplingTypeText + type, and the one text of
// every other type.
inline constexpr int CouplingTypeText = ClassId::CBBaseCoupling + 21;
inline constexpr int CouplingUnknownTypeText = ClassId::CBBaseCoupling + 25;
inline constexpr int CouplingUnknownFormat = ClassId::CBBaseCoupling + 27;
inline constexpr int CouplingDiameterUndefined = ClassId::CBBaseCoupling + 28;
inline constexpr int CouplingDiameterNotPositive = ClassId::CBBaseCoupling + 29;
inline constexpr int CouplingLengthUndefined = ClassId::CBBaseCoupling + 31;
inline constexpr int CouplingLengthNotPositive = ClassId::CBBaseCoupling + 32;
// Range messages of typed-in values, %1 the low and %2 the high limit.
inline constexpr int CouplingAngleOutOfRange = ClassId::CBBaseCoupling + 33;
inline constexpr int CouplingGapOutOfRange = ClassId::CBBaseCoupling + 34;
inline constexpr int CouplingOffsetOutOfRange = ClassId::CBBaseCoupling + 35;
// A gap that no angle gives with this diameter.
inline constexpr int CouplingValueTooLarge = ClassId::CBBaseCoupling + 36;

// Names of the bearing types: BearingTypeText + type, and the one text of
// every other type; then the errors of the support-point list (%1 the limit,
// or the angle already taken).
inline constexpr int BearingTypeText = ClassId::CBBearing + 0;
inline constexpr int BearingUnknownTypeText = ClassId::CBBearing + 2;
inline constexpr int BearingSupportPointLimit = ClassId::CBBearing + 3;
inline constexpr int BearingSupportPointMaximum = ClassId::CBBearing + 4;
inline constexpr int BearingAngleExists = ClassId::CBBearing + 5;
inline constexpr int BearingSupportPointNotCreated = ClassId::CBBearing + 6;
inline constexpr int BearingSupportPointNotInserted = ClassId::CBBearing + 7;
inline constexpr int BearingBadSupportPointIndex = ClassId::CBBearing + 8;
inline constexpr int BearingAngleTaken = ClassId::CBBearing + 9;
inline constexpr int BearingSupportPointNotMoved = ClassId::CBBearing + 10;

// The coupling: measurement limits (%1 the settings limit), measurements
// that cannot be made, copied or deleted, and what results need.
inline constexpr int CouplingMeasurementLimit = ClassId::CBCoupling + 0;
inline constexpr int CouplingMeasurementMaximum = ClassId::CBCoupling + 1;
inline constexpr int CouplingMeasurementNotCreated = ClassId::CBCoupling + 2;
inline constexpr int CouplingUnknownMeasurementKind = ClassId::CBCoupling + 6;
inline constexpr int CouplingMeasurementsNotCopied = ClassId::CBCoupling + 7;
inline constexpr int CouplingLengthMissing = ClassId::CBCoupling + 8;
inline constexpr int CouplingDiameterMissing = ClassId::CBCoupling + 9;
inline constexpr int CouplingUnknownType = ClassId::CBCoupling + 10;
inline constexpr int CouplingSourceMeasurementBusy = ClassId::CBCoupling + 12;
inline constexpr int CouplingMeasurementLinked = ClassId::CBCoupling + 13;

// Names of the fixation types: FixationTypeText + type, and the one text of
// every other type; a fixation other than the first without its distance.
inline constexpr int FixationTypeText = ClassId::CBFixation + 0;
inline constexpr int FixationUnknownTypeText = ClassId::CBFixation + 3;
inline constexpr int FixationDistanceUndefined = ClassId::CBFixation + 4;

// Names of the flange shapes (FlangeShapeText + shape) and mount types
// (FlangeMountTypeText + type), each with the one text of every other value;
// then the errors of the bolts: %1 the limit (FlangeBoltLimit), the count and
// %2 the limit (FlangeBoltCountOverLimit), the count
// (FlangeBoltCountOverMaximum), the index (FlangeBadBoltIndex).
inline constexpr int FlangeShapeText = ClassId::CBFlange + 0;
inline constexpr int FlangeUnknownShapeText = ClassId::CBFlange + 3;
inline constexpr int FlangeMountTypeText = ClassId::CBFlange + 4;
inline constexpr int FlangeUnknownMountTypeText = ClassId::CBFlange + 6;
inline constexpr int FlangeBoltLimit = ClassId::CBFlange + 7;
inline constexpr int FlangeBoltMaximum = ClassId::CBFlange + 8;
inline constexpr int FlangeBoltNotCreated = ClassId::CBFlange + 9;
inline constexpr int FlangeBoltCountOverLimit = ClassId::CBFlange + 10;
inline constexpr int FlangeBoltCountOverMaximum = ClassId::CBFlange + 11;
inline constexpr int FlangeBoltDistanceUndefined = ClassId::CBFlange + 12;
inline constexpr int FlangeUnknownMountType = ClassId::CBFlange + 13;
inline constexpr int FlangeBadBoltIndex = ClassId::CBFlange + 14;

// A shim point of a foot refuses a shim, or has no shim to remove.
inline constexpr int FootShimNotAdded = ClassId::CBFoot + 0;
inline constexpr int FootShimNotFound = ClassId::CBFoot + 3;

// Texts of the machine types are in CBMachine's table; MachineUnknownTypeText
// names every other type. Fixation placements: MachinePlacementText +
// placement, and the one text of every other placement.
inline constexpr int MachineUnknownTypeText = ClassId::CBMachine + 14;
inline constexpr int MachinePlacementText = ClassId::CBMachine + 15;
inline constexpr int MachineUnknownPlacementText = ClassId::CBMachine + 18;
// Errors of the fixation list: %1 the limit (MachineFixationLimit), the
// index (MachineBadFixationIndex, MachineBadDeleteIndex).
inline constexpr int MachineFlangeNotAlone = ClassId::CBMachine + 19;
inline constexpr int MachineMixedFixationTypes = ClassId::CBMachine + 20;
inline constexpr int MachineFixationLimit = ClassId::CBMachine + 21;
inline constexpr int MachineTooManyFixations = ClassId::CBMachine + 22;
inline constexpr int MachineBadFixationIndex = ClassId::CBMachine + 23;
inline constexpr int MachineUnknownFixationType = ClassId::CBMachine + 24;
inline constexpr int MachineFixationNotCreated = ClassId::CBMachine + 25;
inline constexpr int MachineFixationNotInserted = ClassId::CBMachine + 26;
inline constexpr int MachineBadDeleteIndex = ClassId::CBMachine + 27;
// Fixation distances must increase from the first fixation to the last.
inline constexpr int MachineDistanceNotAfterPrevious = ClassId::CBMachine + 30;
inline constexpr int MachineDistanceNotBeforeNext = ClassId::CBMachine + 31;
// Why a machine has no results yet (CheckBeforeResults).
inline constexpr int MachineDistanceLeftUndefined = ClassId::CBMachine + 32;
inline constexpr int MachineDistanceRightUndefined = ClassId::CBMachine + 33;
inline constexpr int MachineVShapeAngleUndefined = ClassId::CBMachine + 34;
// Errors of the soft-foot list: %1 the limit (MachineFeetStateLimit).
// A fixation missing in a check, or a flange that results cannot use.
inline constexpr int MachineFixationUnusable = ClassId::CBMachine + 35;
inline constexpr int MachineFeetStateLimit = ClassId::CBMachine + 36;
inline constexpr int MachineTooManyFeetStates = ClassId::CBMachine + 37;
inline constexpr int MachineFeetStateNotCreated = ClassId::CBMachine + 38;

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

// Names of the target sides: side 0, side 1, and any other side.
inline constexpr int TargetSide0Text = ClassId::CBTarget + 0;
inline constexpr int TargetSide1Text = ClassId::CBTarget + 1;
inline constexpr int TargetWholeCouplingText = ClassId::CBTarget + 2;

// Names of the tolerance types; the table's also stands for unknown types.
inline constexpr int ToleranceTableText = ClassId::CBTolerance + 0;
inline constexpr int ToleranceMaxValueText = ClassId::CBTolerance + 1;
inline constexpr int ToleranceSlidingFrictionText = ClassId::CBTolerance + 2;

// Names of the sliding-friction equations, then the tolerance's errors.
inline constexpr int SlidingFrictionEquation0Text = ClassId::CBToleranceSlidingFriction + 0;
inline constexpr int SlidingFrictionEquation1Text = ClassId::CBToleranceSlidingFriction + 1;
inline constexpr int SlidingFrictionUnknownEquation = ClassId::CBToleranceSlidingFriction + 2;
inline constexpr int SlidingFrictionValuesRefused = ClassId::CBToleranceSlidingFriction + 3;
inline constexpr int SlidingFrictionDiameterUndefined = ClassId::CBToleranceSlidingFriction + 4;
inline constexpr int SlidingFrictionRpmUndefined = ClassId::CBToleranceSlidingFriction + 5;
inline constexpr int SlidingFrictionVelocityUndefined = ClassId::CBToleranceSlidingFriction + 6;

// Errors of the train's element list.
// Orientation texts: 2, 1, 3 and every other orientation. The last id is
// also the error of an element type a file names that is neither a machine
// nor a coupling. Then the errors of the element list: %1 the index
// (TrainBadIndex, TrainBadMachineIndex, TrainNotAMachine) or the settings
// limit (TrainMachineLimit); the four texts of GetTrainText; an element
// missing while writing or checking.
inline constexpr int TrainOrientation2Text = ClassId::CBTrain + 0;
inline constexpr int TrainOrientation1Text = ClassId::CBTrain + 1;
inline constexpr int TrainOrientation3Text = ClassId::CBTrain + 2;
inline constexpr int TrainUnknownOrientationText = ClassId::CBTrain + 3;
inline constexpr int TrainUnknownElementTypeInFile = ClassId::CBTrain + 3;
inline constexpr int TrainBadIndex = ClassId::CBTrain + 4;
inline constexpr int TrainBadMachineIndex = ClassId::CBTrain + 5;
inline constexpr int TrainMachineLimit = ClassId::CBTrain + 6;
inline constexpr int TrainTooManyElements = ClassId::CBTrain + 7;
inline constexpr int TrainElementNotInserted = ClassId::CBTrain + 8;
inline constexpr int TrainUnknownElementType = ClassId::CBTrain + 9;
inline constexpr int TrainElementNotCreated = ClassId::CBTrain + 10;
inline constexpr int TrainNotAMachine = ClassId::CBTrain + 11;
inline constexpr int TrainPolygonNotCreated = ClassId::CBTrain + 12;
inline constexpr int TrainText = ClassId::CBTrain + 13;
inline constexpr int TrainElementMissing = ClassId::CBTrain + 17;
// Target values missing or beyond the coupling's limits; the polygon's
// group, whose line creation shares the id.
inline constexpr int TrainTargetsOutOfLimits = ClassId::CBPolygon + 2;

// Errors of the train's centre line: no element at an index, or a line
// without planes; a line that could not be created (the id the train raises
// for its targets); a plane that could not be created; a plane or fixation
// missing while a machine line is built.
inline constexpr int PolygonItemMissing = ClassId::CBPolygon + 1;
inline constexpr int PolygonLineNotCreated = ClassId::CBPolygon + 2;
inline constexpr int PolygonPlaneNotCreated = ClassId::CBPolygonLine + 0;
inline constexpr int PolygonPlaneMissing = ClassId::CBPolygonLine + 1;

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

// The bore / centerline model raises every error with this message id; the
// error's text says what happened.
inline constexpr int Bore = 0;
} // namespace MessageId
