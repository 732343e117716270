/*
 * Tests the static lookups of the sensor class: type texts and lists, default addresses, address
 * ranges and texts, averaging steps, and ports. Types 1 and 2 are the known types, and every other
 * type takes a fallback such as a zero, an empty list or a shared text. WarningCatcher swaps in
 * its own Qt message handler for as long as it lives, so tests can read the warnings from one
 * static list. Tests that compare translated texts first call UseShippedEnglish. Whether type 2 is
 * available is global state, and the test that switches it off switches it back on.
 */
#include "CITranslator.h"
#include "CQVQuorvaneSensor.h"
#include "TestSupport.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
using Sensor = CQVQuorvaneSensor;

// Collects the Qt warnings written while it lives.
class WarningCatcher
{
public:
    // The previous handler is kept so the destructor can put it back, which lets catchers nest and
    // be undone in reverse order.
    WarningCatcher() { m_previous = qInstallMessageHandler(&WarningCatcher::Catch); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    // A function-local static lets the static Catch reach the list without an instance. The list
    // outlives each catcher, so a test must clear it before it checks it.
    static QStringList& Warnings()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    // Only warnings are collected. Other message types are dropped rather than passed on to the
    // previous handler.
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            Warnings().append(text);
    }
    // Handler that was installed before this catcher, restored on destruction.
    QtMessageHandler m_previous;
};

// Types 0, 3 and -1 all expect the same text id, so any unknown type shares one fallback text.
TEST(CQVQuorvaneSensorTypes, TypeTexts)
{
    ASSERT_TRUE(UseShippedEnglish());
    struct Case
    {
        int type;
        int textId;
    };
    for (const Case c : {Case{1, 585}, Case{2, 20737}, Case{0, 587}, Case{3, 587}, Case{-1, 587}})
    {
        SCOPED_TRACE(c.type);
        // If the id had no English text, both sides would be empty and the next comparison would
        // pass without testing anything.
        EXPECT_FALSE(GetTranslatedString(c.textId).isEmpty()) << "the English file has the text";
        EXPECT_EQ(Sensor::GetSensorTypeText(c.type), GetTranslatedString(c.textId));
    }
    EXPECT_EQ(Sensor::GetSensorTypeText(2), QStringLiteral("Sensor type 2"));
}

// Switching type 2 off drops it from both the type list and the text list while type 1 stays. It
// is switched back on at the end so that later tests still see both types.
TEST(CQVQuorvaneSensorTypes, TypeTwoCanBeSwitchedOff)
{
    ASSERT_TRUE(UseShippedEnglish());
    Sensor::SetSensorType2Available(true);
    EXPECT_EQ(Sensor::GetSensorTypes(), (QList<Sensor::ESensorType>{Sensor::SensorType1, Sensor::SensorType2}));
    EXPECT_EQ(Sensor::GetSensorTypeTexts(),
              (QStringList{GetTranslatedString(585), GetTranslatedString(20737)}));

    Sensor::SetSensorType2Available(false);
    EXPECT_EQ(Sensor::GetSensorTypes(), QList<Sensor::ESensorType>{Sensor::SensorType1});
    EXPECT_EQ(Sensor::GetSensorTypeTexts(), QStringList{GetTranslatedString(585)});

    Sensor::SetSensorType2Available(true);
    EXPECT_EQ(Sensor::GetSensorTypes().size(), 2) << "the kept list is built again";
}

// For the known types the default address is 100 and the range is 0 to 15. Type 1 lists only its
// default, while type 2 lists the default followed by 0 to 15. Unknown types get 0 for everything
// and an empty list.
TEST(CQVQuorvaneSensorAddresses, DefaultsRangesAndLists)
{
    // Keeps the warnings from types 0 and 7 out of the test output.
    WarningCatcher quiet; // foreign types warn
    struct Case
    {
        int type;
        int defaultAddress;
        int low;
        int high;
        QList<qint32> available;
    };
    QList<qint32> type2{100};
    for (qint32 a = 0; a <= 15; ++a)
        type2.append(a);
    const Case cases[] = {
        {1, 100, 0, 15, {100}},
        {2, 100, 0, 15, type2},
        {0, 0, 0, 0, {}},
        {7, 0, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Sensor::GetDefaultAddress(c.type), c.defaultAddress);
        // Starting at -5 makes the case fail if GetAddressRange leaves an output untouched instead
        // of writing 0.
        int low = -5, high = -5;
        Sensor::GetAddressRange(c.type, low, high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(Sensor::GetAvailableAddresses(c.type), c.available);
    }
    // One default address plus the sixteen addresses 0 to 15.
    EXPECT_EQ(Sensor::GetAvailableAddresses(2).size(), 17);
}

// An unknown type must write exactly one warning with this exact text, and a known type must write
// none.
TEST(CQVQuorvaneSensorAddresses, ForeignTypeWarns)
{
    WarningCatcher catcher;
    // The list is static and may still hold warnings from an earlier catcher.
    WarningCatcher::Warnings().clear();
    EXPECT_TRUE(Sensor::GetAvailableAddresses(7).isEmpty());
    EXPECT_EQ(WarningCatcher::Warnings(),
              QStringList{QStringLiteral("CQVQuorvaneSensor::GetAvailableAddresses - unknown sensor type")});
    WarningCatcher::Warnings().clear();
    Sensor::GetAvailableAddresses(1);
    EXPECT_TRUE(WarningCatcher::Warnings().isEmpty());
}

// An address equal to the type's default address is shown as the default text, and any other
// address as "Address n". For an unknown type, any address other than its default of 0 gives an
// empty text.
TEST(CQVQuorvaneSensorAddresses, AddressTexts)
{
    ASSERT_TRUE(UseShippedEnglish());
    struct Case
    {
        int type;
        int address;
        QString text;
    };
    const QString defaultText = QStringLiteral("Default address");
    const Case cases[] = {
        {2, 100, defaultText},
        {2, 7, QStringLiteral("Address 7")},
        {1, 0, QStringLiteral("Address 0")},
        {1, 100, defaultText},
        {7, 3, QString(QLatin1String(""))},
        // A foreign type's default address is 0, and that check comes first.
        {7, 0, defaultText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << ", " << c.address);
        const QString text = Sensor::GetAddressText(c.type, c.address);
        EXPECT_EQ(text, c.text);
        // QString equality treats a null string and an empty one as equal, so this checks
        // separately that the empty text for an unknown type is not null.
        EXPECT_EQ(text.isNull(), c.text.isNull());
    }
    EXPECT_EQ(GetTranslatedString(20738), defaultText);

    // For type 2 the texts follow the order of GetAvailableAddresses: the default text first, then
    // "Address 0" to "Address 15".
    const QStringList texts = Sensor::GetAvailableAddressTexts(2);
    ASSERT_EQ(texts.size(), 17);
    EXPECT_EQ(texts.first(), defaultText);
    EXPECT_EQ(texts[1], QStringLiteral("Address 0"));
    EXPECT_EQ(texts.last(), QStringLiteral("Address 15"));
    EXPECT_EQ(Sensor::GetAvailableAddressTexts(1), QStringList{defaultText});
}

// One averaging step: its index, the sample count, the time in milliseconds, and the expected
// seconds text.
struct AveragingStep
{
    int index;
    int samples;
    double milliseconds;
    const char* seconds;
};

// Google Test calls this to print a parameter in failure messages and test listings.
void PrintTo(const AveragingStep& step, std::ostream* os)
{
    *os << "index " << step.index << ": " << step.samples << " samples, " << step.seconds << " s";
}

class CQVQuorvaneSensorAveraging : public testing::TestWithParam<AveragingStep>
{
protected:
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }
};

// Each step must give the same answers for both known types. For example, index 3 gives 64 samples
// and 390 ms, shown as "0.39", "0.39s" with the unit, and "64 samples (0.39 s)". Looking up either
// 64 samples or 64 / 2 + 1 = 33 samples must lead back to index 3.
TEST_P(CQVQuorvaneSensorAveraging, StepOfBothKnownTypes)
{
    const AveragingStep& step = GetParam();
    const QString seconds = QLatin1String(step.seconds);
    for (const int type : {1, 2})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(Sensor::GetAveragingSamples(type, step.index), step.samples);
        EXPECT_EQ(Sensor::GetAveragingTime(type, step.index), step.milliseconds);
        EXPECT_EQ(Sensor::GetAveragingTimeText(type, step.index, false), seconds);
        EXPECT_EQ(Sensor::GetAveragingTimeText(type, step.index, true), seconds + u's');
        EXPECT_EQ(Sensor::GetAveragingText(type, step.index, false), QString::number(step.samples));
        EXPECT_EQ(Sensor::GetAveragingText(type, step.index, true),
                  QStringLiteral("%1 samples (%2 s)").arg(step.samples).arg(seconds));
        EXPECT_EQ(Sensor::CheckAveraging(type, step.index), step.index);
        EXPECT_EQ(Sensor::GetAveragingForSamples(type, step.samples), step.index);
        // A count just above the previous step's count must already lead to this step. For index 0
        // this is 8 / 2 + 1 = 5.
        EXPECT_EQ(Sensor::GetAveragingForSamples(type, step.samples / 2 + 1), step.index);
    }
}

// Nine steps, 0 to 8, where the sample count doubles from 8 to 2048. The times do not double
// exactly (200 ms, then 390 ms), so the table rather than a formula gives the expected time.
INSTANTIATE_TEST_SUITE_P(
    Steps, CQVQuorvaneSensorAveraging,
    testing::Values(AveragingStep{0, 8, 50, "0.05"}, AveragingStep{1, 16, 100, "0.1"},
                    AveragingStep{2, 32, 200, "0.2"}, AveragingStep{3, 64, 390, "0.39"},
                    AveragingStep{4, 128, 780, "0.78"}, AveragingStep{5, 256, 1560, "1.56"},
                    AveragingStep{6, 512, 3120, "3.12"}, AveragingStep{7, 1024, 6250, "6.25"},
                    AveragingStep{8, 2048, 12500, "12.5"}),
    [](const testing::TestParamInfo<AveragingStep>& info) {
        // Gives test names such as Steps/CQVQuorvaneSensorAveraging.StepOfBothKnownTypes/Index3.
        return "Index" + std::to_string(info.param.index);
    });

// Known types have nine steps, indexes 0 to 8. Unknown types have no steps, an undefined time and
// empty texts, but still report a sample count for an index, because that count does not depend on
// the type.
TEST(CQVQuorvaneSensorAveragingLists, KnownAndForeignTypes)
{
    ASSERT_TRUE(UseShippedEnglish());
    const QList<qint32> steps{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (const int type : {1, 2})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(Sensor::GetAveragingCount(type), 9);
        EXPECT_EQ(Sensor::GetAvailableAveragings(type), steps);
        const QStringList plain = Sensor::GetAveragingTexts(type, false);
        EXPECT_EQ(plain.size(), 9);
        EXPECT_EQ(plain.first(), QStringLiteral("8"));
        EXPECT_EQ(plain.last(), QStringLiteral("2048"));
        const QStringList timed = Sensor::GetAveragingTexts(type, true);
        EXPECT_EQ(timed.size(), 9);
        EXPECT_EQ(timed[3], QStringLiteral("64 samples (0.39 s)"));
    }
    for (const int type : {0, 3, -1})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(Sensor::GetAveragingCount(type), 0);
        EXPECT_TRUE(Sensor::GetAvailableAveragings(type).isEmpty());
        EXPECT_TRUE(Sensor::GetAveragingTexts(type, true).isEmpty());
        EXPECT_EQ(Sensor::GetAveragingTime(type, 3), UNDEFINED_DOUBLE);
        EXPECT_EQ(Sensor::GetAveragingSamples(type, 3), 64) << "the type is not looked at";
        for (const bool flag : {false, true})
        {
            EXPECT_TRUE(Sensor::GetAveragingText(type, 3, flag).isEmpty());
            // The texts for an unknown type must be empty without being null.
            EXPECT_FALSE(Sensor::GetAveragingText(type, 3, flag).isNull());
            EXPECT_TRUE(Sensor::GetAveragingTimeText(type, 3, flag).isEmpty());
        }
    }
}

// Outside 0 to 8 the sample count still follows 8 times 2 to the power of the index. Index 9 gives
// 4096, index 27 gives 2^30 and index -3 gives 1. Index 28 would need 2^31 and index -4 a half,
// neither of which is an int power of two, so both give -1. CheckAveraging replaces every one of
// these indexes with 3.
TEST(CQVQuorvaneSensorAveragingLists, IndexesOutsideTheSteps)
{
    ASSERT_TRUE(UseShippedEnglish());
    struct Case
    {
        int index;
        int samples;
        const char* plainText;
    };
    const Case cases[] = {
        {9, 4096, "4096"},  {27, 1 << 30, "1073741824"}, {-1, 4, "4"},  {-3, 1, "1"},
        // No power of two an int holds: no samples.
        {28, -1, ""},       {-4, -1, ""},                {INT_MAX, -1, ""}, {INT_MIN, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Sensor::GetAveragingSamples(1, c.index), c.samples);
        EXPECT_EQ(Sensor::GetAveragingTime(1, c.index), UNDEFINED_DOUBLE);
        EXPECT_EQ(Sensor::CheckAveraging(1, c.index), 3);
        // The plain text still shows the computed count, or nothing when the count is -1.
        EXPECT_EQ(Sensor::GetAveragingText(1, c.index, false), QLatin1String(c.plainText));
        // Outside the steps there is no time, so no text shows one.
        EXPECT_EQ(Sensor::GetAveragingText(1, c.index, true), QString(QLatin1String("")));
        EXPECT_EQ(Sensor::GetAveragingTimeText(1, c.index, true), QString(QLatin1String("")));
    }
}

// CheckAveraging keeps an index that is valid for the type and otherwise answers 3, also for the
// unknown type 3. GetAveragingForSamples picks the smallest step that reaches the count: 100 gives
// index 4 (128 samples). Zero and negative counts give 0. Counts above 2048, and any count for a
// type without steps, fall back to 3.
TEST(CQVQuorvaneSensorAveragingLists, CheckAndSamplesLookup)
{
    EXPECT_EQ(Sensor::CheckAveraging(1, 9), 3);
    EXPECT_EQ(Sensor::CheckAveraging(3, 0), 3);
    EXPECT_EQ(Sensor::CheckAveraging(2, 0), 0);
    EXPECT_EQ(Sensor::CheckAveraging(2, 8), 8);
    EXPECT_EQ(Sensor::GetAveragingForSamples(1, 100), 4);
    EXPECT_EQ(Sensor::GetAveragingForSamples(1, 3000), 3);
    EXPECT_EQ(Sensor::GetAveragingForSamples(1, 0), 0);
    EXPECT_EQ(Sensor::GetAveragingForSamples(1, -5), 0);
    EXPECT_EQ(Sensor::GetAveragingForSamples(1, 2049), 3);
    EXPECT_EQ(Sensor::GetAveragingForSamples(7, 8), 3) << "a foreign type has no steps";
}

// The default port is 1 for type 1, 2 for type 2 and 0 otherwise. Type 1 offers ports 0, 1, 2 and
// 4 plus 256 to 271, which makes 20. Type 2 offers 0, 2, 4 and 5, and any other type only 0.
TEST(CQVQuorvaneSensorPorts, DefaultAndAvailablePorts)
{
    EXPECT_EQ(Sensor::GetDefaultPort(1), 1);
    EXPECT_EQ(Sensor::GetDefaultPort(2), 2);
    EXPECT_EQ(Sensor::GetDefaultPort(0), 0);
    EXPECT_EQ(Sensor::GetDefaultPort(7), 0);

    QList<int> type1{0, 1, 2, 4};
    for (int port = 256; port <= 271; ++port)
        type1.append(port);
    // Turns the enum values into ints so the comparison can be written with plain numbers and
    // failures print them.
    const auto codes = [](const QList<CQVPort::EPort>& ports) {
        QList<int> list;
        for (const CQVPort::EPort port : ports)
            list.append(port);
        return list;
    };
    EXPECT_EQ(codes(Sensor::GetAvailablePorts(1)), type1);
    EXPECT_EQ(Sensor::GetAvailablePorts(1).size(), 20);
    EXPECT_EQ(codes(Sensor::GetAvailablePorts(2)), (QList<int>{0, 2, 4, 5}));
    EXPECT_EQ(codes(Sensor::GetAvailablePorts(7)), QList<int>{0});
    EXPECT_EQ(codes(Sensor::GetAvailablePorts(0)), QList<int>{0});
}
}
