/*
 * Pins the numeric value of each listed class id and error code, and checks that no number appears
 * twice within one table. It also checks that four unused numbers in the 800000 range are not
 * taken by any listed id, and that the settings classes report their ids through GetClassId.
 * Changing a constant in ClassIds.h or ErrorCodes.h makes these tests fail until the expected
 * values here are updated.
 */
#include "ClassIds.h"
#include "CBBusinessSettings.h"
#include "ErrorCodes.h"
#include "TestSettingsModels.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The name is used only for tracing. value is read from the header and expected is written out
// here.
struct NamedNumber
{
    const char* name;
    int value;
    int expected;
};

// Ids of the first group go up from 300000 in steps of 1000, and ids of the 800000 group go up by
// one. Numbers missing from a sequence, such as 311000 or 337000, are simply not listed.
const NamedNumber classIds[] = {
    {"CBObject", ClassId::CBObject, 300000},
    {"CBBaseCoupling", ClassId::CBBaseCoupling, 301000},
    {"CBBaseMeasurement", ClassId::CBBaseMeasurement, 302000},
    {"CBBaseValue", ClassId::CBBaseValue, 303000},
    {"CBBearing", ClassId::CBBearing, 304000},
    {"CBBoltPoint", ClassId::CBBoltPoint, 305000},
    {"CBBusinessSettings", ClassId::CBBusinessSettings, 306000},
    {"CBCoupling", ClassId::CBCoupling, 307000},
    {"CBFixation", ClassId::CBFixation, 308000},
    {"CBFlange", ClassId::CBFlange, 309000},
    {"CBFoot", ClassId::CBFoot, 310000},
    {"CBMachine", ClassId::CBMachine, 312000},
    {"CBMath", ClassId::CBMath, 313000},
    {"CBMeasurementWork", ClassId::CBMeasurementWork, 314000},
    {"CBPoint", ClassId::CBPoint, 315000},
    {"CBSensorBaseMeasurement", ClassId::CBSensorBaseMeasurement, 316000},
    {"CBShim", ClassId::CBShim, 317000},
    {"CBShimmedPoint", ClassId::CBShimmedPoint, 318000},
    {"CBSupportPoint", ClassId::CBSupportPoint, 319000},
    {"CBTarget", ClassId::CBTarget, 320000},
    {"CBTolerance", ClassId::CBTolerance, 321000},
    {"CBToleranceMaxValue", ClassId::CBToleranceMaxValue, 322000},
    {"CBToleranceSlidingFriction", ClassId::CBToleranceSlidingFriction, 323000},
    {"CBToleranceTable", ClassId::CBToleranceTable, 324000},
    {"CBTrain", ClassId::CBTrain, 325000},
    {"CBTrainProperties", ClassId::CBTrainProperties, 326000},
    {"CBTrainElement", ClassId::CBTrainElement, 327000},
    {"CBTranslator", ClassId::CBTranslator, 328000},
    {"CBValue", ClassId::CBValue, 329000},
    {"CBDialGaugeMeasurement", ClassId::CBDialGaugeMeasurement, 330000},
    {"CBOstrelMeasurement", ClassId::CBOstrelMeasurement, 331000},
    {"CBEllipse", ClassId::CBEllipse, 332000},
    {"CBMeasuredPoint", ClassId::CBMeasuredPoint, 333000},
    {"CBManualMeasurement", ClassId::CBManualMeasurement, 334000},
    {"CBTessaryMeasurement", ClassId::CBTessaryMeasurement, 335000},
    {"CBPolygon", ClassId::CBPolygon, 336000},
    {"CBPolygonLine", ClassId::CBPolygonLine, 338000},
    {"CBMoveMeasurement", ClassId::CBMoveMeasurement, 339000},
    {"CBValidator", ClassId::CBValidator, 340000},
    {"CBArchive", ClassId::CBArchive, 341000},
    {"CBEllipseMeasurement", ClassId::CBEllipseMeasurement, 342000},
    {"CBHistoryLabelItem", ClassId::CBHistoryLabelItem, 344000},
    {"CBHistoryLabel", ClassId::CBHistoryLabel, 345000},
    {"CBHistoryLink", ClassId::CBHistoryLink, 346000},
    {"CBBaseEllipse", ClassId::CBBaseEllipse, 347000},
    {"CBBasePoint", ClassId::CBBasePoint, 348000},
    {"CBDialGaugeSetup", ClassId::CBDialGaugeSetup, 349000},
    {"CBSFFoot", ClassId::CBSFFoot, 350000},
    {"CBSFFeetState", ClassId::CBSFFeetState, 351000},
    {"CBLaser", ClassId::CBLaser, 353000},
    {"CBSensor", ClassId::CBSensor, 354000},
    {"CBMeasuringUnit", ClassId::CBMeasuringUnit, 355000},
    {"CBBusinessSettingsModel", ClassId::CBBusinessSettingsModel, 356000},
    {"CBSBusinessSettingsModel", ClassId::CBSBusinessSettingsModel, 357000},
    {"CBWexfoldMeasurement", ClassId::CBWexfoldMeasurement, 358000},
    {"CBHOverhaul", ClassId::CBHOverhaul, 800001},
    {"CBHOverhaulProperties", ClassId::CBHOverhaulProperties, 800002},
    {"CBHOverhaulItem", ClassId::CBHOverhaulItem, 800003},
    {"CBHMeasuringUnit", ClassId::CBHMeasuringUnit, 800004},
    {"CBHLaserSetup", ClassId::CBHLaserSetup, 800007},
    {"CBHMeasurementXy", ClassId::CBHMeasurementXy, 800008},
    {"CBHMeasurementXySensor", ClassId::CBHMeasurementXySensor, 800009},
    {"CBHMeasurementXyManual", ClassId::CBHMeasurementXyManual, 800010},
    {"CBHMeasurementXyOval", ClassId::CBHMeasurementXyOval, 800011},
    {"CBHMeasurementXyAbsolute", ClassId::CBHMeasurementXyAbsolute, 800012},
    {"CBHEllipse", ClassId::CBHEllipse, 800013},
    {"CBHResultXy", ClassId::CBHResultXy, 800014},
    {"CBHLinePreset", ClassId::CBHLinePreset, 800015},
    {"CBHGroup", ClassId::CBHGroup, 800016},
    {"CBHGroupList", ClassId::CBHGroupList, 800017},
    {"CBHPlaneList", ClassId::CBHPlaneList, 800018},
    {"CBHResultPlane", ClassId::CBHResultPlane, 800019},
    {"CBHMeasurementPlane", ClassId::CBHMeasurementPlane, 800020},
    {"CBHMeasurementLaserDrift", ClassId::CBHMeasurementLaserDrift, 800021},
    {"CBHTrendPoint", ClassId::CBHTrendPoint, 800022},
    {"CBHLineTransformation", ClassId::CBHLineTransformation, 800023},
    {"CBHMeasurementXyMove", ClassId::CBHMeasurementXyMove, 800024},
    {"CBHResultType", ClassId::CBHResultType, 800025},
    {"CBHSpliceTable", ClassId::CBHSpliceTable, 800026},
    {"CBHSpliceTableItem", ClassId::CBHSpliceTableItem, 800027},
    {"CBHSplice", ClassId::CBHSplice, 800028},
    {"CBHSpliceManual", ClassId::CBHSpliceManual, 800029},
    {"CBHElement", ClassId::CBHElement, 800030},
    {"CBHElementList", ClassId::CBHElementList, 800031},
    {"CBHOverhaulStructure", ClassId::CBHOverhaulStructure, 800033},
    {"CBHLaserFixation", ClassId::CBHLaserFixation, 800035},
    {"CBHSpliceManager", ClassId::CBHSpliceManager, 800036},
    {"CBHNameGenerator", ClassId::CBHNameGenerator, 800037},
    {"CBHSupportPoint", ClassId::CBHSupportPoint, 800038},
    {"CBHBusinessSettingsModel", ClassId::CBHBusinessSettingsModel, 800039},
    {"CBHSpliceAuto", ClassId::CBHSpliceAuto, 800040},
    {"CBHSpliceRotating", ClassId::CBHSpliceRotating, 800041},
    {"CBHMeasurementXyTwoPoints", ClassId::CBHMeasurementXyTwoPoints, 800042},
    {"CBHMeasurementXyOrthodoxTurbine", ClassId::CBHMeasurementXyOrthodoxTurbine, 800043},
};

// Uniqueness is checked within this table only, not against the class ids.
const NamedNumber errorCodes[] = {
    {"Creation", ErrorCode::Creation, 300002},
    {"Domain", ErrorCode::Domain, 300003},
    {"SettingsLimit", ErrorCode::SettingsLimit, 300004},
    {"FixedLimit", ErrorCode::FixedLimit, 300005},
    {"ResultCheck", ErrorCode::ResultCheck, 300006},
    {"FileIo", ErrorCode::FileIo, 300007},
};
} // namespace

TEST(ClassIdsTest, EveryClassHasItsId)
{
    std::set<int> seen;
    for (const NamedNumber& id : classIds)
    {
        SCOPED_TRACE(id.name);
        EXPECT_EQ(id.value, id.expected);
        // std::set::insert reports false as its second member when the value is already present,
        // which flags a duplicate id.
        EXPECT_TRUE(seen.insert(id.value).second) << "the id is taken twice";
    }
}

// Only the ids listed in the table are checked against the four numbers that must stay free.
TEST(ClassIdsTest, BoreIdsLeaveTheUnusedNumbersFree)
{
    for (const NamedNumber& id : classIds)
    {
        SCOPED_TRACE(id.name);
        for (int unused : {800005, 800006, 800032, 800034})
            EXPECT_NE(id.value, unused);
    }
}

// The three test models are made locally, while the business settings are read through their
// singleton instance.
TEST(ClassIdsTest, SettingsClassesAnswerTheirIds)
{
    TestBaseModel base;
    TestShaftModel shaft;
    TestBoreModel bore;
    EXPECT_EQ(CBBusinessSettings::GetInstance()->GetClassId(), ClassId::CBBusinessSettings);
    EXPECT_EQ(base.GetClassId(), ClassId::CBBusinessSettingsModel);
    EXPECT_EQ(shaft.GetClassId(), ClassId::CBSBusinessSettingsModel);
    EXPECT_EQ(bore.GetClassId(), ClassId::CBHBusinessSettingsModel);
}

TEST(ErrorCodesTest, EveryKindHasItsCode)
{
    std::set<int> seen;
    for (const NamedNumber& code : errorCodes)
    {
        SCOPED_TRACE(code.name);
        EXPECT_EQ(code.value, code.expected);
        // A duplicate code makes insert fail, just as for the class ids.
        EXPECT_TRUE(seen.insert(code.value).second) << "the code is taken twice";
    }
}
