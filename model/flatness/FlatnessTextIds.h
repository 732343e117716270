#pragma once

// The texts the flatness model raises, by their ids in the language file.
// Records carry error code 0 and message id 0; the text says what happened.
namespace FlatnessTextId
{
// %1 the most measurements per point the settings allow.
inline constexpr int MeasurementsPerPointLimit = 30337;
// %1 the most offset tubes of one extend.
inline constexpr int OffsetTubeLimit = 30445;
// %1 the most points of the grid's kind.
inline constexpr int PointLimit = 30336;
// %1 the most fixed points of the grid.
inline constexpr int FixedPointLimit = 30338;
// %1 the most measurements per point.
inline constexpr int MeasurementLimit = 30339;
inline constexpr int FixedPointNotUsed = 30340;
// A grid keeps at least one row and one column.
inline constexpr int NoLine = 30341;
// %1 the most rows or columns.
inline constexpr int LineLimit = 30343;
inline constexpr int RowMissing = 30345;
inline constexpr int ColumnMissing = 30346;
// %1 the largest width or length.
inline constexpr int RowExtentLimit = 30347;
inline constexpr int ColumnExtentLimit = 30348;
// The reference plane needs more usable points than the grid has.
inline constexpr int TooFewPoints = 30349;
// The reference plane belongs to no grid.
inline constexpr int PlaneWithoutGrid = 30350;
// A circular grid keeps at least one ring.
inline constexpr int NoRing = 30437;
// %1 the most rings.
inline constexpr int RingLimit = 30439;
inline constexpr int RayMissing = 30441;
inline constexpr int RingMissing = 30442;
inline constexpr int PositionMissing = 30568;
// %1 the longest line.
inline constexpr int PositionExtentLimit = 30570;
// A job holds exactly one grid.
inline constexpr int NoGrid = 30444;
// The name of the flatness job type.
inline constexpr int WorkType = 30610;
inline constexpr int MoveMeasurementAlone = 30611;
inline constexpr int MoveMeasurementBetween = 30612;

// Every id above, for the check that the shipped language file has a text
// for each.
inline constexpr int all[] = {MeasurementsPerPointLimit,
                              OffsetTubeLimit,
                              PointLimit,
                              FixedPointLimit,
                              MeasurementLimit,
                              FixedPointNotUsed,
                              NoLine,
                              LineLimit,
                              RowMissing,
                              ColumnMissing,
                              RowExtentLimit,
                              ColumnExtentLimit,
                              TooFewPoints,
                              PlaneWithoutGrid,
                              NoRing,
                              RingLimit,
                              RayMissing,
                              RingMissing,
                              PositionMissing,
                              PositionExtentLimit,
                              NoGrid,
                              WorkType,
                              MoveMeasurementAlone,
                              MoveMeasurementBetween};
} // namespace FlatnessTextId
