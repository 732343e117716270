// A Caldrix train goes to the host and back: every field the two
// conversions carry comes back as it was. The differences the conversions
// still make are named here, each with its rule, and taken out of both
// listings before they are compared; whatever else differs fails the test.
#include "CAxoTrain.h"
#include "CBDialGaugeMeasurement.h"
#include "CBManualMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBToleranceSlidingFriction.h"
#include "CConverterCaldrixToPCShaft.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CaldrixShaftTrains.h"
#include "CaldrixTrainListing.h"
#include "ListingCompare.h"
#include "TolvaneSettingsTest.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{
// The Caldrix train with what does not come back: on C0, after the
// measurements that do, a dial-gauge, a manual, an Ostrel and a Tessary
// measurement and a Wexfold measurement of mode 9; on C1, a sliding-friction
// tolerance in place of the maximum values.
bool BuildSent(CBTrain& train)
{
    if (!CaldrixTrain::Build(train))
        return false;
    auto* c0 = InstrumentTrain::ElementAt<CBCoupling>(train, CaldrixTrain::C0);
    auto* c1 = InstrumentTrain::ElementAt<CBCoupling>(train, CaldrixTrain::C1);
    for (const int kind : {CBCoupling::MeasurementDialGauge, CBCoupling::MeasurementManual,
                           CBCoupling::MeasurementOstrel, CBCoupling::MeasurementTessary})
    {
        CBBaseMeasurement* measurement = c0->AddMeasurement(kind, true);
        if (!measurement)
            return false;
        InstrumentTrain::SetMeasurementBase(*measurement, 6, false);
    }
    if (!CaldrixTrain::AddWexfold(*c0, 9))
        return false;
    c1->SetToleranceType(CBTolerance::ToleranceSlidingFriction);
    c1->GetToleranceSlidingFriction().SetVelocity(6.0);
    return true;
}

QString RoundTrip(CBTrain& sent)
{
    CAxoTrain host;
    CConverterCaldrixToPCShaft reader;
    if (!reader.Convert(sent, &host))
        return QStringLiteral("the way to the host fails");
    CBTrain back;
    CConverterPCToCaldrixShaft writer;
    if (!writer.Convert(&host, back))
        return QStringLiteral("the way back fails");
    return CaldrixTrainListing(back);
}

using namespace ListingCompare;

// Fields neither direction carries, wherever they stand: the Tolvane round
// trip's (the shared walk and writer make them), and what the Caldrix
// engines leave behind.
const QStringList notCarried = SharedNotCarried() + QStringList{
    // The flange's shaft centre is not written: the instrument flange keeps
    // its own (a new one's).
    QStringLiteral("shaft x"),
    QStringLiteral("shaft y"),
    // The reading angles of a Wexfold measurement reach the host as its
    // ellipse points, and are not written back.
    QStringLiteral("angles"),
};

// Fields of one object that differ by a rule, by their path in the listing.
const QStringList differing = {
    // A sliding-friction tolerance is not written: C1 keeps the tolerance
    // and RPM a new coupling holds (a default table at the RPM of the
    // coupling before).
    QStringLiteral("coupling[3]/rpm"),
    QStringLiteral("coupling[3]/tolerance"),
    // A spacer shaft's Wexfold measurement takes the coupling's sensor to
    // spacer distance as its laser reference, which returns as the
    // measurement's sensor to coupling distance; the host has no spacer
    // distance, and the coupling, without a preparation, takes its sensor
    // distances from its first measurement.
    QStringLiteral("coupling[3]/measurement[0]/sensor to coupling"),
    QStringLiteral("coupling sensor[3]/sensor to coupling"),
    QStringLiteral("coupling sensor[3]/sensor to laser"),
    QStringLiteral("coupling sensor[3]/sensor to spacer"),
};

// What does not reach the host: dial-gauge and manual measurements (the
// instrument takes only move and Wexfold measurements back), Ostrel
// measurements (created without a mode, so released), Tessary measurements
// (no host kind), and measurements whose mode is outside 1 to 5 (released).
bool StaysBehind(const QStringList& block)
{
    const auto field = [&block](const QString& name)
    {
        for (const QString& line : block)
            if (FieldName(line) == name)
                return line.section(u':', 1).trimmed().toInt();
        return -1;
    };
    const int kind = field(QStringLiteral("kind"));
    const int mode = field(QStringLiteral("mode"));
    return kind == CBCoupling::MeasurementDialGauge || kind == CBCoupling::MeasurementManual ||
           kind == CBCoupling::MeasurementOstrel || kind == CBCoupling::MeasurementTessary ||
           (kind == CBCoupling::MeasurementWexfold && (mode < 1 || mode > 5));
}

enum class ESide
{
    Sent,
    Returned
};

QString Normalised(const QString& listing, ESide side)
{
    // The host writes a value's text in its own unit format ("30" comes
    // back "30.0"); the numbers are compared, not their texts.
    static const QRegularExpression valueText(
        QStringLiteral(R"(^(\s*[^:]+: (-?[\d.e+-]+|undefined)) ".*"$)"));
    QStringList out;
    QStringList path;
    const QStringList lines = listing.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        QString line = lines.at(i);
        const int depth = Depth(line) / 2;
        path = path.mid(0, depth);
        path << FieldName(line);
        qsizetype end = i + 1;
        while (end < lines.size() && Depth(lines.at(end)) > Depth(line))
            ++end;
        const bool measurement = path.last().startsWith(QStringLiteral("measurement[")) ||
                                 path.last().startsWith(QStringLiteral("wexfold["));
        if (differing.contains(path.join(u'/')) || notCarried.contains(path.last()) ||
            (side == ESide::Sent && measurement && StaysBehind(lines.mid(i + 1, end - i - 1))))
        {
            i = end - 1;
            continue;
        }
        line.replace(valueText, QStringLiteral("\\1"));
        line = RoundedNumbers(line);
        // The host has no zero thermal growth: both values zero become
        // undefined there, and come back as -999.666.
        if (side == ESide::Returned && path.last().startsWith(QStringLiteral("thermal growth")))
            line.replace(QStringLiteral(": undefined"), QStringLiteral(": 0"));
        out << line;
    }
    return out.join(u'\n');
}

class CaldrixShaftRoundTripTest : public TolvaneSettingsTest
{
};
} // namespace

TEST_F(CaldrixShaftRoundTripTest, EveryCarriedFieldComesBack)
{
    CBTrain sent;
    ASSERT_TRUE(BuildSent(sent));
    const QString before = CaldrixTrainListing(sent);
    // The label and the measurements' links to it are among what comes back.
    ASSERT_TRUE(before.contains(QStringLiteral("\"Aligned, first\"")));
    ASSERT_TRUE(before.contains(QRegularExpression(QStringLiteral("links: \\d"))));
    const QString after = RoundTrip(sent);
    EXPECT_EQ(Normalised(after, ESide::Returned).toStdString(),
              Normalised(before, ESide::Sent).toStdString());
}
