// The Ostrel tolerance-table file in coupling terms: code tables, rows
// converted into angles and offsets, rows stored in the file's formats.
// Files are built by hand from the format table and loaded from disk.
#include "CBOstrelToleranceFile.h"

#include "CBQuorvaneAxoToleranceFile.h"
#include "CouplingFixtures.h"
#include "HexBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// One table row as stored: the rpm, then two values for level 1 and two for level 2.
struct Row
{
    float rpm;
    float first1;
    float second1;
    float first2;
    float second2;
};

// The fields FileBytes writes. The zero defaults give code 0 for each code and an empty table.
struct FileFields
{
    int frequency = 0;
    int kind = 0;
    int typeCode = 0;
    int formatCode = 0;
    float diameter = 0.0F;
    float length = 0.0F;
    std::vector<Row> rows;
};

HexBytes& LeFloat(HexBytes& bytes, float value)
{
    // Writes the float's bit pattern as a little-endian 32-bit word.
    return bytes.le32(std::bit_cast<quint32>(value));
}

// Header without user strings, table word 0, the rows, name "T",
// description null, then the codes and the two floats.
QByteArray FileBytes(const FileFields& fields)
{
    HexBytes bytes;
    bytes.bytes({0x70, 0x19, 0x10, 0x14, 0x01, 0x97}).le32(0);
    for (int i = 0; i < 9; ++i)
        bytes.u8(0);
    bytes.le16(0).le16(unsigned(fields.rows.size()));
    for (const Row& row : fields.rows)
    {
        // Each row starts with two 16-bit words, read back as reserved1 and reserved2, then the
        // five floats.
        bytes.le16(0).le16(0);
        for (float value : {row.rpm, row.first1, row.second1, row.first2, row.second2})
            LeFloat(bytes, value);
    }
    bytes.u8(1).raw("T").u8(0);
    // The trailer: frequency, kind, coupling type code and format code as 16-bit words, then
    // diameter and length as floats.
    bytes.le16(unsigned(fields.frequency)).le16(unsigned(fields.kind));
    bytes.le16(unsigned(fields.typeCode)).le16(unsigned(fields.formatCode));
    LeFloat(bytes, fields.diameter);
    LeFloat(bytes, fields.length);
    return bytes;
}

class CBOstrelToleranceFileTest : public CouplingTest
{
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs first, and the folder check stops the test if
        // QTemporaryDir failed.
        CouplingTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString Path() const { return m_dir.filePath(QStringLiteral("table.tol")); }

    ::testing::AssertionResult WriteFile(const QByteArray& bytes) const
    {
        QFile file(Path());
        // A short write fails just like a failed open, so Load never reads a partial file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return ::testing::AssertionFailure() << "cannot write " << Path().toStdString();
        return ::testing::AssertionSuccess();
    }

    QByteArray ReadFile() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ::testing::AssertionResult Load(CBOstrelToleranceFile& file, const FileFields& fields) const
    {
        ::testing::AssertionResult written = WriteFile(FileBytes(fields));
        // A write failure is returned as it is, keeping its message.
        if (!written)
            return written;
        if (!file.Load(Path()))
            return ::testing::AssertionFailure() << "Load failed";
        return ::testing::AssertionSuccess();
    }

    // What Save wrote, as the plain file reads it.
    ::testing::AssertionResult SaveAndReadBack(CBOstrelToleranceFile& file,
                                               CBQuorvaneAxoToleranceFile& stored) const
    {
        if (!file.Save(Path()))
            return ::testing::AssertionFailure() << "Save failed";
        // The plain CBQuorvaneAxoToleranceFile shows the raw codes and entries that Save stored,
        // not the converted values.
        if (!stored.ReadHeader(Path(), false))
            return ::testing::AssertionFailure() << "reading back failed";
        return ::testing::AssertionSuccess();
    }

private:
    QTemporaryDir m_dir;
};

struct Limits
{
    double rpm;
    double angle1;
    double offset1;
    double angle2;
    double offset2;
};

// The rpm is compared exactly. The undefined marker must match exactly, and any other value only
// within EXPECT_DOUBLE_EQ's few units in the last place.
void ExpectLimits(const Limits& actual, const Limits& expected)
{
    EXPECT_EQ(actual.rpm, expected.rpm);
    for (auto [value, want] :
         {std::pair{actual.angle1, expected.angle1}, std::pair{actual.offset1, expected.offset1},
          std::pair{actual.angle2, expected.angle2}, std::pair{actual.offset2, expected.offset2}})
    {
        if (want == UNDEFINED_DOUBLE)
            EXPECT_EQ(value, UNDEFINED_DOUBLE);
        else
            EXPECT_DOUBLE_EQ(value, want);
    }
}

bool GetRow(CBOstrelToleranceFile& file, unsigned index, Limits& limits)
{
    return file.GetRow(index, limits.rpm, limits.angle1, limits.offset1, limits.angle2,
                       limits.offset2);
}

constexpr double U = UNDEFINED_DOUBLE;
// A row whose values are all exact in float, shared by most tests.
const Row kRow{1000.0F, 0.5F, 0.25F, 0.25F, -0.125F};
}

// ---------------------------------------------------------------- codes

TEST_F(CBOstrelToleranceFileTest, CouplingTypeCodesReadAsTypes)
{
    // Code 2 reads as type 3, 3 as 1 and 4 as 2. Any other code, negative or past 4, reads as type
    // 0.
    const std::vector<std::pair<int, int>> cases{{-1, 0}, {0, 0}, {1, 0}, {2, 3},
                                                 {3, 1},  {4, 2}, {5, 0}};
    for (auto [code, type] : cases)
    {
        SCOPED_TRACE("code " + std::to_string(code));
        CBOstrelToleranceFile file;
        FileFields fields;
        fields.typeCode = code;
        ASSERT_TRUE(Load(file, fields));
        EXPECT_EQ(file.GetCouplingType(), type);
    }
}

TEST_F(CBOstrelToleranceFileTest, CouplingTypesAreStoredAsCodes)
{
    // Types 0 to 3 are stored as codes 1, 3, 4 and 2. Type 4 and -1 are stored as 0.
    const std::vector<std::pair<int, int>> cases{{0, 1}, {1, 3}, {2, 4}, {3, 2}, {4, 0}, {-1, 0}};
    for (auto [type, code] : cases)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        CBOstrelToleranceFile file;
        file.SetCouplingType(type);
        CBQuorvaneAxoToleranceFile stored;
        ASSERT_TRUE(SaveAndReadBack(file, stored));
        EXPECT_EQ(stored.GetTrailer().couplingType, code);
    }
}

TEST_F(CBOstrelToleranceFileTest, FormatCodesReadAsFormats)
{
    // Codes 2 to 11 map to formats 3, 4, 6, 5, 7, 8, 9, 10, 0, 1. The others read as 2, except 12
    // and 13, which read as 0 and 1.
    const std::vector<std::pair<int, int>> cases{
        {-1, 2}, {0, 2}, {1, 2},  {2, 3},  {3, 4},  {4, 6},  {5, 5},  {6, 7},
        {7, 8},  {8, 9}, {9, 10}, {10, 0}, {11, 1}, {12, 0}, {13, 1}, {14, 2}};
    for (auto [code, format] : cases)
    {
        SCOPED_TRACE("code " + std::to_string(code));
        CBOstrelToleranceFile file;
        FileFields fields;
        fields.formatCode = code;
        ASSERT_TRUE(Load(file, fields));
        EXPECT_EQ(file.GetFormat(), format);
    }
}

TEST_F(CBOstrelToleranceFileTest, FrequencyIsOneOrTwoAndLeavesTheKind)
{
    CBOstrelToleranceFile file;
    FileFields fields;
    fields.frequency = 3;
    fields.kind = 5;
    ASSERT_TRUE(Load(file, fields));
    // Only 1 and 2 are kept as frequencies, so a stored 3 reads as 0. Kind 5 is read separately as
    // IsType5.
    EXPECT_EQ(file.GetFrequency(), 0);
    EXPECT_TRUE(file.IsType5());

    file.SetFrequency(2);
    EXPECT_EQ(file.GetFrequency(), 2);
    EXPECT_TRUE(file.IsType5());
    file.SetFrequency(1);
    EXPECT_EQ(file.GetFrequency(), 1);

    file.SetFrequency(7);
    file.SetType5(false);
    CBQuorvaneAxoToleranceFile stored;
    ASSERT_TRUE(SaveAndReadBack(file, stored));
    // SetFrequency(7) is stored as 0. SetType5 alone decides whether kind is stored as 5 or 0.
    EXPECT_EQ(stored.GetTrailer().frequency, 0);
    EXPECT_EQ(stored.GetTrailer().kind, 0);

    file.SetType5(true);
    ASSERT_TRUE(SaveAndReadBack(file, stored));
    EXPECT_EQ(stored.GetTrailer().kind, 5);
}

// ---------------------------------------------------------------- rows

struct RowCase
{
    const char* name;
    int unitSystem;
    int typeCode;
    int formatCode;
    Limits expected;
};

class CBOstrelToleranceFileRowTest : public CBOstrelToleranceFileTest,
                                     public ::testing::WithParamInterface<RowCase>
{
};

// Diameter 100, length 250; level 1 (0.5, 0.25), level 2 (0.25, -0.125) as
// the format gives them (angles in mrad, lengths in mm or mils).
const RowCase rowCases[] = {
    {"ShortFlexibleAngleOffset", 1, 1, 0, {1000.0, 0.0005, 0.25, 0.00025, -0.125}},
    {"ShortFlexibleGapOffset",
     1,
     1,
     2,
     {1000.0, std::asin(0.005), 0.25, std::asin(0.0025), -0.125}},
    {"ShortFlexibleInMils", 2, 1, 0, {1000.0, 0.0005, 0.25 * 0.0254, 0.00025, -0.125 * 0.0254}},
    {"UniversalJointAngle", 1, 3, 10, {1000.0, 0.0005, U, 0.00025, U}},
    {"CardanShaftAngle", 1, 4, 12, {1000.0, 0.0005, U, 0.00025, U}},
    // Offsets at A and B: the second values are negated before the conversion.
    {"SpacerOffsetAOffsetB", 1, 2, 3, {1000.0, 0.003, 0.125, 0.0005, 0.1875}},
    {"SpacerAngleAAngleB", 1, 2, 4, {1000.0, 0.00075, -0.03125, 0.000125, -0.046875}},
};

TEST_P(CBOstrelToleranceFileRowTest, ConvertsTheRowFromTheFileFormat)
{
    const RowCase& row = GetParam();
    UseUnits(row.unitSystem);
    CBOstrelToleranceFile file;
    FileFields fields;
    fields.typeCode = row.typeCode;
    fields.formatCode = row.formatCode;
    fields.diameter = 100.0F;
    fields.length = 250.0F;
    // Row 0 is all zeros, so the check of row 1 shows that the index picks the right row.
    fields.rows = {{0.0F, 0.0F, 0.0F, 0.0F, 0.0F}, kRow};
    ASSERT_TRUE(Load(file, fields));
    ASSERT_EQ(file.GetRowCount(), 2U);

    Limits limits{};
    EXPECT_TRUE(GetRow(file, 1, limits));
    ExpectLimits(limits, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, CBOstrelToleranceFileRowTest, ::testing::ValuesIn(rowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info)
                         { return std::string(info.param.name); });

// Index 1 is past a one-row table. GetRow fails and overwrites the preset values with rpm 0 and
// every other limit undefined.
TEST_F(CBOstrelToleranceFileTest, ARowOutsideTheTableIsZeroAndUndefined)
{
    CBOstrelToleranceFile file;
    FileFields fields;
    fields.rows = {kRow};
    ASSERT_TRUE(Load(file, fields));
    Limits limits{1.0, 2.0, 3.0, 4.0, 5.0};
    EXPECT_FALSE(GetRow(file, 1, limits));
    ExpectLimits(limits, {0.0, U, U, U, U});
}

TEST_F(CBOstrelToleranceFileTest, AFormatTheCouplingTypeDoesNotHaveReadsNoRow)
{
    // Universal joint (code 3) with angles at A and B (code 4): the values
    // would be taken as gaps.
    CBOstrelToleranceFile file;
    FileFields fields;
    fields.typeCode = 3;
    fields.formatCode = 4;
    fields.diameter = 100.0F;
    fields.length = 250.0F;
    fields.rows = {kRow};
    ASSERT_TRUE(Load(file, fields));
    Limits limits{};
    // The mismatched format fails the row, which then reads like one outside the table.
    EXPECT_FALSE(GetRow(file, 0, limits));
    ExpectLimits(limits, {0.0, U, U, U, U});
}

TEST_F(CBOstrelToleranceFileTest, ALevelThatDoesNotConvertFailsTheRow)
{
    // Gap and offset on a diameter of 100: a gap of 150 does not convert.
    CBOstrelToleranceFile file;
    FileFields fields;
    fields.typeCode = 1;
    fields.formatCode = 2;
    fields.diameter = 100.0F;
    fields.rows = {{1000.0F, 0.5F, 0.25F, 150.0F, 0.0F}, {2000.0F, 150.0F, 0.0F, 0.5F, 0.25F}};
    ASSERT_TRUE(Load(file, fields));

    Limits limits{};
    EXPECT_FALSE(GetRow(file, 0, limits));
    // Level 2 does not keep the values of level 1.
    ExpectLimits(limits, {1000.0, std::asin(0.005), 0.25, U, U});
    // The failed conversion pushes the coupling's error to the ring.
    EXPECT_EQ(NewestError(), "300003 301036 CBBaseCoupling SetValues: The value is too large for "
                             "the coupling diameter.");

    // Here level 1 fails first, so nothing converts, but the rpm is still read.
    EXPECT_FALSE(GetRow(file, 1, limits));
    ExpectLimits(limits, {2000.0, U, U, U, U});
}

TEST_F(CBOstrelToleranceFileTest, SetRowStoresTheRowInTheFormatOfTheCouplingType)
{
    struct Case
    {
        int type;
        int typeCode;
        int formatCode;
        float second1;
        float second2;
    };
    // Type 0 keeps both values of each level. Types 1 and 2 store their second values as zero and
    // use formats 10 and 12, which read back as angles only.
    const Case cases[] = {
        {0, 1, 1, 0.25F, -0.125F}, {1, 3, 10, 0.0F, 0.0F}, {2, 4, 12, 0.0F, 0.0F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        CBOstrelToleranceFile file;
        file.SetCouplingType(c.type);
        file.Resize(2);
        EXPECT_TRUE(file.SetRow(1, 1000.0, 0.5, 0.25, 0.25, -0.125));
        // Index 2 is past the two rows made by Resize, so SetRow fails.
        EXPECT_FALSE(file.SetRow(2, 1000.0, 0.5, 0.25, 0.25, -0.125));

        CBQuorvaneAxoToleranceFile stored;
        ASSERT_TRUE(SaveAndReadBack(file, stored));
        EXPECT_EQ(stored.GetTrailer().couplingType, c.typeCode);
        EXPECT_EQ(stored.GetTrailer().format, c.formatCode);
        ASSERT_EQ(stored.GetEntryCount(), 2);
        const CBQuorvaneAxoToleranceFile::STableEntry entry = stored.GetEntry(1);
        EXPECT_EQ(entry.reserved1, 0);
        EXPECT_EQ(entry.reserved2, 0);
        EXPECT_EQ(entry.rpm, 1000.0F);
        EXPECT_EQ(entry.first1, 0.5F);
        EXPECT_EQ(entry.second1, c.second1);
        EXPECT_EQ(entry.first2, 0.25F);
        EXPECT_EQ(entry.second2, c.second2);
        // Row 0 was never set and is stored as zeros.
        EXPECT_EQ(stored.GetEntry(0).rpm, 0.0F);
    }
}

TEST_F(CBOstrelToleranceFileTest, SetRowRefusesTheCouplingTypeCode2AndChangesNothing)
{
    CBOstrelToleranceFile file;
    FileFields fields;
    fields.typeCode = 2;
    fields.formatCode = 3;
    fields.length = 250.0F;
    fields.rows = {kRow};
    ASSERT_TRUE(Load(file, fields));
    const QByteArray before = ReadFile();
    // Code 2 reads as type 3, and SetRow refuses it. The file saved again matches the loaded
    // bytes.
    EXPECT_FALSE(file.SetRow(0, 3000.0, 1.0, 1.0, 1.0, 1.0));
    ASSERT_TRUE(file.Save(Path()));
    EXPECT_EQ(Hex(ReadFile()), Hex(before));
}

// ---------------------------------------------------------------- files

TEST_F(CBOstrelToleranceFileTest, SavesTheHandBuiltBytes)
{
    CBOstrelToleranceFile file;
    file.SetName(QStringLiteral("Std"));
    file.SetDescription(QStringLiteral("60 Hz"));
    file.SetFrequency(2);
    file.SetType5(true);
    file.SetCouplingType(1);
    file.SetDiameter(100.0);
    file.SetLength(250.0);
    file.Resize(1);
    ASSERT_TRUE(file.SetRow(0, 1000.0, 0.5, 0.25, 0.25, -0.125));
    ASSERT_TRUE(file.Save(Path()));

    HexBytes expected;
    expected.bytes({0x70, 0x19, 0x10, 0x14, 0x01, 0x97}).le32(0);
    for (int i = 0; i < 9; ++i)
        expected.u8(0);
    expected.le16(0).le16(1);
    expected.le16(0).le16(0).le32(0x447A0000).le32(0x3F000000).le32(0).le32(0x3E800000).le32(0);
    // Name and description are each one length byte and the raw text.
    expected.u8(3).raw("Std").u8(5).raw("60 Hz");
    // Type 1 is stored as code 3 with format 10, as in the SetRow test, so both second values
    // above are written as 0.
    expected.le16(2).le16(5).le16(3).le16(10).le32(0x42C80000).le32(0x437A0000);
    EXPECT_EQ(Hex(ReadFile()), Hex(expected));

    CBOstrelToleranceFile loaded;
    ASSERT_TRUE(loaded.Load(Path()));
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Std"));
    EXPECT_EQ(loaded.GetDescription(), QStringLiteral("60 Hz"));
    EXPECT_EQ(loaded.GetFrequency(), 2);
    EXPECT_TRUE(loaded.IsType5());
    EXPECT_EQ(loaded.GetCouplingType(), 1);
    // Format code 10 reads back as format 0, as the code table test expects.
    EXPECT_EQ(loaded.GetFormat(), 0);
    EXPECT_EQ(loaded.GetDiameter(), 100.0);
    EXPECT_EQ(loaded.GetLength(), 250.0);
    EXPECT_EQ(loaded.GetRowCount(), 1U);
}

TEST_F(CBOstrelToleranceFileTest, LoadFailsForAMissingOrTruncatedFile)
{
    CBOstrelToleranceFile file;
    EXPECT_FALSE(file.Load(Path()));

    FileFields fields;
    fields.rows = {kRow, kRow};
    QByteArray bytes = FileBytes(fields);
    // One byte short of the last row's float makes Load fail.
    bytes.chop(1);
    ASSERT_TRUE(WriteFile(bytes));
    EXPECT_FALSE(file.Load(Path()));
}

TEST_F(CBOstrelToleranceFileTest, AFailedSaveKeepsThePreviousFile)
{
    CBOstrelToleranceFile file;
    file.SetName(QStringLiteral("kept"));
    ASSERT_TRUE(file.Save(Path()));
    const QByteArray before = ReadFile();

    // One row more than MAX_ENTRIES makes Save fail. The file written before stays byte for byte.
    file.Resize(CBQuorvaneAxoToleranceFile::MAX_ENTRIES + 1);
    QtMessageRecorder recorder;
    EXPECT_FALSE(file.Save(Path()));
    EXPECT_EQ(Hex(ReadFile()), Hex(before));
}
