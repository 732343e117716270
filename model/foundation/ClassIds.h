/*
 * Defines the integer class ids, one constant per class, that tag archive frames, in three ranges.
 * The foundation and shaft model uses thousands from 300000 to 358000. The bore / centerline model
 * counts up from 800001 to 800043. The flatness model uses thousands from 900000 to 929000. The
 * ranges do not overlap, and within the namespace the only equal values are the two flatness
 * aliases of bore ids. An id reused by another class would give frames of two classes the same
 * tag.
 */
#pragma once

// Class ids tag the archive frames. In the foundation and the shaft model a
// class id is also the base of its class's message ids (class id + n).
namespace ClassId
{
// The lowest foundation id; spacing by 1000 gives each class room for message ids of class id + 1
// to + 999 before the next class's base.
inline constexpr int CBObject = 300000; // message group only
inline constexpr int CBBaseCoupling = 301000;
inline constexpr int CBBaseMeasurement = 302000;
inline constexpr int CBBaseValue = 303000;
inline constexpr int CBBearing = 304000;
inline constexpr int CBBoltPoint = 305000;
inline constexpr int CBBusinessSettings = 306000;
inline constexpr int CBCoupling = 307000;
inline constexpr int CBFixation = 308000;
inline constexpr int CBFlange = 309000;
inline constexpr int CBFoot = 310000;
// No constant here is 311000; the count resumes at 312000.
inline constexpr int CBMachine = 312000;
inline constexpr int CBMath = 313000;
inline constexpr int CBMeasurementWork = 314000;
inline constexpr int CBPoint = 315000;
inline constexpr int CBSensorBaseMeasurement = 316000;
inline constexpr int CBShim = 317000;
inline constexpr int CBShimmedPoint = 318000;
inline constexpr int CBSupportPoint = 319000;
inline constexpr int CBTarget = 320000;
inline constexpr int CBTolerance = 321000;
inline constexpr int CBToleranceMaxValue = 322000;
inline constexpr int CBToleranceSlidingFriction = 323000;
inline constexpr int CBToleranceTable = 324000;
inline constexpr int CBTrain = 325000;
inline constexpr int CBTrainProperties = 326000;
inline constexpr int CBTrainElement = 327000;
inline constexpr int CBTranslator = 328000;
inline constexpr int CBValue = 329000;
// Shared by CBDialGaugeMeasurement and CBDialGaugeDoubleReversed.
inline constexpr int CBDialGaugeMeasurement = 330000;
inline constexpr int CBOstrelMeasurement = 331000;
inline constexpr int CBEllipse = 332000;
inline constexpr int CBMeasuredPoint = 333000;
inline constexpr int CBManualMeasurement = 334000;
inline constexpr int CBTessaryMeasurement = 335000;
// Polygon and PolygonLine straddle 337000, which no constant here uses.
inline constexpr int CBPolygon = 336000;     // message group only
inline constexpr int CBPolygonLine = 338000; // message group only
inline constexpr int CBMoveMeasurement = 339000;
inline constexpr int CBValidator = 340000; // message group only
inline constexpr int CBArchive = 341000;   // message group only
inline constexpr int CBEllipseMeasurement = 342000;
// 343000 is skipped between CBEllipseMeasurement and this id.
inline constexpr int CBHistoryLabelItem = 344000;
inline constexpr int CBHistoryLabel = 345000;
inline constexpr int CBHistoryLink = 346000;
inline constexpr int CBBaseEllipse = 347000;
inline constexpr int CBBasePoint = 348000;
inline constexpr int CBDialGaugeSetup = 349000;
inline constexpr int CBSFFoot = 350000;
inline constexpr int CBSFFeetState = 351000;
// 352000 is skipped after CBSFFeetState.
inline constexpr int CBLaser = 353000;
inline constexpr int CBSensor = 354000;
inline constexpr int CBMeasuringUnit = 355000;
inline constexpr int CBBusinessSettingsModel = 356000;
// A separate id, one thousand above CBBusinessSettingsModel; the two names differ by one letter.
inline constexpr int CBSBusinessSettingsModel = 357000;
inline constexpr int CBWexfoldMeasurement = 358000;

// The bore / centerline model numbers its classes one by one; 800005,
// 800006, 800032 and 800034 are unused. Its errors carry message id 0.
inline constexpr int CBHOverhaul = 800001;
// The bore ids step by one, so none leaves room for class id + n message ids.
inline constexpr int CBHOverhaulProperties = 800002;
inline constexpr int CBHOverhaulItem = 800003;
inline constexpr int CBHMeasuringUnit = 800004;
inline constexpr int CBHLaserSetup = 800007;
inline constexpr int CBHMeasurementXy = 800008;
inline constexpr int CBHMeasurementXySensor = 800009;
inline constexpr int CBHMeasurementXyManual = 800010;
inline constexpr int CBHMeasurementXyOval = 800011;
inline constexpr int CBHMeasurementXyAbsolute = 800012;
inline constexpr int CBHEllipse = 800013;
inline constexpr int CBHResultXy = 800014;
inline constexpr int CBHLinePreset = 800015;
inline constexpr int CBHGroup = 800016;
inline constexpr int CBHGroupList = 800017;
inline constexpr int CBHPlaneList = 800018;
inline constexpr int CBHResultPlane = 800019;
inline constexpr int CBHMeasurementPlane = 800020;
inline constexpr int CBHMeasurementLaserDrift = 800021;
inline constexpr int CBHTrendPoint = 800022;
inline constexpr int CBHLineTransformation = 800023;
inline constexpr int CBHMeasurementXyMove = 800024;
inline constexpr int CBHResultType = 800025;
inline constexpr int CBHSpliceTable = 800026;
inline constexpr int CBHSpliceTableItem = 800027;
inline constexpr int CBHSplice = 800028;
inline constexpr int CBHSpliceManual = 800029;
inline constexpr int CBHElement = 800030;
inline constexpr int CBHElementList = 800031;
inline constexpr int CBHOverhaulStructure = 800033;
inline constexpr int CBHLaserFixation = 800035;
inline constexpr int CBHSpliceManager = 800036;
inline constexpr int CBHNameGenerator = 800037;
inline constexpr int CBHSupportPoint = 800038;
inline constexpr int CBHBusinessSettingsModel = 800039;
inline constexpr int CBHSpliceAuto = 800040;
inline constexpr int CBHSpliceRotating = 800041;
inline constexpr int CBHMeasurementXyTwoPoints = 800042;
// The highest bore id; the flatness range starts far above it at 900000.
inline constexpr int CBHMeasurementXyOrthodoxTurbine = 800043;

// The flatness model numbers its classes in thousands from 900000; its result
// pair and its settings layer share the bore model's ids. Its errors carry
// message id 0.
inline constexpr int CBOResultXy = CBHResultXy;
// Equals 800014, and the next line equals 800039, so frames of these flatness classes carry the
// same tags as those of the matching bore classes.
inline constexpr int CBOBusinessSettingsModel = CBHBusinessSettingsModel;
// Flatness ids are spaced by thousands like the foundation's, unlike the bore ids.
inline constexpr int CBOResultsParameters = 900000;
inline constexpr int CBOCircularGrid = 901000;
inline constexpr int CBOCircularPoint = 902000;
inline constexpr int CBOMeasurementParameters = 903000;
inline constexpr int CBOExtend = 904000;
// 905000 is skipped between CBOExtend and CBOGrid.
inline constexpr int CBOGrid = 906000;
// 907000 and 908000 are skipped.
inline constexpr int CBOOmbrelParameters = 909000;
inline constexpr int CBOOmbrelWork = 910000;
inline constexpr int CBOManualMeasurement = 911000;
inline constexpr int CBOMeasurement = 912000;
// 913000 is skipped.
inline constexpr int CBOOrientation = 914000;
inline constexpr int CBOPoint = 915000;
inline constexpr int CBORectangularGrid = 916000;
inline constexpr int CBORectangularPoint = 917000;
inline constexpr int CBOReferencePlane = 918000;
inline constexpr int CBOReferencePoint = 919000;
// 920000 and 921000 are skipped.
inline constexpr int CBOGeneralParameters = 922000;
// 923000 is skipped.
inline constexpr int CBOSensorMeasurement = 924000;
inline constexpr int CBOTolerance = 925000;
inline constexpr int CBOToleranceTable = 926000;
// 927000 is skipped.
inline constexpr int CBOSingleLineGrid = 928000;
// The highest flatness id.
inline constexpr int CBOMoveMeasurement = 929000;
}
