/*
 * Google Test cases for CBFoot, the fixation used here, and for feet held by a CBMachine. The
 * first group checks a lone foot: defaults, type texts, change signals, three-decimal rounding of
 * corrections, per-orientation corrections, validation of distance and thermal growth, copying,
 * the two shim points and their lists, the order of errors, and the byte frame Serialize writes
 * and reads. The second group adds feet to a machine. There, a correction between the two end
 * fixations is taken from the ends in proportion to its distance, distance validation compares
 * against neighbouring fixations, and a foot's machine link ends with the machine.
 */
#include "ArchiveBuffers.h"
#include "CBFixation.h"
#include "CBFoot.h"
#include "CBMachine.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "FixationFixtures.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
const QString noText(QLatin1String(""));

// Returns the bytes Serialize writes for the foot, failing the test if Serialize reports false.
QByteArray FootBytes(CBFoot& foot)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(foot.Serialize(ar)); });
}

// Builds a foot frame under 310000, the id GetClassId reports for a foot, from the fixation frame
// followed by the frames of shim point 0 and shim point 1, in that order.
QByteArray FootFrame(const QByteArray& fixation, const QByteArray& point0, const QByteArray& point1)
{
    return Frame(310000, HexBytes().raw(fixation).raw(point0).raw(point1));
}

TEST_F(FixationTest, ANewFootStandsUnfixedWithoutGrowthOrDistance)
{
    CBFoot foot;
    EXPECT_EQ(foot.GetClassId(), 310000);
    EXPECT_EQ(foot.GetFixationType(), CBFixation::TypeFoot);
    EXPECT_TRUE(foot.HasThermalGrowth());
    EXPECT_EQ(foot.GetThermalGrowthVertical().GetValue(), 0.0);
    EXPECT_EQ(foot.GetThermalGrowthHorizontal().GetValueType(), CBBaseValue::TypeFineLength);
    EXPECT_EQ(foot.GetDistance().GetValueType(), CBBaseValue::TypeLength);
    EXPECT_FALSE(foot.GetDistance().IsDefined());
    EXPECT_FALSE(foot.IsFixed());
    EXPECT_EQ(foot.GetCorrection(CBFixation::Vertical), 0.0);
    EXPECT_EQ(foot.GetMachine(), nullptr);
    EXPECT_FALSE(foot.IsMachineVShape());
    EXPECT_FALSE(foot.IsModified());
    EXPECT_EQ(foot.GetFixationTypeText(), QStringLiteral("Foot"));
}

TEST_F(FixationTest, TypeTexts)
{
    const struct
    {
        int type;
        const char* text;
    } rows[] = {{0, "Foot"}, {1, "Flange"}, {2, "Bearing"}, {3, "None"}, {-1, "None"}, {7, "None"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(CBFixation::GetFixationTypeText(row.type), QString::fromLatin1(row.text));
    }
    EXPECT_EQ(CBFixation::GetFixationTypeList(), (QList<int>{0, 1, 2}));
}

TEST_F(FixationTest, SettersSignalOnlyAChange)
{
    CBFoot foot;
    QSignalSpy modified(&foot, &CBObject::signalModified);
    foot.SetThermalGrowthVertical(0.05, QStringLiteral("0.05"));
    foot.SetThermalGrowthVertical(0.05, QStringLiteral("0.05"));
    foot.SetThermalGrowthHorizontal(-0.02, noText);
    foot.SetDistance(400.0, noText);
    foot.SetDistance(400.0, noText);
    // Five setter calls, of which two repeat a value already set, give exactly three
    // signalModified emissions.
    EXPECT_EQ(modified.count(), 3);
    EXPECT_EQ(foot.GetThermalGrowthVertical().GetText(), QStringLiteral("0.05"));
    EXPECT_EQ(foot.GetThermalGrowthHorizontal().GetValue(), -0.02);
    EXPECT_EQ(foot.GetDistance().GetValue(), 400.0);
    EXPECT_TRUE(foot.IsModified());
}

TEST_F(FixationTest, SetFixedTwiceSignalsFixedOnce)
{
    CBFoot foot;
    QSignalSpy fixed(&foot, &CBFixation::signalFixationFixed);
    QSignalSpy modified(&foot, &CBObject::signalModified);
    foot.SetFixed(true);
    foot.SetFixed(true);
    EXPECT_TRUE(foot.IsFixed());
    // Repeating SetFixed(true) emits neither signal again; un-fixing emits signalModified but not
    // signalFixationFixed.
    EXPECT_EQ(fixed.count(), 1);
    EXPECT_EQ(modified.count(), 1);
    foot.SetFixed(false);
    EXPECT_EQ(fixed.count(), 1) << "only becoming fixed is told";
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(FixationTest, AddCorrectionKeepsThreeDecimals)
{
    const struct
    {
        double start;
        double delta;
        double sum;
    } rows[] = {{0.1, 0.0004, 0.1},   {0.1, 0.0006, 0.101},   {0.1, 0.0005, 0.101},
                {0.0, -0.0004, 0.0},  {-0.1, -0.0006, -0.101}, {0.25, 0.0, 0.25},
                {1.2345, 0.0, 1.235}, {0.0, 2.5, 2.5}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.start << " + " << row.delta);
        for (const int orientation : {CBFixation::Vertical, CBFixation::Horizontal})
        {
            CBFoot foot;
            foot.SetCorrection(row.start, orientation);
            foot.AddCorrection(row.delta, orientation);
            EXPECT_NEAR(foot.GetCorrection(orientation), row.sum, 1e-12);
            // The other orientation (1 - orientation) must stay at 0.
            EXPECT_EQ(foot.GetCorrection(1 - orientation), 0.0);
        }
    }
}

TEST_F(FixationTest, CorrectionsOfAFixationOfItsOwn)
{
    CBFoot foot;
    QSignalSpy modified(&foot, &CBObject::signalModified);
    foot.SetCorrection(0.3, CBFixation::Vertical);
    foot.SetCorrection(-0.2, CBFixation::Horizontal);
    EXPECT_EQ(foot.GetCorrection(CBFixation::Vertical), 0.3);
    EXPECT_EQ(foot.GetCorrection(CBFixation::Horizontal), -0.2);
    EXPECT_EQ(modified.count(), 2);

    // Orientations outside the two change nothing and have no correction.
    foot.SetCorrection(1.0, 2);
    foot.AddCorrection(1.0, -1);
    EXPECT_EQ(foot.GetCorrection(2), UNDEFINED_DOUBLE);
    EXPECT_EQ(modified.count(), 2);

    // Clearing both orientations costs a single signalModified, bringing the count from 2 to 3.
    foot.ClearCorrections();
    EXPECT_EQ(foot.GetCorrection(CBFixation::Vertical), 0.0);
    EXPECT_EQ(foot.GetCorrection(CBFixation::Horizontal), 0.0);
    EXPECT_EQ(modified.count(), 3);
}

TEST_F(FixationTest, CheckBeforeResultsNeedsTheDistanceBeyondTheFirst)
{
    CBFoot foot;
    // The argument true marks the first fixation, which needs no distance; any other fixation
    // without a distance fails with FixationDistanceUndefined.
    EXPECT_TRUE(foot.CheckBeforeResults(true)) << "the first fixation needs no distance";
    EXPECT_EQ(foot.GetLastError(false), 0);
    EXPECT_FALSE(foot.CheckBeforeResults(false));
    EXPECT_EQ(foot.GetLastError(true), MessageId::FixationDistanceUndefined);
    EXPECT_EQ(NewestErrorEntry(),
              "300006 308004 CheckBeforeResults: The distance of the fixation from the first "
              "fixation is not defined.");
    foot.SetDistance(500.0, noText);
    EXPECT_TRUE(foot.CheckBeforeResults(false));
}

TEST_F(FixationTest, DistanceValidatorWithoutAMachine)
{
    CBFoot foot;
    const struct
    {
        double value;
        bool accepted;
    } rows[] = {{1.0, true}, {400.0, true}, {100000.0, true}, {0.5, false}, {0.0, false},
                {-10.0, false}, {100000.5, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        QString message;
        EXPECT_EQ(foot.GetDistance().Validate(&message, row.value), row.accepted);
        EXPECT_EQ(message.isEmpty(), row.accepted);
    }
}

TEST_F(FixationTest, ThermalGrowthValidatorUsesTheLengthLimits)
{
    CBFoot foot;
    QString message;
    EXPECT_TRUE(foot.GetThermalGrowthVertical().Validate(&message, -1000000.0));
    EXPECT_TRUE(foot.GetThermalGrowthHorizontal().Validate(&message, 0.0));
    EXPECT_TRUE(message.isEmpty());
    // The message stays empty through both accepted values and is filled only by the refusal of
    // 1000000.5.
    EXPECT_FALSE(foot.GetThermalGrowthVertical().Validate(&message, 1000000.5));
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(FixationTest, OperatorCopiesValuesAndFixedButNotCorrections)
{
    CBFoot source;
    source.SetThermalGrowthVertical(0.05, QStringLiteral("0.05"));
    source.SetThermalGrowthHorizontal(0.01, noText);
    source.SetDistance(300.0, QStringLiteral("300"));
    source.SetFixed(true);
    source.SetCorrection(0.4, CBFixation::Vertical);

    CBFoot target;
    target.SetCorrection(-0.1, CBFixation::Horizontal);
    QSignalSpy modified(&target, &CBObject::signalModified);
    // Copies the growths with their texts, the distance and the fixed flag, with one
    // signalModified. The target's own corrections stay: vertical 0, horizontal -0.1.
    target.CopyCommonValues(&source);
    EXPECT_EQ(modified.count(), 1) << "one notification";
    EXPECT_EQ(target.GetThermalGrowthVertical().GetText(), QStringLiteral("0.05"));
    EXPECT_EQ(target.GetThermalGrowthHorizontal().GetValue(), 0.01);
    EXPECT_EQ(target.GetDistance().GetValue(), 300.0);
    EXPECT_TRUE(target.IsFixed());
    EXPECT_EQ(target.GetCorrection(CBFixation::Vertical), 0.0);
    EXPECT_EQ(target.GetCorrection(CBFixation::Horizontal), -0.1);

    // A null source changes nothing and emits nothing.
    target.CopyCommonValues(nullptr);
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(FixationTest, CopyConstructorCopiesWithoutAChange)
{
    CBFoot source;
    source.SetDistance(250.0, noText);
    source.SetFixed(true);
    source.SetCorrection(0.2, CBFixation::Vertical);
    source.SetUseShimList(true, CBFoot::ShimPoint1);
    ASSERT_TRUE(source.AddShim(0.3, CBFoot::BothShimPoints));

    // Unlike the setters, the copy constructor leaves the new foot unmodified; corrections are not
    // copied, while the shim-list flags and shims are.
    const CBFoot copy(&source);
    EXPECT_FALSE(copy.IsModified());
    // The getters used below are not const, hence the cast away from const.
    CBFoot& c = const_cast<CBFoot&>(copy);
    EXPECT_EQ(c.GetDistance().GetValue(), 250.0);
    EXPECT_TRUE(c.IsFixed());
    EXPECT_EQ(c.GetCorrection(CBFixation::Vertical), 0.0);
    EXPECT_FALSE(c.UsesShimList(CBFoot::ShimPoint0));
    EXPECT_TRUE(c.UsesShimList(CBFoot::ShimPoint1));
    EXPECT_EQ(c.GetShimCount(CBFoot::ShimPoint1), 1);
    // The shim added with BothShimPoints also reached point 0, which keeps no list, so its total
    // is 0.3.
    EXPECT_DOUBLE_EQ(c.GetShimTotal(CBFoot::ShimPoint0), 0.3);

    // A null source leaves every value at its default, so the distance stays undefined.
    const CBFoot fromNothing(static_cast<const CBFoot*>(nullptr));
    EXPECT_FALSE(const_cast<CBFoot&>(fromNothing).GetDistance().IsDefined());
}

TEST_F(FixationTest, FootAssignmentCopiesShimPoints)
{
    CBFoot source;
    source.SetShimThickness(1.5, CBFoot::ShimPoint0);
    source.SetDistance(100.0, noText);
    CBFoot target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    target = source;
    // Assignment copies the shim thickness of point 0 and the distance with a single
    // signalModified.
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(target.GetShimTotal(CBFoot::ShimPoint0), 1.5);
    EXPECT_EQ(target.GetShimTotal(CBFoot::ShimPoint1), 0.0);
    EXPECT_EQ(target.GetDistance().GetValue(), 100.0);
}

TEST_F(FixationTest, ShimSelectors)
{
    const struct
    {
        int which;
        double total0;
        double total1;
    } rows[] = {{CBFoot::ShimPoint0, 0.5, 0.0},
                {CBFoot::ShimPoint1, 0.0, 0.5},
                {CBFoot::BothShimPoints, 0.5, 0.5},
                {5, 0.0, 0.0},
                {-1, 0.0, 0.0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.which);
        CBFoot added;
        EXPECT_TRUE(added.AddShim(0.5, row.which));
        EXPECT_EQ(added.GetShimTotal(CBFoot::ShimPoint0), row.total0);
        EXPECT_EQ(added.GetShimTotal(CBFoot::ShimPoint1), row.total1);

        CBFoot set;
        EXPECT_TRUE(set.SetShimThickness(0.5, row.which));
        EXPECT_EQ(set.GetShimTotal(CBFoot::ShimPoint0), row.total0);
        EXPECT_EQ(set.GetShimTotal(CBFoot::ShimPoint1), row.total1);

        EXPECT_TRUE(added.DeleteShim(0.5, row.which));
        EXPECT_EQ(added.GetShimTotal(CBFoot::ShimPoint0), 0.0);
        EXPECT_EQ(added.GetShimTotal(CBFoot::ShimPoint1), 0.0);
    }
}

TEST_F(FixationTest, ShimListOfEachShimPoint)
{
    CBFoot foot;
    QSignalSpy modified(&foot, &CBObject::signalModified);
    // Turning both lists on emits once; repeating it emits nothing.
    foot.SetUseShimList(true, CBFoot::BothShimPoints);
    EXPECT_EQ(modified.count(), 1);
    foot.SetUseShimList(true, CBFoot::BothShimPoints);
    EXPECT_EQ(modified.count(), 1) << "unchanged";
    ASSERT_TRUE(foot.AddShim(0.1, CBFoot::ShimPoint0));
    ASSERT_TRUE(foot.AddShim(0.2, CBFoot::ShimPoint0));
    ASSERT_TRUE(foot.AddShim(0.3, CBFoot::ShimPoint1));
    EXPECT_EQ(foot.GetShimCount(CBFoot::ShimPoint0), 2);
    EXPECT_EQ(foot.GetShimCount(CBFoot::ShimPoint1), 1);
    // BothShimPoints has no count of its own, so it reads 0.
    EXPECT_EQ(foot.GetShimCount(CBFoot::BothShimPoints), 0);
    // Index 0 of point 0 reads 0.2, the second shim added, not 0.1; BothShimPoints reads the same
    // as point 0 here.
    EXPECT_EQ(foot.GetShimThickness(0, CBFoot::ShimPoint0), 0.2);
    EXPECT_EQ(foot.GetShimThickness(0, CBFoot::BothShimPoints), 0.2);
    EXPECT_EQ(foot.GetShimThickness(0, CBFoot::ShimPoint1), 0.3);
    // An unknown selector or an index past the two shims gives UNDEFINED_DOUBLE.
    EXPECT_EQ(foot.GetShimThickness(0, 5), UNDEFINED_DOUBLE);
    EXPECT_EQ(foot.GetShimThickness(2, CBFoot::ShimPoint0), UNDEFINED_DOUBLE);

    foot.SetUseShimList(false, CBFoot::ShimPoint1);
    EXPECT_TRUE(foot.UsesShimList(CBFoot::ShimPoint0));
    EXPECT_FALSE(foot.UsesShimList(CBFoot::ShimPoint1));
    foot.SetUseShimList(false, CBFoot::ShimPoint0);
    // BothShimPoints reports a list only while both points use one.
    EXPECT_FALSE(foot.UsesShimList(CBFoot::BothShimPoints));

    // GetShimPoint returns something that can be dereferenced; only indices 0 and 1 exist, and 2
    // and -1 give null.
    EXPECT_EQ(foot.GetShimPoint(0), &*foot.GetShimPoint(0));
    EXPECT_NE(foot.GetShimPoint(0), foot.GetShimPoint(1));
    EXPECT_EQ(foot.GetShimPoint(2), nullptr);
    EXPECT_EQ(foot.GetShimPoint(-1), nullptr);
}

TEST_F(FixationTest, DeleteShimThatIsNotThere)
{
    CBFoot foot;
    foot.SetUseShimList(true, CBFoot::BothShimPoints);
    ASSERT_TRUE(foot.AddShim(0.2, CBFoot::ShimPoint0));
    // Shim point 1 holds no 0.2 shim, so the delete fails with FootShimNotFound and leaves point
    // 0's shim in place.
    EXPECT_FALSE(foot.DeleteShim(0.2, CBFoot::BothShimPoints)) << "shim point 1 has none";
    EXPECT_EQ(foot.GetLastError(false), MessageId::FootShimNotFound);
    EXPECT_EQ(NewestErrorEntry(),
              "300003 310003 DeleteShim: No shim of this thickness was found to remove.");
    EXPECT_EQ(foot.GetShimCount(CBFoot::ShimPoint0), 1) << "shim point 0 was not reached";
    // Clearing the error first lets the next GetLastError show that the successful delete raised
    // nothing new.
    foot.ClearError(true);
    EXPECT_TRUE(foot.DeleteShim(0.2, CBFoot::ShimPoint0));
    EXPECT_EQ(foot.GetLastError(false), 0);
}

TEST_F(FixationTest, ShimPointChangesReachTheFoot)
{
    CBFoot foot;
    // A change made directly on shim point 1 marks the foot modified.
    foot.GetShimPoint(1)->SetShimThickness(2.0, noText);
    EXPECT_TRUE(foot.IsModified());
    // ClearModified(true) also clears the shim points, and SetModified(ModifiedSelf, true) marks
    // shim point 0 as well.
    foot.ClearModified(true);
    EXPECT_FALSE(foot.IsModified());
    EXPECT_FALSE(foot.GetShimPoint(1)->IsModified());
    foot.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(foot.GetShimPoint(0)->IsModified());
}

TEST_F(FixationTest, ErrorsOfTheShimPointsComeAfterTheFoots)
{
    CBFoot foot;
    foot.GetShimPoint(1)->RaiseError(ErrorCode::Creation, MessageId::ShimmedPointShimNotCreated,
                                     QStringLiteral("AddShim"), QString());
    // An error raised on a shim point shows as the foot's last error until the foot raises its
    // own; ClearError(true) clears both.
    EXPECT_EQ(foot.GetLastError(false), MessageId::ShimmedPointShimNotCreated);
    foot.CheckBeforeResults(false);
    EXPECT_EQ(foot.GetLastError(false), MessageId::FixationDistanceUndefined);
    foot.ClearError(true);
    EXPECT_EQ(foot.GetLastError(false), 0);
}

TEST_F(FixationTest, DefaultFootFrame)
{
    CBFoot foot;
    const QByteArray expected =
        FootFrame(DefaultFixationFrame(), DefaultShimPointFrame(), DefaultShimPointFrame());
    EXPECT_EQ(Hex(FootBytes(foot)), Hex(expected));
}

TEST_F(FixationTest, FootFrameReadsBack)
{
    const QByteArray fixation =
        FixationFrame(ValueFrame(u"0.05", 13, BitsOf(0.05)), ValueFrame(nullptr, 13, Bits::Zero),
                      ValueFrame(u"400", 13, BitsOf(400.0)), true, 0.25, -0.5);
    const QByteArray shims = ShimFrame(ValueFrame(u"", 13, Bits::PointTwo), nullptr);
    // Shim point 1 uses its list and holds one shim, which the foot reads back as 0.2.
    const QByteArray point1 = ShimmedPointFrame(true, ValueFrame(u"", 13, Bits::PointTwo), 1, shims);
    const QByteArray bytes = FootFrame(fixation, DefaultShimPointFrame(), point1);

    Reader reader(bytes);
    CBFoot foot;
    QSignalSpy modified(&foot, &CBObject::signalModified);
    ASSERT_TRUE(foot.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(foot.GetThermalGrowthVertical().GetText(), QStringLiteral("0.05"));
    EXPECT_EQ(foot.GetDistance().GetValue(), 400.0);
    EXPECT_TRUE(foot.IsFixed());
    EXPECT_EQ(foot.GetCorrection(CBFixation::Vertical), 0.25);
    EXPECT_EQ(foot.GetCorrection(CBFixation::Horizontal), -0.5);
    EXPECT_TRUE(foot.UsesShimList(CBFoot::ShimPoint1));
    EXPECT_EQ(foot.GetShimThickness(0, CBFoot::ShimPoint1), 0.2);
    // Written back byte for byte, so every field read is also written.
    EXPECT_EQ(Hex(FootBytes(foot)), Hex(bytes)) << "written back as read";
}

TEST_F(FixationTest, AShortFixationFrameLeavesTheFieldDefaults)
{
    // Only the thermal growths: the distance reads as 0 with an empty text,
    // the flag as false, the corrections as 0.
    const QByteArray growth = ValueFrame(u"0.1", 13, Bits::PointOne);
    const QByteArray fixation = Frame(308000, HexBytes().raw(growth).raw(growth));
    const QByteArray bytes =
        FootFrame(fixation, DefaultShimPointFrame(), DefaultShimPointFrame());
    Reader reader(bytes);
    CBFoot foot;
    // The values set here must be overwritten by the defaults of the fields the short frame lacks.
    foot.SetFixed(true);
    foot.SetCorrection(0.3, CBFixation::Vertical);
    ASSERT_TRUE(foot.Serialize(reader.ar));
    EXPECT_EQ(foot.GetThermalGrowthHorizontal().GetValue(), 0.1);
    EXPECT_EQ(foot.GetDistance().GetValue(), 0.0);
    EXPECT_FALSE(foot.IsFixed());
    EXPECT_EQ(foot.GetCorrection(CBFixation::Vertical), 0.0);
}

TEST_F(FixationTest, ATruncatedFootFrameFails)
{
    const QByteArray bytes =
        FootFrame(DefaultFixationFrame(), DefaultShimPointFrame(), DefaultShimPointFrame());
    // Cuts inside the head, inside the fixation frame, further in, and one byte short of the end
    // must each fail with an error left on the archive.
    for (const int cut : {4, 20, 60, int(bytes.size()) - 1})
    {
        SCOPED_TRACE(cut);
        Reader reader(bytes.left(cut));
        CBFoot foot;
        EXPECT_FALSE(foot.Serialize(reader.ar));
        EXPECT_TRUE(reader.ar.HasError());
    }
}
}

namespace
{
// A machine standing on feet at the given distances (undefined for none).
void AddFeet(CBMachine& machine, std::initializer_list<double> distances)
{
    int index = 0;
    for (const double distance : distances)
    {
        // Indices rise from 0 in list order; a failed ASSERT returns from the helper and leaves
        // the remaining feet unadded.
        CBFixation* foot = machine.AddFixation(index++, CBFixation::TypeFoot);
        ASSERT_NE(foot, nullptr);
        ASSERT_EQ(foot->GetMachine(), &machine);
        // UNDEFINED_DOUBLE in the list leaves that foot without a distance.
        foot->SetDistance(distance, noText);
    }
}

TEST_F(FixationTest, CorrectionsBetweenTheEndsFollowTheMachine)
{
    const struct
    {
        const char* name;
        std::vector<double> distances;
        int fixation;
        double expected;
    } rows[] = {
        {"middle of three", {0, 400, 1000}, 1, 0.44},
        {"first of three", {0, 400, 1000}, 0, 0.2},
        {"last of three", {0, 400, 1000}, 2, 0.8},
        {"second of four", {0, 250, 500, 1000}, 1, 0.35},
        {"third of four", {0, 250, 500, 1000}, 2, 0.5},
        {"second of two", {0, 1000}, 1, 0.8},
        {"middle without a distance", {0, UNDEFINED_DOUBLE, 1000}, 1, UNDEFINED_DOUBLE},
        {"last without a distance", {0, 400, UNDEFINED_DOUBLE}, 1, UNDEFINED_DOUBLE},
        {"last at the first", {0, 400, 0}, 1, UNDEFINED_DOUBLE},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBMachine machine;
        int index = 0;
        for (const double distance : row.distances)
        {
            CBFixation* foot = machine.AddFixation(index++, CBFixation::TypeFoot);
            ASSERT_NE(foot, nullptr);
            foot->SetDistance(distance, noText);
            // Whatever is stored at a fixation between the ends does not count.
            foot->SetCorrection(5.0, CBFixation::Vertical);
        }
        const int last = machine.GetFixationCount() - 1;
        machine.GetFixation(0)->SetCorrection(0.2, CBFixation::Vertical);
        machine.GetFixation(last)->SetCorrection(0.8, CBFixation::Vertical);
        // Orientation 0 is the vertical one that the ends were given; orientation 1 was never set
        // and must read 0.
        const double correction = machine.GetFixation(row.fixation)->GetCorrection(0);
        if (row.expected == UNDEFINED_DOUBLE)
        {
            EXPECT_EQ(correction, UNDEFINED_DOUBLE);
        }
        else
        {
            EXPECT_NEAR(correction, row.expected, 1e-12);
            EXPECT_EQ(machine.GetFixation(row.fixation)->GetCorrection(1), 0.0);
        }
    }
}

TEST_F(FixationTest, TheMachineChecksTheDistance)
{
    CBMachine machine;
    AddFeet(machine, {0, 400, 1000});
    CBFixation* middle = machine.GetFixation(1);
    const struct
    {
        double value;
        const char* message; // nullptr: accepted
    } rows[] = {{500, nullptr},
                {999, nullptr},
                {400, nullptr},
                {0.5, "*"},
                {1000, "The distance must be smaller than that of the next fixation."},
                {1200, "The distance must be smaller than that of the next fixation."}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        QString message;
        EXPECT_EQ(middle->GetDistance().Validate(&message, row.value), row.message == nullptr);
        if (row.message && QString::fromLatin1(row.message) != QStringLiteral("*"))
        {
            EXPECT_EQ(message, QString::fromLatin1(row.message));
        }
    }
    QString message;
    // The last foot, at 1000, may not move to 400, which equals the previous fixation's distance.
    EXPECT_FALSE(machine.GetFixation(2)->GetDistance().Validate(&message, 400.0))
        << "equal to the one before";
    EXPECT_EQ(message, QStringLiteral("The distance must be greater than that of the previous "
                                      "fixation."));
}

TEST_F(FixationTest, MachineLink)
{
    auto machine = std::make_unique<CBMachine>();
    CBFoot foot;
    foot.SetMachine(nullptr);
    EXPECT_EQ(foot.GetMachine(), nullptr);
    QObject notAMachine;
    // An object that is not a CBMachine leaves the link null.
    foot.SetMachine(&notAMachine);
    EXPECT_EQ(foot.GetMachine(), nullptr);
    foot.SetMachine(machine.get());
    EXPECT_EQ(foot.GetMachine(), machine.get());
    EXPECT_FALSE(foot.IsMachineVShape()) << "the machine has no feet";

    AddFeet(*machine, {0, 500});
    // V-shape is read through the linked machine, so it stays false until the machine has feet and
    // is set to a V shape.
    machine->SetVShape(true);
    EXPECT_TRUE(machine->IsVShape());
    EXPECT_TRUE(foot.IsMachineVShape());

    // Linked to another machine, the first one's end no longer concerns it.
    CBMachine other;
    foot.SetMachine(&other);
    // Destroying the first machine after relinking leaves the link to the other machine untouched.
    machine.reset();
    EXPECT_EQ(foot.GetMachine(), &other);

    auto last = std::make_unique<CBMachine>();
    foot.SetMachine(last.get());
    // Destroying the linked machine clears the link, and the V-shape query then reads false.
    last.reset();
    EXPECT_EQ(foot.GetMachine(), nullptr) << "cleared when the machine goes";
    EXPECT_FALSE(foot.IsMachineVShape());
}

TEST_F(FixationTest, ACopyKeepsTheMachineLink)
{
    CBMachine machine;
    AddFeet(machine, {0});
    auto* foot = static_cast<CBFoot*>(machine.GetFixation(0));
    // The copy constructor keeps the source's machine link, while assignment leaves the target's
    // own null link.
    CBFoot copy(foot);
    EXPECT_EQ(copy.GetMachine(), &machine);
    CBFoot assigned;
    assigned = *foot;
    EXPECT_EQ(assigned.GetMachine(), nullptr) << "assignment leaves the link";
}
}
