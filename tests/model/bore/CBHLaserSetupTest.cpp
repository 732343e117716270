/*
 * Tests CBHLaserSetup's in-memory behaviour. They cover construction defaults and the shared id
 * counter, the drift limit and default control-sensor position per unit system, creating and
 * removing the laser, sensor and control-sensor units, and how the direction is derived from unit
 * positions. They also cover when the type may change, trend points and the reference point, the
 * copy constructor, assignment and template copying, and how modification and errors of the units
 * reach the setup. Helpers give a settings model with a chosen control-sensor port, an undated
 * trend point, and a type-1 setup with laser and control sensor placed at given positions.
 */
#include "BoreTextsTest.h"
#include "UnitSystemSettings.h"
#include "CBHLaserSetup.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PinnedClock.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// U is fed wherever a value must count as undefined, so the setup refuses or ignores it.
constexpr double U = UNDEFINED_DOUBLE;

using CBHLaserSetupTest = BoreTextsTest;

// A bore settings model whose control sensors go to another port.
class CControlPortModel : public CBoreTestModel
{
public:
    explicit CControlPortModel(int port) : CBoreTestModel(1), m_port(port) {}
    // Only the control-sensor port key is answered here. Every other key goes to the base model,
    // so the remaining settings stay as in the other tests.
    bool QueryInt(int key, int& value) override
    {
        if (key != BoreControlSensorPort)
            return CBoreTestModel::QueryInt(key, value);
        value = m_port;
        return true;
    }

private:
    int m_port;
};

CBHTrendPoint Trend(double x, double y)
{
    // The point is not collected on the trend screen and gets no date of its own.
    CBHTrendPoint point(false);
    point = CBMeasuredPoint(x, y, 0.0, 0.0, 0.0);
    return point;
}

// A setup with laser and control sensor at the given positions.
std::unique_ptr<CBHLaserSetup> Watched(double laser, double control)
{
    // Type 1 with a created control sensor means the control sensor is enabled, so the direction
    // follows the positions set below, which replace the defaults the units were created with.
    auto setup = std::make_unique<CBHLaserSetup>(1);
    setup->CreateLaser();
    setup->CreateControlSensor();
    setup->GetLaser()->GetPosition().SetValue(laser);
    setup->GetControlSensor()->GetPosition().SetValue(control);
    return setup;
}
} // namespace

TEST_F(CBHLaserSetupTest, ANewSetup)
{
    // The clock is pinned so the creation stamp can be compared exactly with Now.
    const PinnedClock clock;
    const CBHLaserSetup before(1);
    CBHLaserSetup setup(2);
    EXPECT_EQ(setup.GetClassId(), 800007);
    // A new setup takes the next id from the shared counter, one past the setup made just before.
    EXPECT_EQ(setup.GetId(), before.GetId() + 1);
    EXPECT_EQ(setup.GetType(), 2);
    EXPECT_TRUE(setup.IsType2());
    EXPECT_FALSE(setup.IsType1());
    EXPECT_TRUE(setup.IsSelected());
    EXPECT_TRUE(setup.GetName().isNull());
    EXPECT_EQ(setup.GetDateTime(), clock.Now());
    EXPECT_EQ(setup.GetReferenceTrendPoint(), nullptr);
    EXPECT_EQ(setup.GetTrendPointCount(), 0);
    EXPECT_EQ(setup.GetLaser(), nullptr);
    EXPECT_EQ(setup.GetSensor(), nullptr);
    EXPECT_EQ(setup.GetControlSensor(), nullptr);
    EXPECT_FALSE(setup.IsControlSensorEnabled());
    EXPECT_FALSE(setup.IsMeasured());
    EXPECT_EQ(setup.GetDirection(), 0);
    EXPECT_EQ(setup.GetOverhaul(), nullptr);
    EXPECT_EQ(setup.GetMeasuredPlaneCount(), -1);
    EXPECT_FALSE(setup.IsModified());
    // The constructor takes any type, although SetType accepts only 1 and 2.
    EXPECT_EQ(CBHLaserSetup(7).GetType(), 7) << "any type is taken";
}

TEST_F(CBHLaserSetupTest, TheDriftLimitFollowsTheUnitSystem)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double limit;
        double controlDistance;
    } cases[] = {
        {"no settings model", NO_SETTINGS_MODEL, 0.05, 200.0},
        {"metric", 1, 0.05, 200.0},
        {"inch with mils", 2, 0.0508, 2540.0},
        {"inch with thousandths", 3, 0.0508, 2540.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case installs the settings for one unit system before the setup is built, because
        // the defaults are taken at construction.
        const auto settings = SettingsFor(c.unitSystem);
        CBHLaserSetup setup(1);
        // The inch defaults are round inch figures in the base unit: 0.002 inch is 0.0508 and 100
        // inch is 2540. The metric values are 0.05 and 200.
        EXPECT_DOUBLE_EQ(setup.GetDriftErrorLimit().GetValue(), c.limit);
        EXPECT_EQ(setup.GetDriftErrorLimit().GetValueType(), CBBaseValue::TypeFineLength);
        EXPECT_DOUBLE_EQ(setup.GetDefaultControlSensorPosition(), c.controlDistance);
        // A control sensor created later starts at the default position the setup reported, in
        // every unit system.
        setup.CreateControlSensor();
        EXPECT_DOUBLE_EQ(setup.GetControlSensor()->GetPosition().GetValue(), c.controlDistance);
    }
}

TEST_F(CBHLaserSetupTest, TheDriftLimitValidatorAcceptsZeroToFiveMillimetres)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double shown;   // in the display unit
        bool accepted;
    } cases[] = {
        {"zero without a settings model", NO_SETTINGS_MODEL, 0.0, true},
        {"five millimetres", 1, 5.0, true},
        {"just above", 1, 5.001, false},
        {"negative", 1, -0.001, false},
        {"0.2 inch in mils", 2, 200.0, true},
        {"0.201 inch in mils", 2, 201.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto settings = SettingsFor(c.unitSystem);
        CBHLaserSetup setup(1);
        QString message;
        // Validate works on the value as shown in the display unit. In mils the bound is 200,
        // which is 0.2 inch, so 201 fails while 5.001 fails in millimetres. The message is empty
        // exactly when the value is accepted.
        EXPECT_EQ(setup.GetDriftErrorLimit().Validate(&message, c.shown), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted) << qPrintable(message);
        // The setter stores what it is given; the validator serves an editor.
        setup.GetDriftErrorLimit().SetDisplayValue(c.shown, QString::number(c.shown));
        EXPECT_DOUBLE_EQ(setup.GetDriftErrorLimit().GetDisplayValue(), c.shown);
    }
    QString message;
    // The static check with null arguments fails and reports the translated no-value message. The
    // non-empty check keeps the equality from passing on two empty strings.
    EXPECT_FALSE(CBHLaserSetup::CheckDriftErrorLimit(nullptr, nullptr, &message));
    EXPECT_EQ(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(CBHLaserSetupTest, UnitsAreCreatedWithTheirDefaults)
{
    CBHLaserSetup setup(1);
    QSignalSpy modified(&setup, &CBObject::signalModified);

    setup.CreateLaser();
    const CBHMeasuringUnit* laser = setup.GetLaser();
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->IsLaserEnabled());
    EXPECT_FALSE(laser->IsSensorEnabled());
    EXPECT_EQ(laser->GetPosition(), 0.0);
    // Each translated text is first checked to be non-empty, so the name comparison cannot pass
    // with two empty strings.
    EXPECT_FALSE(GetTranslatedString(10170).isEmpty());
    EXPECT_EQ(laser->GetName(), GetTranslatedString(10170));
    EXPECT_EQ(laser->parent(), &setup);
    // The unit is parented to the setup, and creating it sends one modified signal.
    EXPECT_EQ(modified.count(), 1);
    setup.CreateLaser();
    // The final count of three after three new units shows that this repeated CreateLaser sent no
    // signal either.
    EXPECT_EQ(setup.GetLaser(), laser) << "an existing unit stays";

    setup.CreateSensor();
    const CBHMeasuringUnit* sensor = setup.GetSensor();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->IsSensorEnabled());
    EXPECT_FALSE(sensor->IsLaserEnabled());
    EXPECT_EQ(sensor->GetAveraging(), 4);
    EXPECT_EQ(sensor->GetPort(), 1);
    EXPECT_EQ(sensor->GetPosition(), 100.0);
    EXPECT_FALSE(GetTranslatedString(10136).isEmpty());
    EXPECT_EQ(sensor->GetName(), GetTranslatedString(10136));

    setup.CreateControlSensor();
    const CBHMeasuringUnit* control = setup.GetControlSensor();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsSensorEnabled());
    EXPECT_EQ(control->GetAveraging(), 6);
    EXPECT_EQ(control->GetPort(), 2);
    EXPECT_EQ(control->GetPosition(), 200.0);
    EXPECT_FALSE(GetTranslatedString(10617).isEmpty());
    EXPECT_EQ(control->GetName(), GetTranslatedString(10617));
    // Creating the control sensor also enables it. With the control sensor at 200 beyond the laser
    // at 0, the direction stays 0.
    EXPECT_TRUE(setup.IsControlSensorEnabled());
    EXPECT_EQ(setup.GetDirection(), 0);
    EXPECT_EQ(modified.count(), 3);
    EXPECT_TRUE(setup.IsModified());
}

TEST_F(CBHLaserSetupTest, TheControlSensorTakesThePortOfTheSettings)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    // The model stays installed until ResetModel below. The setup asks it for the port when it
    // creates the control sensor.
    ASSERT_TRUE(settings->SetModel(new CControlPortModel(4)));
    CBHLaserSetup setup(1);
    setup.CreateControlSensor();
    EXPECT_EQ(setup.GetControlSensor()->GetPort(), 4);
    settings->ResetModel();
}

TEST_F(CBHLaserSetupTest, RemovingUnits)
{
    auto setup = Watched(0.0, 2000.0);
    setup->CreateSensor();
    QSignalSpy modified(setup.get(), &CBObject::signalModified);

    // Removing the control sensor also turns off its use flag.
    setup->RemoveControlSensor();
    EXPECT_EQ(setup->GetControlSensor(), nullptr);
    EXPECT_FALSE(setup->IsControlSensorEnabled());
    setup->RemoveSensor();
    EXPECT_EQ(setup->GetSensor(), nullptr);
    setup->RemoveLaser();
    EXPECT_EQ(setup->GetLaser(), nullptr);
    // Each removal of an existing unit sends one signal, and removing a missing one sends none.
    EXPECT_EQ(modified.count(), 3);
    setup->RemoveLaser();
    EXPECT_EQ(modified.count(), 3) << "nothing to remove";

    // Creating it again puts it back into use.
    setup->CreateControlSensor();
    EXPECT_TRUE(setup->IsControlSensorEnabled());
}

TEST_F(CBHLaserSetupTest, TheDirectionFollowsLaserAndControlSensor)
{
    struct Case
    {
        const char* name;
        double laser, control;
        int direction;
    } cases[] = {
        {"control sensor further along", 0.0, 2000.0, 0},
        {"control sensor before the laser", 2000.0, 0.0, 1},
        {"both at one place", 500.0, 500.0, 1},
        {"an undefined position changes nothing", U, 0.0, 0},
    };
    // Direction is 0 when the control sensor lies further along than the laser, and 1 when it lies
    // before it or at the same place. An undefined laser position leaves the default 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto setup = Watched(c.laser, c.control);
        EXPECT_EQ(setup->GetDirection(), c.direction);
    }

    // Once measured, moving the units changes nothing.
    auto measured = Watched(0.0, 2000.0);
    measured->SetMeasured(true);
    measured->GetLaser()->GetPosition().SetValue(3000.0);
    // The setup is measured, so the laser moving to 3000, past the control sensor at 2000, does
    // not turn the direction to 1.
    EXPECT_EQ(measured->GetDirection(), 0);

    // Nor while the control sensor is out of use.
    auto disabled = Watched(0.0, 2000.0);
    disabled->SetControlSensorEnabled(false);
    disabled->GetLaser()->GetPosition().SetValue(3000.0);
    EXPECT_EQ(disabled->GetDirection(), 0);
    disabled->SetControlSensorEnabled(true);
    // While disabled the direction stayed 0. Enabling again compares laser 3000 with control 2000
    // and gives 1.
    EXPECT_EQ(disabled->GetDirection(), 1) << "enabling looks at the positions again";

    // A change of the direction this way is not a change of the setup.
    auto quiet = Watched(0.0, 2000.0);
    QSignalSpy modified(quiet.get(), &CBObject::signalModified);
    quiet->GetControlSensor()->GetPosition().SetValue(-10.0);
    EXPECT_EQ(quiet->GetDirection(), 1);
    // The direction turns to 1 from the control sensor moving to −10, yet the setup sends no
    // modified signal.
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(CBHLaserSetupTest, ARotatingSetupRefusesTheControlSensor)
{
    CBHLaserSetup setup(2);
    QSignalSpy modified(&setup, &CBObject::signalModified);
    // A type-2 setup neither creates the unit nor sets the flag, and sends no signal.
    setup.SetControlSensorEnabled(true);
    EXPECT_EQ(setup.GetControlSensor(), nullptr);
    EXPECT_FALSE(setup.IsControlSensorEnabled());
    EXPECT_EQ(modified.count(), 0);

    // A unit and the flag made while it was of type 1 do not count.
    CBHLaserSetup changed(1);
    changed.SetControlSensorEnabled(true);
    EXPECT_TRUE(changed.IsControlSensorEnabled());
    // Switching to type 2 keeps the unit that type 1 created, but the flag then reads false.
    ASSERT_TRUE(changed.SetType(2));
    EXPECT_NE(changed.GetControlSensor(), nullptr);
    EXPECT_FALSE(changed.IsControlSensorEnabled());
}

// With a laser the setup itself stays silent: the fixation's change is the
// unit's signal. Without one the setup signals.
TEST_F(CBHLaserSetupTest, SetTypeSignalsThroughTheLaserWhenThereIsOne)
{
    const struct
    {
        const char* name;
        bool withLaser;
        int setupSignals;
        int laserSignals;
    } rows[] = {
        {"with a laser unit", true, 0, 1},
        {"without a laser unit", false, 1, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBHLaserSetup setup(1);
        // The laser spy exists only when there is a laser unit; otherwise its count is taken as
        // zero.
        if (row.withLaser)
            setup.CreateLaser();
        QSignalSpy setupModified(&setup, &CBObject::signalModified);
        std::unique_ptr<QSignalSpy> laserModified;
        if (setup.GetLaser())
            laserModified = std::make_unique<QSignalSpy>(setup.GetLaser(), &CBObject::signalModified);
        EXPECT_TRUE(setup.SetType(2));
        EXPECT_EQ(setup.GetType(), 2);
        EXPECT_EQ(setupModified.count(), row.setupSignals);
        EXPECT_EQ(laserModified ? laserModified->count() : 0, row.laserSignals);
    }
}

TEST_F(CBHLaserSetupTest, TheTypeChangesOnlyWhileNothingIsMeasured)
{
    CBHLaserSetup setup(1);
    setup.CreateLaser();
    EXPECT_TRUE(setup.CanChangeType());
    // Setting the current type succeeds, while 3 and 0 are refused outright.
    EXPECT_TRUE(setup.SetType(1)) << "the same type";
    EXPECT_FALSE(setup.SetType(3));
    EXPECT_FALSE(setup.SetType(0));

    EXPECT_TRUE(setup.SetType(2));
    EXPECT_EQ(setup.GetType(), 2);
    // Type 2 puts the laser into fixation 1; going back to type 1 gives fixation 2.
    EXPECT_TRUE(setup.GetLaser()->IsLaserFixation1());
    EXPECT_TRUE(setup.SetType(1));
    EXPECT_EQ(setup.GetLaser()->GetLaserFixation(), 2);

    ASSERT_TRUE(setup.AddTrendPoint(Trend(0.1, 0.2)));
    EXPECT_FALSE(setup.CanChangeType());
    // Once a trend point exists, CanChangeType is false and SetType refuses any change.
    EXPECT_FALSE(setup.SetType(2));

    // Each of measured flag, trend points and reference point locks it.
    CBHLaserSetup measured(1);
    measured.SetMeasured(true);
    EXPECT_FALSE(measured.CanChangeType());
    CBHLaserSetup referenced(1);
    const CBHTrendPoint point = Trend(0.1, 0.2);
    // The reference alone locks the type even with the measured flag cleared again.
    referenced.SetReferenceTrendPoint(&point);
    referenced.SetMeasured(false);
    EXPECT_FALSE(referenced.CanChangeType());
    CBHLaserSetup listed(1);
    listed.AddTrendPoint(point);
    // The listed trend point alone locks the type, with the reference and the measured flag both
    // cleared.
    listed.SetReferenceTrendPoint(nullptr);
    listed.SetMeasured(false);
    EXPECT_FALSE(listed.CanChangeType());
}

TEST_F(CBHLaserSetupTest, TrendPoints)
{
    const PinnedClock clock;
    CBHLaserSetup setup(1);
    QSignalSpy modified(&setup, &CBObject::signalModified);
    // A point with an undefined x or y is refused without a signal and without marking the setup
    // measured.
    EXPECT_FALSE(setup.AddTrendPoint(Trend(0.1, U)));
    EXPECT_FALSE(setup.AddTrendPoint(Trend(U, 0.2)));
    EXPECT_FALSE(setup.IsMeasured());
    EXPECT_EQ(modified.count(), 0);

    // The first accepted point also becomes the reference and sets the measured flag, all in one
    // signal.
    EXPECT_TRUE(setup.AddTrendPoint(Trend(0.1, 0.2)));
    EXPECT_TRUE(setup.IsMeasured());
    ASSERT_NE(setup.GetReferenceTrendPoint(), nullptr);
    EXPECT_EQ(setup.GetReferenceTrendPoint()->GetValue1(), 0.1);
    EXPECT_EQ(modified.count(), 1);

    // A plain reading is not collected on the trend screen and taken now.
    EXPECT_TRUE(setup.AddTrendPoint(CBMeasuredPoint(0.3, 0.4, 0, 0, 10)));
    EXPECT_EQ(setup.GetTrendPointCount(), 2);
    EXPECT_EQ(setup.GetReferenceTrendPoint()->GetValue1(), 0.1) << "the first stays the reference";
    const CBHTrendPoint* last = setup.GetLastTrendPoint();
    ASSERT_EQ(last, setup.GetTrendPoint(1));
    EXPECT_EQ(last->GetValue2(), 0.4);
    EXPECT_EQ(last->GetAngle(), 10.0);
    EXPECT_FALSE(last->IsCollectedInTrendScreen());
    EXPECT_EQ(last->GetDateTime(), clock.Now());

    // Index −1 and index 2, one past the last of two points, are out of range: lookup gives null
    // and removal fails.
    for (const int index : {-1, 2})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(setup.GetTrendPoint(index), nullptr);
        EXPECT_FALSE(setup.RemoveTrendPoint(index));
    }
    EXPECT_TRUE(setup.RemoveTrendPoint(0));
    EXPECT_EQ(setup.GetTrendPoint(0)->GetValue1(), 0.3);

    // Clearing the list keeps the reference and the measured flag.
    setup.RemoveAllTrendPoints();
    EXPECT_EQ(setup.GetTrendPointCount(), 0);
    EXPECT_EQ(setup.GetLastTrendPoint(), nullptr);
    EXPECT_NE(setup.GetReferenceTrendPoint(), nullptr) << "the reference stays";
    EXPECT_TRUE(setup.IsMeasured());
}

TEST_F(CBHLaserSetupTest, TheReferenceTrendPoint)
{
    CBHLaserSetup setup(1);
    const CBHTrendPoint incomplete = Trend(0.1, U);
    // An incomplete point is not taken as the reference, and the setup stays unmeasured.
    setup.SetReferenceTrendPoint(&incomplete);
    EXPECT_EQ(setup.GetReferenceTrendPoint(), nullptr);
    EXPECT_FALSE(setup.IsMeasured());

    const CBHTrendPoint point = Trend(0.5, 0.6);
    QSignalSpy modified(&setup, &CBObject::signalModified);
    // The setup stores its own copy of the point. Setting it marks the setup measured and signals
    // once; clearing it with null signals again.
    setup.SetReferenceTrendPoint(&point);
    ASSERT_NE(setup.GetReferenceTrendPoint(), nullptr);
    EXPECT_NE(setup.GetReferenceTrendPoint(), &point) << "a copy";
    EXPECT_EQ(setup.GetReferenceTrendPoint()->GetValue2(), 0.6);
    EXPECT_TRUE(setup.IsMeasured());
    EXPECT_EQ(modified.count(), 1);

    setup.SetReferenceTrendPoint(nullptr);
    EXPECT_EQ(setup.GetReferenceTrendPoint(), nullptr);
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(CBHLaserSetupTest, CopyTrendPointsReplacesTheList)
{
    CBHLaserSetup source(1);
    source.AddTrendPoint(Trend(0.1, 0.2));
    source.AddTrendPoint(Trend(0.3, 0.4));
    CBHLaserSetup target(1);
    target.AddTrendPoint(Trend(9, 9));

    // The target's list becomes copies of the source points, while its own reference (9, 9) stays,
    // because the reference is held apart from the list.
    EXPECT_TRUE(target.CopyTrendPoints(source));
    ASSERT_EQ(target.GetTrendPointCount(), 2);
    EXPECT_EQ(target.GetTrendPoint(1)->GetValue1(), 0.3);
    EXPECT_NE(target.GetTrendPoint(1), source.GetTrendPoint(1));
    EXPECT_EQ(target.GetReferenceTrendPoint()->GetValue1(), 9.0) << "the reference is not a trend point";

    // Copying from itself leaves both points in place.
    EXPECT_TRUE(target.CopyTrendPoints(target));
    EXPECT_EQ(target.GetTrendPointCount(), 2) << "copying its own points keeps them";
}

TEST_F(CBHLaserSetupTest, SettersSignalAChange)
{
    CBHLaserSetup setup(1);
    QObject overhaul;
    QSignalSpy modified(&setup, &CBObject::signalModified);
    const QDateTime date(QDate(2024, 5, 6), QTime(10, 11, 12));
    // The second round repeats the same values, so only the first round's six changes signal.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        setup.SetSelected(false);
        setup.SetName(QStringLiteral("Setup 1"));
        setup.SetDateTime(date);
        setup.SetDirection(1);
        setup.SetMeasured(true);
        setup.SetOverhaul(&overhaul);
        EXPECT_EQ(modified.count(), 6) << "only the first round changes";
    }
    // An empty name differs from the null one set before, so it counts as a change.
    setup.SetName(QString(QLatin1String("")));
    EXPECT_EQ(modified.count(), 7) << "an empty name is not a null one";
    EXPECT_FALSE(setup.IsSelected());
    EXPECT_EQ(setup.GetDateTime(), date);
    EXPECT_EQ(setup.GetDirection(), 1);
    EXPECT_EQ(setup.GetOverhaul(), &overhaul);
}

TEST_F(CBHLaserSetupTest, TheOverhaulLinkIsGuarded)
{
    CBHLaserSetup setup(1);
    auto overhaul = std::make_unique<QObject>();
    setup.SetOverhaul(overhaul.get());
    // Once the object is destroyed, GetOverhaul reports null instead of the old address.
    overhaul.reset();
    EXPECT_EQ(setup.GetOverhaul(), nullptr);
}

TEST_F(CBHLaserSetupTest, NamesAndLists)
{
    struct Case
    {
        int value;
        int typeText;
        int directionText;
    } cases[] = {{0, 10016, 10017}, {1, 10013, 10018}, {2, 10014, 10019}, {3, 10015, 10019},
                 {-1, 10016, 10019}};
    // For type, values 0 and −1 share one text, and 3 has its own, though GetTypeList holds only 1
    // and 2. For direction, every value other than 0 and 1 shares one text.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(GetTranslatedString(c.typeText).isEmpty());
        EXPECT_EQ(CBHLaserSetup::GetTypeName(c.value), GetTranslatedString(c.typeText));
        EXPECT_FALSE(GetTranslatedString(c.directionText).isEmpty());
        EXPECT_EQ(CBHLaserSetup::GetDirectionName(c.value), GetTranslatedString(c.directionText));
    }
    EXPECT_EQ(CBHLaserSetup::GetTypeList(), QList<int>({1, 2}));
    EXPECT_EQ(CBHLaserSetup::GetDirectionList(), QList<int>({0, 1}));
    EXPECT_EQ(CBHLaserSetup::GetTypeNames(),
              QStringList({GetTranslatedString(10013), GetTranslatedString(10014)}));
    EXPECT_EQ(CBHLaserSetup::GetDirectionNames(),
              QStringList({GetTranslatedString(10017), GetTranslatedString(10018)}));
}

TEST_F(CBHLaserSetupTest, ACopyHasItsOwnIdAndNoOverhaul)
{
    QObject overhaul;
    auto source = Watched(0.0, 2000.0);
    source->CreateSensor();
    source->SetOverhaul(&overhaul);
    source->SetName(QStringLiteral("Setup 1"));
    source->SetSelected(false);
    source->GetDriftErrorLimit().SetValue(0.1);
    source->AddTrendPoint(Trend(0.1, 0.2));
    source->AddTrendPoint(Trend(0.3, 0.4));
    source->GetLaser()->SetLaserFixation(1);

    const CBHLaserSetup before(1);
    // The copy constructor takes a new id from the counter and drops the overhaul link. Everything
    // else is copied, with the units and trend points as separate objects, and the copy starts
    // unmodified.
    CBHLaserSetup copy(source.get());
    EXPECT_EQ(copy.GetId(), before.GetId() + 1);
    EXPECT_EQ(copy.GetOverhaul(), nullptr);
    EXPECT_EQ(copy.GetType(), 1);
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_EQ(copy.GetName(), QStringLiteral("Setup 1"));
    EXPECT_EQ(copy.GetDateTime(), source->GetDateTime());
    EXPECT_TRUE(copy.IsMeasured());
    EXPECT_TRUE(copy.IsControlSensorEnabled());
    EXPECT_EQ(copy.GetDriftErrorLimit().GetValue(), 0.1);
    ASSERT_EQ(copy.GetTrendPointCount(), 2);
    EXPECT_NE(copy.GetTrendPoint(0), source->GetTrendPoint(0));
    ASSERT_NE(copy.GetReferenceTrendPoint(), nullptr);
    EXPECT_EQ(copy.GetReferenceTrendPoint()->GetValue1(), 0.1);
    ASSERT_NE(copy.GetLaser(), nullptr);
    EXPECT_NE(copy.GetLaser(), source->GetLaser());
    EXPECT_TRUE(copy.GetLaser()->IsLaserFixation1());
    EXPECT_EQ(copy.GetSensor()->GetAveraging(), 4);
    EXPECT_EQ(copy.GetControlSensor()->GetPosition().GetValue(), 2000.0);
    EXPECT_FALSE(copy.IsModified());

    // Copying from a null setup gives a type-1 setup.
    const CBHLaserSetup fromNothing(static_cast<const CBHLaserSetup*>(nullptr));
    EXPECT_EQ(fromNothing.GetType(), 1);
}

// The units of a copy belong to it as those of the original do: their
// changes are changes of the setup, and the direction follows them.
TEST_F(CBHLaserSetupTest, TheUnitsOfACopyAreItsOwn)
{
    auto source = Watched(0.0, 2000.0);
    CBHLaserSetup copy(source.get());
    EXPECT_EQ(copy.GetLaser()->parent(), &copy);
    EXPECT_EQ(copy.GetControlSensor()->parent(), &copy);
    // Modified is cleared first, so IsModified afterwards shows that the control sensor's change
    // reached the copy.
    copy.ClearModified(true);
    copy.GetControlSensor()->GetPosition().SetValue(-100.0);
    EXPECT_EQ(copy.GetDirection(), 1);
    EXPECT_TRUE(copy.IsModified());
    EXPECT_EQ(source->GetDirection(), 0);

    CBHLaserSetup assigned(1);
    // Assignment does the same: the assigned units follow the target, so the laser moving to 3000
    // turns its direction to 1.
    assigned = *source;
    assigned.GetLaser()->GetPosition().SetValue(3000.0);
    EXPECT_EQ(assigned.GetDirection(), 1);
}

TEST_F(CBHLaserSetupTest, AssignmentTakesEverythingWithTheIdInOneSignal)
{
    QObject overhaul;
    auto source = Watched(0.0, 2000.0);
    source->SetOverhaul(&overhaul);
    source->AddTrendPoint(Trend(0.1, 0.2));
    CBHLaserSetup target(2);
    target.CreateSensor();
    QSignalSpy modified(&target, &CBObject::signalModified);

    // Unlike the copy constructor, assignment takes the id and the overhaul link too. It also
    // drops the sensor the source lacks, all with a single modified signal.
    target = *source;
    EXPECT_EQ(target.GetId(), source->GetId());
    EXPECT_EQ(target.GetOverhaul(), &overhaul);
    EXPECT_EQ(target.GetType(), 1);
    EXPECT_EQ(target.GetSensor(), nullptr);
    EXPECT_NE(target.GetLaser(), nullptr);
    EXPECT_TRUE(target.IsControlSensorEnabled());
    EXPECT_EQ(target.GetTrendPointCount(), 1);
    EXPECT_EQ(modified.count(), 1);

    // Self-assignment leaves the trend points in place.
    target = target;
    EXPECT_EQ(target.GetTrendPointCount(), 1);
}

TEST_F(CBHLaserSetupTest, ATemplateKeepsTheEquipmentAndNothingMeasured)
{
    auto source = Watched(0.0, 2000.0);
    source->SetName(QStringLiteral("Setup 1"));
    source->GetLaser()->SetLaserFixation(1);
    source->AddTrendPoint(Trend(0.1, 0.2));
    source->SetDirection(1);

    CBHLaserSetup target(2);
    // A template copy takes the id, name, type, units with their fixation, the control-sensor flag
    // and the direction. It leaves out the trend points, the reference and the measured flag, so
    // the type can change again.
    target.CopyAsTemplate(*source);
    EXPECT_EQ(target.GetId(), source->GetId());
    EXPECT_EQ(target.GetName(), QStringLiteral("Setup 1"));
    EXPECT_EQ(target.GetType(), 1);
    EXPECT_EQ(target.GetLaser()->GetLaserFixation(), 2);
    EXPECT_TRUE(target.IsControlSensorEnabled());
    EXPECT_EQ(target.GetDirection(), 1);
    EXPECT_EQ(target.GetTrendPointCount(), 0);
    EXPECT_EQ(target.GetReferenceTrendPoint(), nullptr);
    EXPECT_FALSE(target.IsMeasured());
    EXPECT_TRUE(target.CanChangeType());
    EXPECT_EQ(source->GetTrendPointCount(), 1) << "the source keeps its points";

    // Copying a setup as its own template clears its trend points but keeps its units.
    source->CopyAsTemplate(*source);
    EXPECT_EQ(source->GetTrendPointCount(), 0);
    EXPECT_NE(source->GetLaser(), nullptr) << "its own template keeps its units";
}

TEST_F(CBHLaserSetupTest, ChangesAndErrorsOfTheUnits)
{
    auto setup = Watched(0.0, 2000.0);
    setup->CreateSensor();
    setup->ClearModified(true);
    // A change made on a unit marks the setup itself as modified.
    setup->GetSensor()->SetAveraging(6);
    EXPECT_TRUE(setup->IsModified());

    // Marking the setup with true reaches its units as well, and ClearModified with true clears
    // them as well.
    setup->SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(setup->GetControlSensor()->IsModified());
    setup->ClearModified(true);
    EXPECT_FALSE(setup->GetLaser()->IsModified());

    setup->GetControlSensor()->RaiseError(ErrorCode::Domain, 341001, QStringLiteral("control"),
                                          QString());
    setup->GetSensor()->RaiseError(ErrorCode::Domain, 341000, QStringLiteral("sensor"), QString());
    // The sensor's error is reported though the control sensor raised its error first.
    EXPECT_EQ(setup->GetLastError(false), 341000) << "the sensor before the control sensor";
    // ClearError with false leaves the unit's error in place; only ClearError with true removes
    // it.
    setup->ClearError(false);
    EXPECT_EQ(setup->GetLastError(false), 341000);
    setup->ClearError(true);
    EXPECT_EQ(setup->GetLastError(false), 0);
}
