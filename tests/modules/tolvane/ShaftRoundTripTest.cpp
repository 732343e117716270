// An instrument train goes to the host and back: every field the two
// conversions carry comes back as it was. The differences the conversions
// still make are listed here, each with its reason, and taken out of both
// listings before they are compared; whatever else differs fails the test.
#include "CConverterPCToTolvaneShaft.h"
#include "ConvertedTrain.h"
#include "DeviceTrainListing.h"
#include "LargeTrain.h"
#include "ListingCompare.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{
// Fields neither direction carries (or carries through a map that is not
// its own inverse), so that they come back as the host's default. Not in
// the listing: the fixed first label's time and name (the host keeps no
// entry for that label, which returns with the time of the new train and
// the language of the moment), the ninth header string (no host property),
// the id of a label whose host entry has none or a repeated one (it takes a
// new id), an undefined coupling result (the host keeps none, and the
// instrument's 0 of no result returns) and the measurement ids (the
// instrument numbers them anew).
const QStringList& notCarried = ListingCompare::SharedNotCarried();

// The measurement kinds the module does not convert (Tessary).
const QStringList droppedKinds = {QStringLiteral("kind: 5")};

using namespace ListingCompare;

enum class ESide
{
    Sent,
    Returned
};

QString Normalised(const QString& listing, ESide side)
{
    static const QRegularExpression firstLink(QStringLiteral(R"(^(\s*links: \S+) .*$)"));
    // The host writes a value's text in its own unit format ("30" comes
    // back "30.0"); the numbers are compared, not their texts.
    static const QRegularExpression valueText(
        QStringLiteral(R"(^(\s*[^:]+: (-?[\d.e+-]+|undefined)) ".*"$)"));
    QStringList out;
    const QStringList lines = listing.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        QString line = lines.at(i);
        if (notCarried.contains(FieldName(line)))
            continue;
        if (side == ESide::Sent && line.trimmed().startsWith(QStringLiteral("measurement[")))
        {
            // A measurement of a kind the module does not convert never arrives.
            qsizetype end = i + 1;
            while (end < lines.size() && Depth(lines.at(end)) > Depth(line))
                ++end;
            if (droppedKinds.contains(lines.value(i + 1).trimmed()))
            {
                i = end - 1;
                continue;
            }
        }
        line.replace(valueText, QStringLiteral("\\1"));
        line = RoundedNumbers(line);
        // The host keeps one history link per measurement, the first: the
        // measurement returns in its first label alone.
        if (side == ESide::Sent && FieldName(line) == QStringLiteral("links"))
            line.replace(firstLink, QStringLiteral("\\1"));
        if (side == ESide::Returned)
        {
            // The host has no zero thermal growth: both values zero become
            // undefined there, and come back as -999.666.
            if (FieldName(line).startsWith(QStringLiteral("thermal growth")))
                line.replace(QStringLiteral(": undefined"), QStringLiteral(": 0"));
            // A coupling mode without an offset (cardan shaft) gives its
            // target offsets back undefined.
            if (FieldName(line).startsWith(QStringLiteral("side[")))
                line.replace(QStringLiteral("undefined mm"), QStringLiteral("0 mm"));
        }
        out << line;
    }
    return out.join(u'\n');
}

QString RoundTrip(CBTrain& train, CAxoTrain& host)
{
    CBTrain back;
    CConverterPCToTolvaneShaft writer;
    if (!writer.Convert(&host, back))
        return QStringLiteral("the way back fails");
    return DeviceTrainListing(back);
}

class ShaftRoundTripTest : public ConvertedTrainTest
{
};
}

TEST_F(ShaftRoundTripTest, EveryCarriedFieldComesBack)
{
    ASSERT_TRUE(BuildAndConvert());
    const QString sent = DeviceTrainListing(train);
    const QString returned = RoundTrip(train, host);
    EXPECT_EQ(Normalised(returned, ESide::Returned).toStdString(),
              Normalised(sent, ESide::Sent).toStdString());
}

// A coupling that stands first in the instrument train is not converted:
// the rest of the train comes back as the same train without it.
TEST_F(ShaftRoundTripTest, ALeadingCouplingIsTheOnlyLoss)
{
    ASSERT_TRUE(BuildAndConvert({.leadingCoupling = true}));
    const QString withLeading = RoundTrip(train, host);

    CBTrain plain;
    CAxoTrain plainHost;
    CConverterTolvaneToPCShaft reader;
    ASSERT_TRUE(InstrumentTrain::Build(plain));
    ASSERT_TRUE(reader.Convert(plain, &plainHost));
    EXPECT_EQ(withLeading.toStdString(), RoundTrip(plain, plainHost).toStdString());
}

// The history of a listing: its label lines, and each measurement's links
// after its time, which tells the measurements of a coupling apart.
QStringList History(const QString& listing)
{
    QStringList out;
    QString time;
    for (const QString& line : listing.split(u'\n'))
    {
        const QString field = FieldName(line);
        if (field.startsWith(QStringLiteral("label[")))
            out << line;
        else if (field == QStringLiteral("time"))
            time = line.trimmed();
        else if (field == QStringLiteral("links"))
            out << time + QLatin1Char(' ') + line.trimmed();
    }
    return out;
}

// The largest train the instrument takes: its label returns, and every
// measurement that returns links what it linked. Its other losses are not
// compared here: feet states after the first (the way back writes the
// host's first soft foot only) and measurement kinds the module does not
// convert.
TEST_F(ShaftRoundTripTest, TheLargestTrainKeepsItsHistory)
{
    CBTrain large;
    ASSERT_TRUE(LargeTrain::Build(large));
    CAxoTrain largeHost;
    CConverterTolvaneToPCShaft reader;
    ASSERT_TRUE(reader.Convert(large, &largeHost));
    const QStringList sent = History(Normalised(DeviceTrainListing(large), ESide::Sent));
    const QStringList returned = History(Normalised(RoundTrip(large, largeHost), ESide::Returned));
    ASSERT_EQ(sent.filter(QStringLiteral("\"Aligned\"")).size(), 1);
    EXPECT_EQ(returned.filter(QStringLiteral("label[")), sent.filter(QStringLiteral("label[")));
    for (const QString& line : returned)
        EXPECT_TRUE(sent.contains(line)) << line.toStdString();
}
