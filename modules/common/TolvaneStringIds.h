#pragma once

// Ids of the Tolvane module's English string table (TolvaneStrings.cpp).
namespace TolvaneString
{
inline constexpr unsigned ErrorListTitle = 600;
inline constexpr unsigned ErrorAndWarningListTitle = 602;
inline constexpr unsigned WarningListTitle = 603;
inline constexpr unsigned IncompatibleMeasurement = 605;
inline constexpr unsigned MachineLetter = 606;
inline constexpr unsigned WholeRange = 607;
inline constexpr unsigned VShapeAngleLeft = 608;
inline constexpr unsigned VShapeAngleRight = 609;
inline constexpr unsigned CouplingNumber = 610;
inline constexpr unsigned UnknownError = 611;
// 612 + n for the unsupported-function index n from 1 to 24.
inline constexpr unsigned UnsupportedFunctionBase = 612;
inline constexpr int UnsupportedFunctionCount = 24;
inline constexpr unsigned BoreShims = 637;
inline constexpr unsigned BoreCorrectionPoints = 638;
inline constexpr unsigned BoreElementDistance = 639;
inline constexpr unsigned BoreDiameter = 640;
inline constexpr unsigned BoreLength = 641;
inline constexpr unsigned BorePreset = 642;
inline constexpr unsigned BoreManualValues = 643;
inline constexpr unsigned BoreName = 644;
inline constexpr unsigned BoreLaserDrift = 645;
// The range with the bounds as their limit shows them, not cut to whole numbers.
inline constexpr unsigned Range = 646;
// The quantities of the shaft limit findings.
inline constexpr unsigned FixationPosition = 647;
inline constexpr unsigned MachineDistanceRight = 648;
inline constexpr unsigned MachineDistanceLeft = 649;
inline constexpr unsigned CouplingDistance = 650;
inline constexpr unsigned CouplingDiameter = 651;
inline constexpr unsigned CouplingRpm = 652;
inline constexpr unsigned FixationCount = 653;
inline constexpr unsigned TrainMissing = 654;
// A bore / centerline train the instrument cannot take as one job.
inline constexpr unsigned TrainSeveralElements = 655;
inline constexpr unsigned TrainNoElement = 656;
}
