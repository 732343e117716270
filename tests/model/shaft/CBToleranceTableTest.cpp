/*
 * Checks CBToleranceTable, a list of speed rows, each holding two angle/offset limit pairs, which
 * answers limit queries at the linked coupling's speed by stepwise or linear interpolation.
 * MainsSettingsModel, installed through UseMains, fixes the unit system, tells the tables whether
 * the built-in rows are the 60 Hz or 50 Hz ones, and supplies the device id and user name used in
 * keys and file headers. The tests cover interpolation, built-in tables, row searches and edits,
 * signals, display names, key generation, copying and Ostrel import. They also cover the
 * serialized frame and whole files with their header, written in a temporary directory.
 */
#include "ArchiveBuffers.h"
#include "CBCoupling.h"
#include "CBOstrelToleranceFile.h"
#include "CBToleranceTable.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "CouplingFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "ShaftFixtures.h"
#include "TimeZoneGuard.h"
#include "ToleranceFixtures.h"
#include "Undefined.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>

namespace
{
using Row = CBToleranceTable::STableRow;

// Units of system 1 and the mains frequency of the built-in tables.
class MainsSettingsModel : public UnitSettingsModel
{
public:
    // Passes unit system 1 and the other two arguments to UnitSettingsModel unchanged; the device
    // id and user are returned as given, null ones included.
    MainsSettingsModel(bool at60Hz, QString deviceId, QString user)
        : UnitSettingsModel(1, 4, 6), m_at60Hz(at60Hz), m_deviceId(std::move(deviceId)),
          m_user(std::move(user))
    {
    }
    QString GetDeviceId() override { return m_deviceId; }
    QString GetUserName() override { return m_user; }
    // Answers only the ShaftTolerances60Hz key, with true when the model was built for 60 Hz; any
    // other key reports no answer and sets value to false.
    bool QueryBool(int key, bool& value) override
    {
        value = key == ShaftTolerances60Hz && m_at60Hz;
        return key == ShaftTolerances60Hz;
    }

private:
    bool m_at60Hz;
    QString m_deviceId;
    QString m_user;
};

class ToleranceTableTest : public CouplingTest
{
protected:
    // Each call resets the singleton's model before installing a new one, so settings from an
    // earlier test or loop pass do not carry over.
    static void UseMains(bool at60Hz, const QString& deviceId = QString(),
                         const QString& user = QString())
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(new MainsSettingsModel(at60Hz, deviceId, user)));
    }
};

// In the default 60 Hz table, level 1 reads angle1 or offset1 and level 2 reads angle2 or offset2;
// interpolation 2 is linear between rows and 1 steps.
TEST_F(ToleranceTableTest, LimitsAtTheCouplingsSpeed)
{
    UseMains(true);
    struct Case
    {
        const char* what;
        double rpm;
        int interpolation;
        double Row::*column;
        int level;
        double expected;
    };
    // Above the last row, linear mode extends the slope of the last rows: 0.0002 at 7200 falls by
    // 0.0001 per 3600 rpm, so 800 rpm further gives 0.0002 - 0.0001 * 800 / 3600.
    const double extended = 0.0002 - 0.0001 * 800.0 / 3600.0;
    // Linear at 1000 lies a third of the way from 900 (0.001) to 1200 (0.0008), and stepping at
    // 1000 gives the 1200 row's 0.0008. Below the first row both modes give the first row's value.
    // Above the last row stepping gives 0, and a linear extension that would go negative is held
    // at 0.
    const Case cases[] = {
        {"at a row", 900, 2, &Row::angle1, 1, 0.001},
        {"between rows", 1000, 2, &Row::angle1, 1, 0.001 - 0.0002 * 100.0 / 300.0},
        {"between rows, level 2", 1000, 2, &Row::angle2, 2, 0.0007 - 0.0002 * 100.0 / 300.0},
        {"between rows, offset", 1000, 2, &Row::offset1, 1, 0.1524 - 0.0508 * 100.0 / 300.0},
        {"below the first row", 500, 2, &Row::angle1, 1, 0.0015},
        {"above the last row, extended", 8000, 2, &Row::angle1, 1, extended},
        {"extended below zero", 20000, 2, &Row::offset2, 2, 0.0},
        {"steps between rows", 1000, 1, &Row::angle1, 1, 0.0008},
        {"steps below the first row", 500, 1, &Row::angle1, 1, 0.0015},
        {"steps above the last row", 8000, 1, &Row::angle1, 1, 0.0},
        {"the lowest row", 600, 2, &Row::angle1, 1, 0.0015},
        {"the highest row", 7200, 2, &Row::offset1, 1, 0.0254},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBCoupling coupling;
        CBToleranceTable table(&coupling, nullptr, "table");
        ASSERT_TRUE(table.CreateDefaultTable(0));
        table.SetInterpolationType(c.interpolation);
        coupling.GetRpm().SetValue(c.rpm);
        double out = -1.0;
        // The member pointer only decides whether the offset or the angle getter is asked; the
        // level argument picks the column.
        const bool isOffset = c.column == &Row::offset1 || c.column == &Row::offset2;
        EXPECT_TRUE(isOffset ? table.GetOffset(&out, 0, c.level) : table.GetAngle(&out, 0, c.level));
        // At a row's own speed the value must come back exactly, without rounding from
        // interpolation arithmetic.
        if (c.rpm == 900)
        {
            EXPECT_EQ(out, c.expected); // exactly the row's value
        }
        EXPECT_DOUBLE_EQ(out, c.expected);
    }
}

// A single row answers at and below its speed with its own value, but gives 0 above it, where
// there is no second row to extend from; an undefined speed fails and writes UNDEFINED_DOUBLE.
TEST_F(ToleranceTableTest, SingleRowsAndMissingSpeeds)
{
    struct Case
    {
        const char* what;
        double rpm;
        bool answer;
        double expected;
    };
    const Case cases[] = {
        {"at the row", 1000, true, 0.002},
        {"below the row", 500, true, 0.002},
        {"above the row", 1500, true, 0.0},
        {"no speed", UNDEFINED_DOUBLE, false, UNDEFINED_DOUBLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBCoupling coupling;
        CBToleranceTable table(&coupling, nullptr, "table");
        table.SetRows({{1000, 0.002, 0.05, 0.001, 0.02}});
        coupling.GetRpm().SetValue(c.rpm);
        double out = -1.0;
        EXPECT_EQ(table.GetAngle(&out, 0, 1), c.answer);
        EXPECT_EQ(out, c.expected);
    }

    // A table without a coupling has no speed to look up, so its query fails too.
    CBToleranceTable standalone;
    double out = -1.0;
    EXPECT_FALSE(standalone.GetAngle(&out, 0, 1));
    EXPECT_EQ(out, UNDEFINED_DOUBLE);

    CBCoupling coupling;
    CBToleranceTable empty(&coupling, nullptr, "empty");
    // An empty table fails even with a defined speed.
    empty.ClearRows();
    coupling.GetRpm().SetValue(1000);
    EXPECT_FALSE(empty.GetAngle(&out, 0, 1));
}

// For coupling types 1 and 2 the offset query fails without touching out, which keeps 4.5, while
// the angle query still succeeds.
TEST_F(ToleranceTableTest, AngleOnlyCouplingsHaveNoOffsetLimit)
{
    for (int type : {1, 2})
    {
        SCOPED_TRACE(type);
        CBCoupling coupling;
        coupling.SetCouplingType(type);
        coupling.GetRpm().SetValue(1000);
        CBToleranceTable table(&coupling, nullptr, "table");
        double out = 4.5;
        EXPECT_FALSE(table.GetOffset(&out, 0, 1));
        EXPECT_EQ(out, 4.5);
        EXPECT_TRUE(table.GetAngle(&out, 0, 1));
    }
}

// Each case gives the kind, the mains frequency, the row count and the first and last rows. Kinds
// 0 and 7 at 60 Hz share rows, as do kinds 0 and 1 at 50 Hz; the spacer shaft tables hold zero
// offsets, and the cardan rows repeat one limit from 1 to 10000 rpm.
TEST_F(ToleranceTableTest, BuiltInTables)
{
    struct Case
    {
        int kind;
        bool at60Hz;
        int rows;
        Row first;
        Row last;
        const char* name;
    };
    const Case cases[] = {
        {0, true, 6, {600, 0.0015, 0.2286, 0.001, 0.127}, {7200, 0.0002, 0.0254, 0.0001, 0.0127},
         "60 Hz Short flexible coupling tolerances"},
        {0, false, 4, {750, 0.0013, 0.19, 0.0009, 0.09}, {6000, 0.0003, 0.03, 0.0002, 0.02},
         "50 Hz Short flexible coupling tolerances"},
        {1, false, 4, {750, 0.0013, 0.19, 0.0009, 0.09}, {6000, 0.0003, 0.03, 0.0002, 0.02},
         "50 Hz Standard tolerances"},
        {7, true, 6, {600, 0.0015, 0.2286, 0.001, 0.127}, {7200, 0.0002, 0.0254, 0.0001, 0.0127},
         "60 Hz Standard tolerances"},
        {2, true, 6, {600, 0.006, 0, 0.0036, 0}, {7200, 0.0005, 0, 0.0003, 0},
         "60 Hz Spacer shaft tolerances"},
        {2, false, 4, {750, 0.005, 0, 0.003, 0}, {6000, 0.0006, 0, 0.0004, 0},
         "50 Hz Spacer shaft tolerances"},
        {3, true, 2, {1, 0.00436, 0.01, 0.00436, 0.01}, {10000, 0.00436, 0.01, 0.00436, 0.01},
         "60 Hz Cardan shaft tolerances"},
    };
    // Rows are compared field by field, exactly.
    const auto same = [](const Row& a, const Row& b) {
        return a.rpm == b.rpm && a.angle1 == b.angle1 && a.offset1 == b.offset1 &&
               a.angle2 == b.angle2 && a.offset2 == b.offset2;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseMains(c.at60Hz);
        CBToleranceTable table;
        // The comment, interpolation type and key are set before CreateDefaultTable: the comment
        // and interpolation type survive, while the key is replaced by the default one.
        table.SetComment(QStringLiteral("kept"));
        table.SetInterpolationType(1);
        table.SetKey(QStringLiteral("mine"));
        QSignalSpy modified(&table, &CBObject::signalModified);
        EXPECT_TRUE(table.CreateDefaultTable(c.kind));
        // Building a table emits exactly one signalModified, however many fields change.
        EXPECT_EQ(modified.count(), 1);
        ASSERT_EQ(table.GetRowCount(), c.rows);
        EXPECT_TRUE(same(table.GetRows().first(), c.first));
        EXPECT_TRUE(same(table.GetRows().last(), c.last));
        EXPECT_EQ(table.GetName(), QString::fromUtf8(c.name));
        EXPECT_EQ(table.GetKey(), QStringLiteral("Default tolerance"));
        // The name follows the kind and the frequency, and the time is a fixed value, not the
        // current time.
        EXPECT_EQ(table.GetTime(), QDateTime(QDate(2003, 9, 14), QTime(15, 0)));
        EXPECT_EQ(table.GetComment(), QStringLiteral("kept"));
        EXPECT_EQ(table.GetInterpolationType(), 1);
    }
}

TEST_F(ToleranceTableTest, NewTablesAndCouplingTypes)
{
    UseMains(true);
    // A table built without a coupling is standalone and starts as the 60 Hz standard table, with
    // linear interpolation, the vector flag off and an empty comment.
    CBToleranceTable alone;
    EXPECT_TRUE(alone.IsStandaloneTable());
    EXPECT_EQ(alone.GetName(), QStringLiteral("60 Hz Standard tolerances"));
    EXPECT_TRUE(alone.IsLinearInterpolation());
    EXPECT_FALSE(alone.IsVector());
    EXPECT_TRUE(alone.GetComment().isEmpty());

    CBCoupling coupling;
    // A table built with a coupling is a coupling table.
    CBToleranceTable owned(&coupling, nullptr, "owned");
    EXPECT_TRUE(owned.IsCouplingTable());

    // A new type brings its own table: spacer shafts' rows limit angles only.
    alone.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(alone.GetName(), QStringLiteral("60 Hz Spacer shaft tolerances"));
    EXPECT_EQ(alone.GetRows().first().angle1, 0.006);
    EXPECT_EQ(alone.GetRows().first().offset1, 0.0);

    // An owned table rebuilds from its coupling's type when asked, and the cardan table has two
    // rows.
    coupling.SetCouplingType(CBBaseCoupling::TypeCardanShaft);
    EXPECT_TRUE(owned.CreateDefaultTableForCouplingType());
    EXPECT_EQ(owned.GetRowCount(), 2);

    // Only one default table key exists.
    const auto& keys = CBToleranceTable::GetDefaultTableKeys();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.first().key, QStringLiteral("000000001"));
    EXPECT_EQ(keys.first().name, QStringLiteral("Standard tolerances"));
}

TEST_F(ToleranceTableTest, SearchesAndTheirBounds)
{
    CBToleranceTable table;
    // The rows are unsorted, with a tie at 1200 and the speeds -1 and 1e8.
    table.SetRows({{1200, 0, 0, 0, 0},
                   {600, 0, 0, 0, 0},
                   {1200, 0, 0, 0, 0},
                   {-1, 0, 0, 0, 0},
                   {1e8, 0, 0, 0, 0},
                   {900, 0, 0, 0, 0}});
    struct Case
    {
        const char* what;
        int found;
        int expected;
    };
    // Inclusive searches accept an equal speed and report the first of tied rows; exclusive ones
    // skip it, so below 1200 the nearest row is 900, at index 5. The searches never find the
    // speeds -1 and 1e8, but both count for the lowest and highest index.
    const Case cases[] = {
        {"below 1200, inclusive: the first of the ties", table.FindRowBelow(1200, true), 0},
        {"below 1200, exclusive", table.FindRowBelow(1200, false), 5},
        {"below 600, exclusive: rpm -1 never counts", table.FindRowBelow(600, false), -1},
        {"above 1200, exclusive: rpm 1e8 never counts", table.FindRowAbove(1200, false), -1},
        {"above 1000", table.FindRowAbove(1000, false), 0},
        {"above 600, inclusive", table.FindRowAbove(600, true), 1},
        {"lowest: rpm -1", table.IndexOfLowestRpm(), 3},
        {"highest: 1e8, the last on ties", table.IndexOfHighestRpm(), 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.found, c.expected);
    }
    // An empty table has no lowest or highest row, and both lookups report -1.
    CBToleranceTable empty;
    empty.ClearRows();
    EXPECT_EQ(empty.IndexOfLowestRpm(), -1);
    EXPECT_EQ(empty.IndexOfHighestRpm(), -1);
}

TEST_F(ToleranceTableTest, RowsAndSignals)
{
    CBToleranceTable table;
    table.ClearRows();
    QSignalSpy modified(&table, &CBObject::signalModified);
    // Two adds, one SetRow in range and one RemoveRow in range give four signals; index 2 is out
    // of range for both calls, which fail without a signal.
    EXPECT_TRUE(table.AddRow({100, 1, 2, 3, 4}));
    EXPECT_TRUE(table.AddRow({200, 1, 2, 3, 4}));
    EXPECT_FALSE(table.SetRow(2, {300, 0, 0, 0, 0}));
    EXPECT_TRUE(table.SetRow(1, {300, 0, 0, 0, 0}));
    EXPECT_FALSE(table.RemoveRow(2));
    EXPECT_TRUE(table.RemoveRow(0));
    EXPECT_EQ(modified.count(), 4);
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetRows().first().rpm, 300);

    // Setters given the value already held emit nothing.
    modified.clear();
    table.SetName(table.GetName());
    table.SetKey(table.GetKey());
    table.SetTableFlag(false);
    table.SetOwnerKind(table.GetOwnerKind());
    EXPECT_EQ(modified.count(), 0);
    table.SetComment(QString()); // a null text differs from the empty one
    table.SetTableFlag(true);
    table.SetTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // The null comment, the flag change and the new time count one signal each.
    EXPECT_EQ(modified.count(), 3);
}

TEST_F(ToleranceTableTest, RowValuesAndTextsInTheTablesFormat)
{
    UseMains(true);
    // Row 3 of the 60 Hz short flexible table is 1800 rpm; in the angle-offset format its angles
    // come back in mrad, 0.3 and 0.5, ordered speed, level 2 pair, level 1 pair.
    CBToleranceTable table;
    table.CreateDefaultTable(0);
    table.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset);
    double rpm = 0, first2 = 0, second2 = 0, first1 = 0, second1 = 0;
    ASSERT_TRUE(table.GetRowValues(3, &rpm, &first2, &second2, &first1, &second1));
    EXPECT_EQ(rpm, 1800);
    EXPECT_DOUBLE_EQ(first2, 0.3); // mrad
    EXPECT_DOUBLE_EQ(second2, 0.0508);
    EXPECT_DOUBLE_EQ(first1, 0.5);
    EXPECT_DOUBLE_EQ(second1, 0.0762);

    QString texts[5];
    ASSERT_TRUE(table.GetRowTexts(3, texts[0], texts[1], texts[2], texts[3], texts[4]));
    EXPECT_EQ(texts[0], QStringLiteral("1800"));
    // Index 6 is one past the six rows and -1 lies before the first; the failed GetRowTexts sets
    // all five texts to UNDEFINED_TEXT, overwriting the "1800" from the earlier call.
    EXPECT_FALSE(table.GetRowValues(6, &rpm, &first2, &second2, &first1, &second1));
    EXPECT_FALSE(table.GetRowTexts(-1, texts[0], texts[1], texts[2], texts[3], texts[4]));
    for (const QString& text : texts)
        EXPECT_EQ(text, QString::fromLatin1(UNDEFINED_TEXT));
}

TEST_F(ToleranceTableTest, FrequencyClassAndDisplayName)
{
    UseMains(true);
    struct Case
    {
        QList<double> rpms;
        const char16_t* name;
        int frequencyClass;
        const char16_t* displayName;
    };
    // The frequency class comes from the rows' speeds: class 1 shows as a "50 Hz " prefix and
    // class 2 as "60 Hz ", while class 0, from unmatched speeds or no rows, leaves the name bare.
    // The last two names are shown unchanged even though their class is set.
    const Case cases[] = {
        {{600, 1800.2}, u"Pumps", 2, u"60 Hz Pumps"},
        {{750, 1500}, u"Pumps", 1, u"50 Hz Pumps"},
        {{300, 3000}, u"Pumps", 2, u"60 Hz Pumps"},
        {{1000, 1001}, u"Pumps", 0, u"Pumps"},
        {{}, u"Pumps", 0, u"Pumps"},
        {{750}, u"50 Hz Pumps", 1, u"50 Hz Pumps"},
        {{600}, u"60er Pumps", 2, u"60er Pumps"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        CBToleranceTable table;
        QList<Row> rows;
        for (double rpm : c.rpms)
            rows.append({rpm, 0, 0, 0, 0});
        table.SetRows(rows);
        table.SetName(QString::fromUtf16(c.name));
        EXPECT_EQ(table.GetFrequencyClass(), c.frequencyClass);
        EXPECT_EQ(table.GetDisplayName(), QString::fromUtf16(c.displayName));
    }
}

// A key joins the device id, the seconds since the epoch and a counter that starts at 1000000 in
// each new second and counts up within it.
TEST_F(ToleranceTableTest, KeysCountWithinASecond)
{
    UseMains(false, QStringLiteral("D7"));
    const QDateTime at5(QDate(2026, 1, 2), QTime(10, 0, 5), Qt::UTC);
    const QDateTime at6 = at5.addSecs(1);
    const QString epoch6 = QString::number(at6.toSecsSinceEpoch());
    // The first call moves the generator to an earlier second, so the next call, at at6, begins a
    // new count.
    CBToleranceTable::GenerateKey(at5);
    EXPECT_EQ(CBToleranceTable::GenerateKey(at6), QStringLiteral("D7-%1-1000000").arg(epoch6));
    EXPECT_EQ(CBToleranceTable::GenerateKey(at6), QStringLiteral("D7-%1-1000001").arg(epoch6));
    EXPECT_TRUE(CBToleranceTable::GenerateKey(at6.addSecs(1)).endsWith(u"-1000000"));

    // Without a settings model the device id is empty, so the key begins with the separator.
    CBBusinessSettings::GetInstance()->ResetModel();
    EXPECT_TRUE(CBToleranceTable::GenerateKey(at5).startsWith(u"-"));
}

TEST_F(ToleranceTableTest, CopiesKeepTheirOwnerKind)
{
    UseMains(true);
    CBToleranceTable source;
    source.SetRows({{100, 1, 2, 3, 4}});
    source.SetKey(QStringLiteral("k"));
    source.SetComment(QStringLiteral("c"));
    source.SetTableFlag(true);
    source.SetInterpolationType(1);
    source.SetVector(true);

    CBCoupling coupling;
    CBToleranceTable target(&coupling, nullptr, "target");
    // CopyTable takes rows, key, comment, flag, interpolation type and vector flag, but the target
    // stays a coupling table; a null source fails.
    EXPECT_TRUE(target.CopyTable(&source));
    EXPECT_EQ(target.GetRowCount(), 1);
    EXPECT_EQ(target.GetKey(), QStringLiteral("k"));
    EXPECT_EQ(target.GetComment(), QStringLiteral("c"));
    EXPECT_TRUE(target.GetTableFlag());
    EXPECT_EQ(target.GetInterpolationType(), 1);
    EXPECT_TRUE(target.IsVector());
    EXPECT_TRUE(target.IsCouplingTable());
    EXPECT_FALSE(target.CopyTable(nullptr));

    // A table of another coupling type is refused before anything changes.
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    EXPECT_FALSE(target.CopyTable(&source));
    // The row count and the key show that the refused copy changed nothing.
    EXPECT_EQ(target.GetRowCount(), 1);
    EXPECT_EQ(target.GetKey(), QStringLiteral("k"));

    CBToleranceTable assigned(&coupling, nullptr, "assigned");
    // Assignment, unlike CopyTable, also takes the source's standalone kind.
    assigned = source;
    EXPECT_TRUE(assigned.IsStandaloneTable());
    EXPECT_EQ(assigned.GetRowCount(), 1);

    // Constructing from another table copies its key, vector flag and rows.
    CBToleranceTable copy(&source, nullptr, "copy");
    EXPECT_EQ(copy.GetKey(), QStringLiteral("k"));
    EXPECT_TRUE(copy.IsVector());
    EXPECT_EQ(copy.GetRowCount(), 1);
}

// An Ostrel file of a short flexible coupling, in angle and offset (format 2).
CBOstrelToleranceFile OstrelFile(const QList<Row>& rows)
{
    CBOstrelToleranceFile file;
    file.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    file.SetName(QStringLiteral("Imported"));
    file.SetDescription(QStringLiteral("from the instrument"));
    file.SetFrequency(1);
    file.SetType5(true);
    // The rows are sized before SetRow fills them by index.
    file.Resize(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        // mrad and mm, as a file of format 2 holds them.
        file.SetRow(static_cast<unsigned>(i), row.rpm, row.angle1 * 1000, row.offset1,
                    row.angle2 * 1000, row.offset2);
    }
    return file;
}

TEST_F(ToleranceTableTest, ImportsAnOstrelFile)
{
    UseMains(true);
    // The offsets are exact binary fractions such as 0.0625, so they must come back exactly, while
    // the angles, divided by 1000 again on import, only match within 1e-9.
    const CBOstrelToleranceFile file =
        OstrelFile({{1000, 0.002, 0.25, 0.001, 0.125}, {3000, 0.0005, 0.0625, 0.00025, 0.03125}});
    CBToleranceTable table;
    ASSERT_TRUE(table.ImportOstrelToleranceFile(&file));
    ASSERT_EQ(table.GetRowCount(), 2);
    const Row& row = table.GetRows().last();
    EXPECT_EQ(row.rpm, 3000);
    EXPECT_NEAR(row.angle1, 0.0005, 1e-9);
    EXPECT_EQ(row.offset1, 0.0625);
    EXPECT_NEAR(row.angle2, 0.00025, 1e-9);
    EXPECT_EQ(row.offset2, 0.03125);
    // The file's name and description become the table's name and comment; the import also sets
    // stepwise interpolation and the vector flag, and gives the table a generated key, not the
    // default one.
    EXPECT_EQ(table.GetName(), QStringLiteral("Imported"));
    EXPECT_EQ(table.GetComment(), QStringLiteral("from the instrument"));
    EXPECT_EQ(table.GetInterpolationType(), 1);
    EXPECT_TRUE(table.IsVector());
    EXPECT_NE(table.GetKey(), QStringLiteral("Default tolerance"));

    CBToleranceTable other;
    // A table for spacer shafts refuses the short flexible file and keeps its rows and name; a
    // null file is refused too.
    other.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    const int rowsBefore = other.GetRowCount();
    const QString nameBefore = other.GetName();
    EXPECT_FALSE(other.ImportOstrelToleranceFile(&file));
    EXPECT_EQ(other.GetRowCount(), rowsBefore);
    EXPECT_EQ(other.GetName(), nameBefore);
    EXPECT_FALSE(other.ImportOstrelToleranceFile(nullptr));
}

TEST_F(ToleranceTableTest, FrameAgainstHandBuiltBytes)
{
    // The UTC guard keeps the serialized time independent of the local time zone.
    TimeZoneGuard utc("UTC");
    CBToleranceTable table;
    FillSample(table);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(table.Serialize(ar)); })),
              Hex(SampleFrame()));

    CBToleranceTable read;
    // The vector flag is cleared first, so the true value read back must come from the frame.
    read.SetVector(false);
    Reader reader(SampleFrame());
    EXPECT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(read.GetRowCount(), 2);
    EXPECT_EQ(read.GetRows().last().offset2, 0.03125);
    EXPECT_EQ(read.GetKey(), QStringLiteral("K1"));
    EXPECT_EQ(read.GetTime(), QDateTime(QDate(2003, 9, 14), QTime(15, 0)));
    // The comment read back is empty but not null.
    EXPECT_TRUE(read.GetComment().isEmpty());
    EXPECT_FALSE(read.GetComment().isNull());
    EXPECT_TRUE(read.GetTableFlag());
    EXPECT_TRUE(read.IsVector());
}

TEST_F(ToleranceTableTest, ARowCountTheFrameCannotHoldIsAReadError)
{
    TimeZoneGuard utc("UTC");
    // A count of 3 is one more than the two rows the sample frame holds, and the other two counts
    // are far beyond it; each fails with ArchiveReadFailed and leaves no rows.
    for (quint32 count : {3U, 0x80000000U, 0xFFFFFFFFU})
    {
        SCOPED_TRACE(count);
        CBToleranceTable read;
        Reader reader(SampleFrame(count));
        EXPECT_FALSE(read.Serialize(reader.ar));
        EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
        EXPECT_EQ(read.GetRowCount(), 0);
    }
}

class ToleranceTableFileTest : public ToleranceTableTest
{
protected:
    // Each test gets a fresh temporary directory and the path of one table file inside it.
    void SetUp() override
    {
        ToleranceTableTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("pumps.tol"));
    }

    void WriteFile(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when it leaves scope, before the test reads or loads it.
        file.write(bytes);
    }

    QByteArray ReadFile()
    {
        QFile file(path);
        // An unreadable file yields an empty array, which then fails the hex comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
};

// The measurement-file header of a table file: magic, kind 1, code page
// 151, null time, the name, the settings user, seven null strings, then the
// seven user strings, all null.
QByteArray TableFileHeader(const QByteArray& name, const QByteArray& user)
{
    HexBytes header;
    header.le32(0x14101970).u8(1).u8(151).le32(0);
    for (const QByteArray& text : {name, user})
    {
        // Each string is written as a one-byte length followed by its bytes, so only the low byte
        // of a longer length would be kept.
        header.u8(unsigned(text.size()));
        header.raw(text);
    }
    return header.raw(QByteArray(7, 0)).raw(QByteArray(7, 0));
}

TEST_F(ToleranceTableFileTest, SavesAndLoadsTheFileBytes)
{
    TimeZoneGuard utc("UTC");
    UseMains(true, QString(), QStringLiteral("Ann"));
    CBToleranceTable table;
    FillSample(table);
    table.GetFileHeader().SetName(QStringLiteral("Pumps"));
    // Saving writes the header, with the settings user, followed by the same frame the archive
    // test checks.
    ASSERT_TRUE(table.Save(path));
    EXPECT_EQ(Hex(ReadFile()), Hex(TableFileHeader("Pumps", "Ann") + SampleFrame()));

    // Loading takes the name and user from the file's header, not from the settings, and leaves
    // the table unmodified.
    WriteFile(TableFileHeader("Fans", "Bo") + SampleFrame());
    CBToleranceTable loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetFileHeader().GetHeader().name, QStringLiteral("Fans"));
    EXPECT_EQ(loaded.GetFileHeader().GetHeader().user, QStringLiteral("Bo"));
    EXPECT_EQ(loaded.GetRowCount(), 2);
    EXPECT_EQ(loaded.GetKey(), QStringLiteral("K1"));
    EXPECT_FALSE(loaded.IsModified());
}

// A PC's settings give no user: the header keeps the one the file had. An
// instrument's settings user wins.
TEST_F(ToleranceTableFileTest, TheHeaderKeepsItsUserWhenTheSettingsGiveNone)
{
    TimeZoneGuard utc("UTC");
    struct SCase
    {
        const char* what;
        QString settingsUser;
        QByteArray expected;
    };
    // A null and an empty settings user both keep the header's own user.
    for (const SCase& c : {SCase{"the settings user wins", QStringLiteral("Ann"), "Ann"},
                           SCase{"no settings user", QString(), "Tech A"},
                           SCase{"an empty one", QLatin1String(""), "Tech A"}})
    {
        SCOPED_TRACE(c.what);
        UseMains(true, QString(), c.settingsUser);
        CBToleranceTable table;
        FillSample(table);
        table.GetFileHeader().SetName(QStringLiteral("Pumps"));
        table.GetFileHeader().SetUser(QStringLiteral("Tech A"));
        ASSERT_TRUE(table.Save(path));
        EXPECT_EQ(Hex(ReadFile()), Hex(TableFileHeader("Pumps", c.expected) + SampleFrame()));
    }
}

TEST_F(ToleranceTableFileTest, AHeaderThatFailsToReadFailsTheLoadWithARecord)
{
    const QByteArray whole = TableFileHeader("Fans", "Bo");
    // The three broken headers: cut to ten bytes, missing their last three bytes, and with the
    // first four bytes changed.
    for (const QByteArray& bytes : {whole.left(10), whole.left(whole.size() - 3),
                                    QByteArray(HexBytes().le32(0x14101971).raw(whole.mid(4)))})
    {
        SCOPED_TRACE(Hex(bytes));
        WriteFile(bytes);
        CBToleranceTable loaded;
        loaded.SetKey(QStringLiteral("before"));
        EXPECT_FALSE(loaded.Load(path));
        // Each failure sets ArchiveReadFailed, records a FileIo entry from CheckHeader whose text
        // names the file, and leaves the table's key as it was.
        EXPECT_EQ(loaded.GetLastError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CheckHeader"));
        EXPECT_TRUE(entry.GetText().contains(QStringLiteral("pumps.tol")));
        EXPECT_EQ(loaded.GetKey(), QStringLiteral("before"));
    }
}

TEST_F(ToleranceTableFileTest, ATruncatedTableFailsTheLoad)
{
    TimeZoneGuard utc("UTC");
    const QByteArray whole = TableFileHeader("Fans", "Bo") + SampleFrame();
    // Cutting between 1 and 200 bytes off the end fails the load with some error code; which code
    // is not checked.
    for (int cut : {1, 12, 60, 200})
    {
        SCOPED_TRACE(cut);
        WriteFile(whole.left(whole.size() - cut));
        CBToleranceTable loaded;
        EXPECT_FALSE(loaded.Load(path));
        EXPECT_NE(loaded.GetLastError(false), 0);
    }
}
}
