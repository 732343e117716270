/*
 * Tests the bore job's view and measurement properties: the defaults of a new object, the exact
 * bytes it writes, how reading clamps stored values and handles short or bad frames, which setters
 * emit signalModified, the option and cycle bit helpers, the angle and scale checks, axis labels
 * by mode and unit, assignment and the name lists. The byte tests build expected frames from
 * SPropertiesFields through the fixtures and compare hex dumps. Reading and the resolution setters
 * also switch the process-wide flag that CBHResultXy uses for its texts, and
 * ResolutionFlagGuard::IsHigh reads that flag.
 */
#include "AlternativeDefaultsModel.h"
#include "ArchiveBuffers.h"
#include "BoreTestModel.h"
#include "BoreTextsTest.h"
#include "CBHOverhaulProperties.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "PropertiesFixtures.h"
#include "ResultXyFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
class BorePropertiesTest : public BoreTextsTest
{
protected:
    // The defaults of a new object, with the user labels of the shipped file.
    static SPropertiesFields Defaults()
    {
        SPropertiesFields fields;
        fields.firstUserLabel = GetTranslatedString(10054);
        fields.secondUserLabel = GetTranslatedString(10053);
        return fields;
    }

    static void UseAlternativeDefaults()
    {
        // Installs the alternative defaults; a new object then starts with cycle flags 3 and
        // OptionD 2.
        CBBusinessSettings::GetInstance()->ResetModel();
        ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(new CAlternativeDefaultsModel(1)));
    }

    ResolutionFlagGuard resolution;
};

QByteArray PropertiesBytes(CBHOverhaulProperties& properties)
{
    // Writes the properties into a fresh archive and returns its bytes, failing the test if
    // Serialize reports false.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(properties.Serialize(ar)); });
}

// Every field away from its default and inside its range.
SPropertiesFields Filled()
{
    // Each value lies inside the range a read accepts, so reading and writing again give the same
    // bytes.
    SPropertiesFields f;
    f.order = 1;
    f.angle = {QStringLiteral("45"), 6, 45.0};
    f.visibleDistances = 0;
    f.viewType = 1;
    f.optionA = 0;
    f.coordinateSystem = 1;
    f.optionB = 1;
    f.scaling = 2;
    f.firstScale = {QStringLiteral("0.5"), 13, 0.5};
    f.secondScale = {QString(), 13, 250.0};
    f.labelsVH = 3;
    f.firstUserLabel = QStringLiteral("East");
    f.secondUserLabel = QStringLiteral("Up");
    f.optionBits = 0x12;
    f.serialNumber = QStringLiteral("SN 4711");
    f.name = QStringLiteral("Turbine 2");
    f.cycleFlags = 0xA;
    f.optionD = 2;
    f.optionC = 4;
    // A stored low resolution of 0 makes a read switch to high resolution.
    f.lowResolution = 0;
    f.firstAveraging = 64;
    f.secondAveraging = 1024;
    f.optionE = 2;
    f.optionF = 1;
    f.optionG = 1;
    f.optionH = 1;
    f.version = 9;
    return f;
}

bool ReadFrom(CBHOverhaulProperties& properties, const QByteArray& bytes)
{
    // A successful read must use up every byte of the frame.
    Reader r(bytes);
    const bool read = properties.Serialize(r.ar);
    EXPECT_TRUE(!read || r.AtEnd());
    return read;
}
} // namespace

TEST_F(BorePropertiesTest, ANewObject)
{
    CBHOverhaulProperties properties;
    EXPECT_EQ(properties.GetClassId(), 800002);
    EXPECT_EQ(properties.GetOrder(), 0);
    EXPECT_EQ(properties.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_EQ(properties.GetAngle().GetValue(), 0.0);
    EXPECT_EQ(properties.GetVisibleDistances(), 1);
    EXPECT_EQ(properties.GetViewType(), 0);
    EXPECT_TRUE(properties.GetOptionA());
    EXPECT_FALSE(properties.GetOptionB());
    EXPECT_EQ(properties.GetCoordinateSystem(), 0);
    EXPECT_EQ(properties.GetScaling(), 0);
    for (const CBValue* scale : {&properties.GetFirstScale(), &properties.GetSecondScale()})
    {
        EXPECT_EQ(scale->GetValueType(), CBBaseValue::TypeFineLength);
        EXPECT_EQ(scale->GetValue(), 1.0);
        EXPECT_EQ(scale->GetDecimals(), 3);
        // Each scale is a fine length of 1.0 shown with three decimals.
        EXPECT_EQ(scale->Format(true), "1.000");
    }
    EXPECT_EQ(properties.GetLabelsVH(), 0);
    // Option bits 7 and cycle flags 5 are the starting values the bit helper tests below rely on.
    EXPECT_EQ(properties.GetOptionBits(), 7);
    // Serial number and name start as the text "---", not empty.
    EXPECT_EQ(properties.GetSerialNumber(), "---");
    EXPECT_EQ(properties.GetName(), "---");
    EXPECT_EQ(properties.GetCycleFlags(), 5);
    EXPECT_EQ(properties.GetOptionC(), 1);
    EXPECT_EQ(properties.GetOptionD(), 1);
    // A new object starts at low resolution.
    EXPECT_TRUE(properties.IsLowResolution());
    EXPECT_FALSE(properties.IsHighResolution());
    EXPECT_EQ(properties.GetFirstAveraging(), 128);
    EXPECT_EQ(properties.GetSecondAveraging(), 512);
    EXPECT_EQ(properties.GetOptionE(), 1);
    EXPECT_EQ(properties.GetOptionF(), 3);
    EXPECT_FALSE(properties.GetOptionG());
    EXPECT_FALSE(properties.GetOptionH());
    EXPECT_EQ(properties.GetVersion(), 0);
}

TEST_F(BorePropertiesTest, FrameBytesOfANewObject)
{
    const struct
    {
        const char* what;
        std::function<void()> settings;
        std::function<void(SPropertiesFields&)> expected;
    } cases[] = {
        {"no settings model", [] {}, [](SPropertiesFields&) {}},
        {"alternative defaults", [] { UseAlternativeDefaults(); },
         [](SPropertiesFields& f) {
             f.cycleFlags = 3;
             f.optionD = 2;
         }},
        // The scales start at one inch, kept in mm with the inch unit code.
        {"inch", [] { ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(
                          new CBoreTestModel(2))); },
         [](SPropertiesFields& f) {
             f.firstScale = {QLatin1String(""), 16, 25.4};
             f.secondScale = {QLatin1String(""), 16, 25.4};
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts without a settings model and then installs its own, because a new
        // object takes some defaults from the model when it is built.
        CBBusinessSettings::GetInstance()->ResetModel();
        c.settings();
        SPropertiesFields fields = Defaults();
        c.expected(fields);
        CBHOverhaulProperties properties;
        EXPECT_EQ(Hex(PropertiesBytes(properties)), Hex(PropertiesFrame(fields)));
    }
}

TEST_F(BorePropertiesTest, TheDefaultFrameFieldByField)
{
    const QString horizontal = GetTranslatedString(10054);
    const QString vertical = GetTranslatedString(10053);
    ASSERT_FALSE(horizontal.isEmpty());
    ASSERT_FALSE(vertical.isEmpty());
    // Value frames: empty text, unit code, value.
    const QByteArray angle = HexBytes().be32(26).be32(329000).be32(1).be32(0).be16(6).be64(0);
    const QByteArray scale =
        HexBytes().be32(26).be32(329000).be32(1).be32(0).be16(13).be64(0x3FF0000000000000ull);
    HexBytes fields;
    // In stored order: order 0, angle, visible distances 1, view type 0, OptionA as byte 1,
    // coordinate system 0, OptionB as byte 0, scaling 0 and both scales.
    fields.be32(0).raw(angle).be32(1).be32(0).u8(1).be32(0).u8(0).be32(0).raw(scale).raw(scale);
    // Labels mode 0, followed by the two user labels as strings.
    fields.be32(0);
    StringBytes(fields, horizontal);
    StringBytes(fields, vertical);
    // Option bits 7, then the serial number and the name.
    fields.be32(7).qstr(u"---").qstr(u"---");
    // Cycle flags 5, OptionC and OptionD at 1, low resolution as byte 1, averaging 128 and 512,
    // OptionE 1, OptionF 3, OptionG and OptionH as bytes 0, and version 0.
    fields.be32(5).be32(1).be32(1).u8(1).be32(128).be32(512).be32(1).be32(3).u8(0).u8(0).be32(0);
    // The fields are wrapped in a frame carrying class id 800002, the id a new object reports.
    const QByteArray expected = Frame(800002, fields);

    CBHOverhaulProperties properties;
    EXPECT_EQ(Hex(PropertiesBytes(properties)), Hex(expected));
}

TEST_F(BorePropertiesTest, ReadsEveryFieldWithoutSignals)
{
    const QByteArray bytes = PropertiesFrame(Filled());
    CBHOverhaulProperties properties;
    QSignalSpy modified(&properties, &CBObject::signalModified);
    // A read sets every field without emitting signalModified and leaves the object unmodified.
    ASSERT_TRUE(ReadFrom(properties, bytes));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(properties.IsModified());
    EXPECT_EQ(properties.GetAngle().GetValue(), 45.0);
    EXPECT_EQ(properties.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_EQ(properties.GetSecondScale().GetValue(), 250.0);
    EXPECT_EQ(properties.GetSecondScale().GetValueType(), CBBaseValue::TypeFineLength);
    EXPECT_EQ(properties.GetFirstAxisLabel(), "East");
    EXPECT_EQ(properties.GetSecondAxisLabel(), "Up");
    EXPECT_EQ(properties.GetSerialNumber(), "SN 4711");
    EXPECT_EQ(properties.GetName(), "Turbine 2");
    // The stored low resolution byte 0 turns both the object and the global flag high.
    EXPECT_TRUE(properties.IsHighResolution());
    EXPECT_TRUE(ResolutionFlagGuard::IsHigh());
    EXPECT_EQ(properties.GetVersion(), 9);
    // Writing again reproduces the frame byte for byte.
    EXPECT_EQ(Hex(PropertiesBytes(properties)), Hex(bytes));
}

TEST_F(BorePropertiesTest, ReadingClampsStoredValues)
{
    using Fields = std::function<void(SPropertiesFields&)>;
    using Check = std::function<int(const CBHOverhaulProperties&)>;
    // Each case stores one out-of-range or edge value and reads that field back: enumerations out
    // of range fall back to 0, averaging of 0 or less falls back to 128 and 512, OptionE and
    // OptionF fall back to 1 and 3, while option bits and version are taken as stored.
    const struct
    {
        const char* what;
        Fields stored;
        Check read;
        int expected;
        bool alternative = false;
    } cases[] = {
        {"order 2", [](auto& f) { f.order = 2; }, [](auto& p) { return p.GetOrder(); }, 0},
        {"order 1", [](auto& f) { f.order = 1; }, [](auto& p) { return p.GetOrder(); }, 1},
        {"visible distances 5", [](auto& f) { f.visibleDistances = 5; },
         [](auto& p) { return p.GetVisibleDistances(); }, 0},
        {"view type -1", [](auto& f) { f.viewType = -1; },
         [](auto& p) { return p.GetViewType(); }, 0},
        {"coordinate system 2", [](auto& f) { f.coordinateSystem = 2; },
         [](auto& p) { return p.GetCoordinateSystem(); }, 0},
        {"scaling 3", [](auto& f) { f.scaling = 3; }, [](auto& p) { return p.GetScaling(); }, 0},
        {"scaling 2", [](auto& f) { f.scaling = 2; }, [](auto& p) { return p.GetScaling(); }, 2},
        {"labels mode 4", [](auto& f) { f.labelsVH = 4; },
         [](auto& p) { return p.GetLabelsVH(); }, 0},
        {"option bits as stored", [](auto& f) { f.optionBits = -2; },
         [](auto& p) { return p.GetOptionBits(); }, -2},
        {"cycle flags 0x13", [](auto& f) { f.cycleFlags = 0x13; },
         [](auto& p) { return p.GetCycleFlags(); }, 3},
        {"OptionD 0 keeps 1", [](auto& f) { f.optionD = 0; },
         [](auto& p) { return p.GetOptionD(); }, 1},
        {"OptionD 0 keeps 2 with the alternative defaults", [](auto& f) { f.optionD = 0; },
         [](auto& p) { return p.GetOptionD(); }, 2, true},
        {"OptionD 3 keeps 1", [](auto& f) { f.optionD = 3; },
         [](auto& p) { return p.GetOptionD(); }, 1},
        {"OptionD 2", [](auto& f) { f.optionD = 2; }, [](auto& p) { return p.GetOptionD(); }, 2},
        {"OptionC 3", [](auto& f) { f.optionC = 3; }, [](auto& p) { return p.GetOptionC(); }, 1},
        {"OptionC 4", [](auto& f) { f.optionC = 4; }, [](auto& p) { return p.GetOptionC(); }, 4},
        {"OptionC 2", [](auto& f) { f.optionC = 2; }, [](auto& p) { return p.GetOptionC(); }, 2},
        {"first averaging 0", [](auto& f) { f.firstAveraging = 0; },
         [](auto& p) { return p.GetFirstAveraging(); }, 128},
        {"second averaging -5", [](auto& f) { f.secondAveraging = -5; },
         [](auto& p) { return p.GetSecondAveraging(); }, 512},
        {"first averaging 1", [](auto& f) { f.firstAveraging = 1; },
         [](auto& p) { return p.GetFirstAveraging(); }, 1},
        {"OptionE 3", [](auto& f) { f.optionE = 3; }, [](auto& p) { return p.GetOptionE(); }, 1},
        {"OptionF 0", [](auto& f) { f.optionF = 0; }, [](auto& p) { return p.GetOptionF(); }, 3},
        {"OptionF 4", [](auto& f) { f.optionF = 4; }, [](auto& p) { return p.GetOptionF(); }, 3},
        {"OptionF 2", [](auto& f) { f.optionF = 2; }, [](auto& p) { return p.GetOptionF(); }, 2},
        {"a bool byte 2 reads false", [](auto& f) { f.optionG = 2; },
         [](auto& p) { return int(p.GetOptionG()); }, 0},
        {"version as stored", [](auto& f) { f.version = -4; },
         [](auto& p) { return p.GetVersion(); }, -4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reset for each case so that one case's alternative defaults do not reach the next.
        CBBusinessSettings::GetInstance()->ResetModel();
        if (c.alternative)
            UseAlternativeDefaults();
        SPropertiesFields fields = Defaults();
        c.stored(fields);
        CBHOverhaulProperties properties;
        ASSERT_TRUE(ReadFrom(properties, PropertiesFrame(fields)));
        // Cycle flags keep only their low four bits, so 0x13 reads 3; OptionD of 0 or 3 keeps the
        // value the object had, 1 by default or 2 under the alternative defaults; OptionC reads 3
        // as 1 but keeps 2 and 4; and a bool byte other than 1 reads false.
        EXPECT_EQ(c.read(properties), c.expected);
    }
}

TEST_F(BorePropertiesTest, AFrameThatEndsEarlyReadsDefaultsAndClamps)
{
    CBHOverhaulProperties properties;
    // OptionD is set to 2 first, to show that a missing field leaves it unchanged rather than
    // resetting it.
    properties.SetOptionD(2);
    // Only the first 16 fields are written; the rest read as zero or false and then go through the
    // same clamping as stored values.
    ASSERT_TRUE(ReadFrom(properties, PropertiesFrame(Filled(), 16)));
    EXPECT_EQ(properties.GetName(), "Turbine 2") << "field 16 is there";
    // A missing cycle flags field reads 0, which the mask keeps.
    EXPECT_EQ(properties.GetCycleFlags(), 0);
    EXPECT_EQ(properties.GetOptionD(), 2) << "unchanged";
    EXPECT_EQ(properties.GetOptionC(), 1);
    // A missing low resolution byte reads false, so the object and the global flag turn high.
    EXPECT_TRUE(properties.IsHighResolution()) << "a missing bool reads false";
    EXPECT_TRUE(ResolutionFlagGuard::IsHigh());
    EXPECT_EQ(properties.GetFirstAveraging(), 128);
    EXPECT_EQ(properties.GetSecondAveraging(), 512);
    EXPECT_EQ(properties.GetOptionE(), 1);
    EXPECT_EQ(properties.GetOptionF(), 3);
    EXPECT_FALSE(properties.GetOptionG());
    EXPECT_EQ(properties.GetVersion(), 0);

    CBHOverhaulProperties early;
    // With only the order written, every later field reads as zero, and fields for which 0 is
    // allowed, such as visible distances and the scales, keep it.
    ASSERT_TRUE(ReadFrom(early, PropertiesFrame(Filled(), 1)));
    EXPECT_EQ(early.GetOrder(), 1);
    EXPECT_EQ(early.GetVisibleDistances(), 0) << "a missing int reads 0";
    EXPECT_EQ(early.GetFirstScale().GetValue(), 0.0) << "a missing scale reads 0, not 1";
    EXPECT_EQ(early.GetSecondScale().GetValue(), 0.0);
    EXPECT_EQ(early.GetName(), "");
}

TEST_F(BorePropertiesTest, TheStoredResolutionSwitchesTheResultTexts)
{
    // The sequence false, true, false shows that the flag switches both ways in turn.
    for (const bool low : {false, true, false})
    {
        SCOPED_TRACE(low);
        SPropertiesFields fields = Defaults();
        fields.lowResolution = low ? 1 : 0;
        CBHOverhaulProperties properties;
        ASSERT_TRUE(ReadFrom(properties, PropertiesFrame(fields)));
        EXPECT_EQ(properties.IsLowResolution(), low);
        EXPECT_EQ(ResolutionFlagGuard::IsHigh(), !low);
        // The same result prints with two decimals at low resolution and three at high.
        EXPECT_EQ(CBHResultXy(0.12345, 0).GetText(0, false), low ? "0.12" : "0.123");
    }
}

TEST_F(BorePropertiesTest, ABadFrameFailsWithoutSwitchingTheResolution)
{
    SPropertiesFields oddString = Defaults();
    QByteArray bytes = PropertiesFrame(oddString);
    // The odd string case keeps the first 11 fields and everything after the 12th, and the last
    // case puts a frame of another class where the angle frame belongs.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another class", Frame(ClassId::CBHResultType, PropertiesFields(Defaults()))},
        {"frame longer than the data", bytes.left(bytes.size() - 1)},
        // The first user label's byte count made odd.
        {"odd string count",
         Frame(ClassId::CBHOverhaulProperties,
               PropertiesFields(Defaults(), 11) +
                   HexBytes().be32(3).be16(0x41).u8(0).data() +
                   PropertiesFields(Defaults()).mid(PropertiesFields(Defaults(), 12).size()))},
        {"angle of another class",
         Frame(ClassId::CBHOverhaulProperties,
               HexBytes().be32(0).raw(Frame(ClassId::CBHResultXy, {})).data())},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The flag is set low before each read, so a failed read must leave it low.
        CBHResultXy::SetLowResolution();
        Reader r(c.bytes);
        CBHOverhaulProperties properties;
        EXPECT_FALSE(properties.Serialize(r.ar));
        // A failing read marks the archive with an error as well as returning false.
        EXPECT_TRUE(r.ar.HasError());
        EXPECT_FALSE(ResolutionFlagGuard::IsHigh());
    }
}

TEST_F(BorePropertiesTest, SettersSignalOnlyAChange)
{
    using Set = std::function<void(CBHOverhaulProperties&)>;
    // Each case first sets a field to its default, which must emit nothing, then sets another
    // value twice: the first change emits at least once and the repeat adds nothing.
    const struct
    {
        const char* what;
        Set same;
        Set change;
    } cases[] = {
        {"order", [](auto& p) { p.SetOrder(0); }, [](auto& p) { p.SetOrder(1); }},
        {"visible distances", [](auto& p) { p.SetVisibleDistances(1); },
         [](auto& p) { p.SetVisibleDistances(0); }},
        {"view type", [](auto& p) { p.SetViewType(0); }, [](auto& p) { p.SetViewType(1); }},
        {"OptionA", [](auto& p) { p.SetOptionA(true); }, [](auto& p) { p.SetOptionA(false); }},
        {"OptionB", [](auto& p) { p.SetOptionB(false); }, [](auto& p) { p.SetOptionB(true); }},
        {"coordinate system", [](auto& p) { p.SetCoordinateSystem(0); },
         [](auto& p) { p.SetCoordinateSystem(1); }},
        {"scaling", [](auto& p) { p.SetScaling(0); }, [](auto& p) { p.SetScaling(2); }},
        {"labels mode", [](auto& p) { p.SetLabelsVH(0); }, [](auto& p) { p.SetLabelsVH(3); }},
        {"first user label", [](auto& p) { p.SetFirstUserAxisLabel(GetTranslatedString(10054)); },
         [](auto& p) { p.SetFirstUserAxisLabel(QStringLiteral("East")); }},
        {"second user label", [](auto& p) { p.SetSecondUserAxisLabel(GetTranslatedString(10053)); },
         [](auto& p) { p.SetSecondUserAxisLabel(QStringLiteral("Up")); }},
        {"serial number", [](auto& p) { p.SetSerialNumber(QStringLiteral("---")); },
         [](auto& p) { p.SetSerialNumber(QStringLiteral("SN 1")); }},
        {"name", [](auto& p) { p.SetName(QStringLiteral("---")); },
         [](auto& p) { p.SetName(QStringLiteral("Turbine 2")); }},
        {"OptionC", [](auto& p) { p.SetOptionC(1); }, [](auto& p) { p.SetOptionC(4); }},
        {"first averaging", [](auto& p) { p.SetFirstAveraging(128); },
         [](auto& p) { p.SetFirstAveraging(64); }},
        {"second averaging", [](auto& p) { p.SetSecondAveraging(512); },
         [](auto& p) { p.SetSecondAveraging(256); }},
        {"OptionE", [](auto& p) { p.SetOptionE(1); }, [](auto& p) { p.SetOptionE(2); }},
        {"OptionF", [](auto& p) { p.SetOptionF(3); }, [](auto& p) { p.SetOptionF(1); }},
        {"OptionG", [](auto& p) { p.SetOptionG(false); }, [](auto& p) { p.SetOptionG(true); }},
        {"OptionH", [](auto& p) { p.SetOptionH(false); }, [](auto& p) { p.SetOptionH(true); }},
        {"option bits changed", [](auto& p) { p.ChangeOptionBits(2, true); },
         [](auto& p) { p.ChangeOptionBits(2, false); }},
        {"version", [](auto& p) { p.RaiseVersion(0); }, [](auto& p) { p.RaiseVersion(3); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHOverhaulProperties properties;
        QSignalSpy modified(&properties, &CBObject::signalModified);
        c.same(properties);
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(properties.IsModified());
        c.change(properties);
        // A change may emit more than once, so the count is taken after the first change and
        // compared again after the repeat.
        const int changes = modified.count();
        EXPECT_GE(changes, 1);
        c.change(properties);
        EXPECT_EQ(modified.count(), changes) << "the same value again";
        EXPECT_TRUE(properties.IsModified());
    }
}

// A null and an empty text are different bytes in a file.
TEST_F(BorePropertiesTest, NullAndEmptyTextsDiffer)
{
    CBHOverhaulProperties properties;
    QSignalSpy modified(&properties, &CBObject::signalModified);
    // From "---", setting "" and then null counts as two changes, as do null and then "" for the
    // serial number: four signals in all, and the last value set, null or empty, stays.
    properties.SetName(QLatin1String(""));
    properties.SetName(QString());
    properties.SetSerialNumber(QString());
    properties.SetSerialNumber(QLatin1String(""));
    EXPECT_EQ(modified.count(), 4);
    EXPECT_TRUE(properties.GetName().isNull());
    EXPECT_FALSE(properties.GetSerialNumber().isNull());
}

TEST_F(BorePropertiesTest, PlainStoresSignalNothing)
{
    CBHOverhaulProperties properties;
    QSignalSpy modified(&properties, &CBObject::signalModified);
    // These setters store their value without emitting signalModified.
    properties.SetOptionBits(0x30);
    properties.SetCycleFlags(0xF);
    properties.SetOptionD(2);
    // From 0xF, toggling the bit 4 clears it, leaving 0xB, and returns true.
    EXPECT_TRUE(properties.ToggleCycleEntry(4));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(properties.GetOptionBits(), 0x30);
    EXPECT_EQ(properties.GetCycleFlags(), 0xB);
    EXPECT_EQ(properties.GetOptionD(), 2);
}

TEST_F(BorePropertiesTest, OptionBits)
{
    CBHOverhaulProperties properties;
    // TestOptionBits is true when any bit of the mask is set: 7 & 0xC is 4, while 7 & 0x8 is 0.
    EXPECT_TRUE(properties.TestOptionBits(0x4));
    EXPECT_TRUE(properties.TestOptionBits(0xC));
    EXPECT_FALSE(properties.TestOptionBits(0x8));
    // Setting 0x9 into 7 gives 0xF; clearing 0x3 afterwards gives 0xC.
    properties.ChangeOptionBits(0x9, true);
    EXPECT_EQ(properties.GetOptionBits(), 0xF);
    properties.ChangeOptionBits(0x3, false);
    EXPECT_EQ(properties.GetOptionBits(), 0xC);
}

TEST_F(BorePropertiesTest, CycleEntries)
{
    // Entries are bits 0 to 3 of the cycle flags, visited in the order 0, 3, 1, 2 and round again;
    // the next enabled entry after current is returned, so with flags 5 the step from 0 skips 3
    // and 1 and lands on 2.
    const struct
    {
        int flags;
        int current;
        int next;
    } cases[] = {
        {5, 0, 2},   {0, 0, 2},   {1, 0, 0},   {0xF, 0, 3}, {0xF, 3, 1}, {0xF, 1, 2},
        {0xF, 2, 0}, {0x2, 2, 1}, {0x4, 2, 2}, {0x8, 1, 3}, {0x1, 3, 0}, {0xF, 4, 2},
        {0xF, -1, 2}, {0x3, 3, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", current " << c.current);
        CBHOverhaulProperties properties;
        properties.SetCycleFlags(c.flags);
        // When no entry is enabled, or current lies outside 0 to 3, the result is 2.
        EXPECT_EQ(properties.GetNextCycleEntry(c.current), c.next);
    }

    CBHOverhaulProperties properties;
    // ToggleCycleEntry takes the bit value: from 5 it clears 4 and returns true, then sets it
    // again and returns false.
    EXPECT_TRUE(properties.ToggleCycleEntry(4));
    EXPECT_EQ(properties.GetCycleFlags(), 1);
    EXPECT_FALSE(properties.ToggleCycleEntry(4));
    EXPECT_EQ(properties.GetCycleFlags(), 5);
    // TestCycleFlags is true when any bit of the mask is set: 5 & 0x6 is 4, while 5 & 0xA is 0.
    EXPECT_TRUE(properties.TestCycleFlags(0x6));
    EXPECT_FALSE(properties.TestCycleFlags(0xA));
    // Flags 5 enable entries 0 and 2.
    const bool enabled[] = {true, false, true, false};
    for (int entry = 0; entry < 4; ++entry)
        EXPECT_EQ(properties.IsCycleEntryEnabled(entry), enabled[entry]) << entry;
    // Only entries 0 to 3 count, even with higher bits set.
    properties.SetCycleFlags(0xFF);
    EXPECT_FALSE(properties.IsCycleEntryEnabled(4));
    EXPECT_FALSE(properties.IsCycleEntryEnabled(-1));
}

TEST_F(BorePropertiesTest, RaiseVersionOnlyRaises)
{
    CBHOverhaulProperties properties;
    QSignalSpy modified(&properties, &CBObject::signalModified);
    // Lower or equal versions are ignored, so only the raise to 3 signals.
    properties.RaiseVersion(3);
    properties.RaiseVersion(2);
    properties.RaiseVersion(3);
    EXPECT_EQ(properties.GetVersion(), 3);
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(BorePropertiesTest, ResolutionSwitchesTheResultTexts)
{
    CBHOverhaulProperties properties;
    CBHResultXy::SetLowResolution();
    QSignalSpy modified(&properties, &CBObject::signalModified);
    // A new object is already low, so this is no change and emits nothing.
    properties.SetLowResolution();
    EXPECT_EQ(modified.count(), 0);
    // Switching the object's resolution also switches the global result text flag.
    properties.SetHighResolution();
    properties.SetHighResolution();
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(properties.IsHighResolution());
    EXPECT_TRUE(ResolutionFlagGuard::IsHigh());
    properties.SetLowResolution();
    EXPECT_EQ(modified.count(), 2);
    EXPECT_FALSE(ResolutionFlagGuard::IsHigh());

    CBHResultXy::SetHighResolution();
    CBHOverhaulProperties another;
    // Building an object does not reset the flag, even though the new object itself is low.
    EXPECT_TRUE(ResolutionFlagGuard::IsHigh()) << "a new object leaves the flag alone";
}

TEST_F(BorePropertiesTest, SetAngleTakesOnlyZeroToNinetyOrUndefined)
{
    const struct
    {
        const char* what;
        double degrees;
        bool taken;
    } cases[] = {
        {"90", 90.0, true},   {"0 with a text", 0.0, true}, {"45", 45.0, true},
        {"90.5", 90.5, false}, {"-1", -1.0, false},          {"undefined", UNDEFINED_DOUBLE, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHOverhaulProperties properties;
        CBValue angle;
        angle.SetValueType(CBBaseValue::TypeAngle);
        angle.SetDisplayValue(c.degrees, QStringLiteral("typed"));
        QSignalSpy modified(&properties, &CBObject::signalModified);
        // Only angles from 0 to 90 degrees or undefined are taken; any other angle is dropped
        // without a signal and the value stays 0.
        properties.SetAngle(angle);
        EXPECT_EQ(properties.GetAngle().GetValue(), c.taken ? c.degrees : 0.0);
        EXPECT_EQ(modified.count(), c.taken ? 1 : 0);
        // Setting the stored angle again counts as no change.
        properties.SetAngle(properties.GetAngle());
        EXPECT_EQ(modified.count(), c.taken ? 1 : 0) << "the same angle again";
    }
}

TEST_F(BorePropertiesTest, ScaleValidator)
{
    const struct
    {
        const char* what;
        std::optional<double> value;
        bool accepted;
    } cases[] = {
        {"no value", std::nullopt, false}, {"0.004", 0.004, false}, {"0.005", 0.005, true},
        {"1", 1.0, true},                  {"1000", 1000.0, true},  {"1000.5", 1000.5, false},
    };
    // Validation runs under unit system 1 for every case.
    BoreSettingsScope settings(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QString message;
        const double* value = c.value ? &*c.value : nullptr;
        // A null value fails with message 340000, values from 0.005 to 1000 pass and leave the
        // message empty, and a null message pointer is accepted.
        EXPECT_EQ(CBHOverhaulProperties::ValidateScale(value, nullptr, &message), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted);
        EXPECT_EQ(CBHOverhaulProperties::ValidateScale(value, nullptr, nullptr), c.accepted);
        if (!c.value)
        {
            EXPECT_EQ(message, CBTranslator::GetMessageText(340000));
        }
    }
    QString message;
    const double tooLarge = 1000.5;
    EXPECT_FALSE(CBHOverhaulProperties::ValidateScale(&tooLarge, nullptr, &message));
    // The limits in the message are printed with two decimals.
    EXPECT_EQ(message.toStdString(), "The value must lie between 0.01 and 1000.00.");

    CBHOverhaulProperties properties;
    QString scaleMessage;
    // The first scale's own Validate rejects 0.001, and the second scale accepts 0.5.
    EXPECT_FALSE(properties.GetFirstScale().Validate(&scaleMessage, 0.001)) << "installed";
    EXPECT_TRUE(properties.GetSecondScale().Validate(&scaleMessage, 0.5));
}

TEST_F(BorePropertiesTest, AScaleChangeMarksTheProperties)
{
    CBHOverhaulProperties properties;
    ASSERT_FALSE(properties.IsModified());
    // A change inside a scale value reaches the properties and marks them modified.
    properties.GetFirstScale().SetValue(2.0);
    EXPECT_TRUE(properties.IsModified());
}

TEST_F(BorePropertiesTest, AxisLabelsByMode)
{
    CBHOverhaulProperties properties;
    properties.SetFirstUserAxisLabel(QStringLiteral("East"));
    properties.SetSecondUserAxisLabel(QStringLiteral("Up"));
    // Modes 0 to 2 give fixed translated labels, mode 3 the user labels, and any other mode the
    // labels of mode 2.
    const struct
    {
        int mode;
        int firstText; // 0: the user label
        int secondText;
    } cases[] = {
        {0, 10057, 10055}, {1, 10058, 10056}, {2, 10054, 10053},
        {3, 0, 0},         {4, 10054, 10053}, {-1, 10054, 10053},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        const QString first = c.firstText ? GetTranslatedString(c.firstText) : "East";
        const QString second = c.secondText ? GetTranslatedString(c.secondText) : "Up";
        EXPECT_FALSE(first.isEmpty());
        EXPECT_FALSE(second.isEmpty());
        EXPECT_EQ(properties.GetFirstAxisLabelByMode(c.mode), first);
        EXPECT_EQ(properties.GetSecondAxisLabelByMode(c.mode), second);
        // After SetLabelsVH the plain label getters follow the same table.
        properties.SetLabelsVH(c.mode);
        EXPECT_EQ(properties.GetFirstAxisLabel(), first);
        EXPECT_EQ(properties.GetSecondAxisLabel(), second);
    }

    CBHOverhaulProperties fresh;
    // A new object's user labels are texts 10054 and 10053, so mode 3 shows the same labels as
    // mode 2.
    fresh.SetLabelsVH(3);
    EXPECT_EQ(fresh.GetFirstAxisLabel(), fresh.GetFirstAxisLabelByMode(2));
    EXPECT_EQ(fresh.GetSecondAxisLabel(), fresh.GetSecondAxisLabelByMode(2));
}

TEST_F(BorePropertiesTest, AxisLabelsWithTheFineUnit)
{
    const struct
    {
        std::optional<int> system; // none: no settings model
        const char* first;
        const char* second;
    } cases[] = {
        {std::nullopt, "East[mm]", "Up[mm]"},
        {1, "East[mm]", "Up[mm]"},
        {2, "East[mils]", "Up[mils]"},
        {3, "East[thou]", "Up[thou]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        std::optional<BoreSettingsScope> settings;
        if (c.system)
            settings.emplace(*c.system);
        CBHOverhaulProperties properties;
        // In mode 3 the user labels are shown with the fine length unit of the settings appended
        // in brackets, millimetres when there is no settings model.
        properties.SetLabelsVH(3);
        properties.SetFirstUserAxisLabel(QStringLiteral("East"));
        properties.SetSecondUserAxisLabel(QStringLiteral("Up"));
        EXPECT_EQ(properties.GetFirstAxisLabelWithUnit(), c.first);
        EXPECT_EQ(properties.GetSecondAxisLabelWithUnit(), c.second);
    }
}

TEST_F(BorePropertiesTest, AssignmentKeepsCycleFlagsAndOptionsCAndD)
{
    CBHOverhaulProperties source;
    ASSERT_TRUE(ReadFrom(source, PropertiesFrame(Filled())));
    CBHResultXy::SetLowResolution();

    CBHOverhaulProperties target;
    target.ClearModified(true);
    QSignalSpy modified(&target, &CBObject::signalModified);
    // Assignment copies every field except cycle flags and options C and D, which keep the
    // target's 5, 1 and 1, and emits a single signal.
    target = source;
    EXPECT_EQ(modified.count(), 1);
    // Assignment sets only the member, so the global flag stays low although the source is high.
    EXPECT_FALSE(ResolutionFlagGuard::IsHigh()) << "the member only";
    SPropertiesFields expected = Filled();
    expected.cycleFlags = 5;
    expected.optionC = 1;
    expected.optionD = 1;
    EXPECT_EQ(Hex(PropertiesBytes(target)), Hex(PropertiesFrame(expected)));

    CBHOverhaulProperties assigned;
    QSignalSpy quiet(&assigned, &CBObject::signalModified);
    // Assign copies the same fields without emitting a signal.
    assigned.Assign(source);
    EXPECT_EQ(quiet.count(), 0);
    EXPECT_EQ(Hex(PropertiesBytes(assigned)), Hex(PropertiesFrame(expected)));

    // The copy constructor takes a source, a parent and an object name, and copies the same fields
    // as Assign.
    CBHOverhaulProperties copy(&source, nullptr, "Properties");
    EXPECT_EQ(copy.objectName(), "Properties");
    EXPECT_EQ(Hex(PropertiesBytes(copy)), Hex(PropertiesFrame(expected)));
}

TEST_F(BorePropertiesTest, NamesAndValueLists)
{
    using Names = QStringList (*)();
    // Each list holds one translated text per value, in value order.
    const struct
    {
        const char* what;
        Names names;
        QList<int> textIds;
    } cases[] = {
        {"order", &CBHOverhaulProperties::GetOrderNames, {10059, 10060}},
        {"visible distances", &CBHOverhaulProperties::GetVisibleDistancesNames, {10061, 10062}},
        {"view type", &CBHOverhaulProperties::GetViewTypeNames, {10072, 10073}},
        {"coordinate system", &CBHOverhaulProperties::GetCoordinateSystemNames, {10063, 10064}},
        {"scaling", &CBHOverhaulProperties::GetScalingNames, {10069, 10070, 10071}},
        {"labels mode", &CBHOverhaulProperties::GetLabelsVHNames, {10065, 10066, 10067, 10068}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QStringList expected;
        for (int textId : c.textIds)
        {
            EXPECT_FALSE(GetTranslatedString(textId).isEmpty()) << textId;
            expected.append(GetTranslatedString(textId));
        }
        EXPECT_EQ(c.names(), expected);
    }
    EXPECT_EQ(CBHOverhaulProperties::GetOrderName(1), GetTranslatedString(10060));
    EXPECT_EQ(CBHOverhaulProperties::GetCoordinateSystemName(0), GetTranslatedString(10063));
    // Values outside a list give an empty string, which for the order is not null either.
    for (int outside : {-1, 2})
    {
        EXPECT_TRUE(CBHOverhaulProperties::GetOrderName(outside).isEmpty());
        EXPECT_FALSE(CBHOverhaulProperties::GetOrderName(outside).isNull());
        EXPECT_TRUE(CBHOverhaulProperties::GetCoordinateSystemName(outside).isEmpty());
    }

    EXPECT_EQ(CBHOverhaulProperties::GetOrderList().size(), 2);
    EXPECT_EQ(CBHOverhaulProperties::GetVisibleDistancesList().size(), 2);
    EXPECT_EQ(CBHOverhaulProperties::GetViewTypeList().size(), 2);
    // The value lists match the name lists in length; the coordinate list ends with
    // CoordinatesMirrored and the labels list starts at 0.
    EXPECT_EQ(CBHOverhaulProperties::GetCoordinateSystemList().last(),
              CBHOverhaulProperties::CoordinatesMirrored);
    EXPECT_EQ(CBHOverhaulProperties::GetScalingList(),
              (QList<CBHOverhaulProperties::EScaling>{CBHOverhaulProperties::ScalingAutomatic,
                                                       CBHOverhaulProperties::ScalingCommon,
                                                       CBHOverhaulProperties::ScalingPerAxis}));
    EXPECT_EQ(CBHOverhaulProperties::GetLabelsVHList().size(), 4);
    EXPECT_EQ(CBHOverhaulProperties::GetLabelsVHList().first(), 0);
}
