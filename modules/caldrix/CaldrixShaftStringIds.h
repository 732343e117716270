/*
 * Names the ids of the shaft conversion texts, so code loads them without bare numbers. Each value
 * must equal the id of its entry in the module's string table, which holds the English text.
 * MachineLetter's text takes one %c, CouplingNumber's one %d, and Range's two %d for minimum and
 * maximum. The three list titles take 1301 to 1303, and the error title and the combined title
 * read the same text.
 */
#pragma once

// Ids of the Caldrix module's shaft conversion texts (CaldrixStrings.cpp).
namespace CaldrixShaftString
{
inline constexpr unsigned WarningListTitle = 1301;
inline constexpr unsigned ErrorListTitle = 1302;
inline constexpr unsigned ErrorAndWarningListTitle = 1303;
inline constexpr unsigned MachineLetter = 1304;
inline constexpr unsigned IncompatibleMeasurement = 1307;
inline constexpr unsigned CouplingNumber = 1308;
inline constexpr unsigned Range = 1309;
inline constexpr unsigned VShapeAngleLeft = 1310;
inline constexpr unsigned VShapeAngleRight = 1311;
inline constexpr unsigned UnsupportedFunction = 1312;
inline constexpr unsigned TooManyMachines = 1313;
inline constexpr unsigned SinglePlaneCoupling = 1314;
inline constexpr unsigned MachineType = 1315;
inline constexpr unsigned FootCount = 1316;
inline constexpr unsigned BearingMachine = 1317;
inline constexpr unsigned ThermalGrowth = 1318;
inline constexpr unsigned ToleranceType = 1319;
inline constexpr unsigned FixedSupports = 1323;
inline constexpr unsigned FlangePlacement = 1325;
inline constexpr unsigned FlangeFormat = 1326;
inline constexpr unsigned FlangeSize = 1327;
inline constexpr unsigned BoltDistance = 1328;
inline constexpr unsigned BoltCount = 1329;
inline constexpr unsigned BoltArrangement = 1330;
// The quantities of the limit findings that would otherwise read empty.
inline constexpr unsigned FixationPosition = 1344;
inline constexpr unsigned DistanceRight = 1345;
inline constexpr unsigned DistanceLeft = 1346;
inline constexpr unsigned CouplingDistance = 1347;
inline constexpr unsigned CouplingDiameter = 1348;
inline constexpr unsigned CouplingRpm = 1349;
// Read when there is no shaft train to convert.
inline constexpr unsigned TrainMissing = 1350;
}
