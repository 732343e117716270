#include "DeviceTrainListing.h"

#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CBManualMeasurement.h"
#include "CBMeasuredPoint.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBSupportPoint.h"
#include "CBTrain.h"
#include "Undefined.h"

#include <QDateTime>

namespace
{
constexpr int ORIENTATIONS = 2;

class Listing
{
public:
    // The object's line, then its fields one level deeper while it lives.
    class Scope
    {
    public:
        Scope(Listing& listing, const QString& name) : m_listing(listing)
        {
            m_listing.Line(name, QString());
            ++m_listing.m_depth;
        }
        ~Scope() { --m_listing.m_depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Listing& m_listing;
    };

    void Line(const QString& name, const QString& value)
    {
        m_text += QString(m_depth * 2, QLatin1Char(' ')) + name;
        if (!value.isNull())
            m_text += QStringLiteral(": ") + value;
        m_text += QLatin1Char('\n');
    }
    void Integer(const QString& name, qint64 value) { Line(name, QString::number(value)); }
    void Flag(const QString& name, bool value)
    {
        Line(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void Number(const QString& name, double value) { Line(name, NumberText(value)); }
    void Text(const QString& name, const QString& value) { Line(name, Quoted(value)); }
    void Value(const QString& name, const CBValue& value)
    {
        Line(name, NumberText(value.GetValue()) + QLatin1Char(' ') + Quoted(value.GetText()));
    }
    void Time(const QString& name, const QDateTime& time)
    {
        Line(name, time.toUTC().toString(Qt::ISODate));
    }
    const QString& GetText() const { return m_text; }

    static QString Indexed(const char* name, int index)
    {
        return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index);
    }
    static QString Indexed(const char* name, int first, int second)
    {
        return QStringLiteral("%1[%2][%3]").arg(QLatin1String(name)).arg(first).arg(second);
    }

private:
    static QString NumberText(double value)
    {
        return value == UNDEFINED_DOUBLE ? QStringLiteral("undefined")
                                         : QString::number(value, 'g', 7);
    }
    static QString Quoted(const QString& text)
    {
        return text.isNull() ? QStringLiteral("(null)")
                             : QLatin1Char('"') + text + QLatin1Char('"');
    }

    QString m_text;
    int m_depth = 0;
};

void ListFlange(Listing& out, CBFlange& flange)
{
    out.Integer(QStringLiteral("shape"), flange.GetShape());
    out.Integer(QStringLiteral("mount type"), flange.GetMountType());
    out.Integer(QStringLiteral("view direction"), flange.GetViewDirection());
    out.Integer(QStringLiteral("dimension mode"), flange.GetDimensionMode());
    out.Value(QStringLiteral("shaft x"), flange.GetShaftPositionX());
    out.Value(QStringLiteral("shaft y"), flange.GetShaftPositionY());
    for (int direction = 0; direction < 2; ++direction)
    {
        out.Value(Listing::Indexed("flange size", direction), flange.GetFlangeSize(direction));
        out.Value(Listing::Indexed("bolt distance", direction), flange.GetBoltDistance(direction));
    }
    out.Integer(QStringLiteral("bolts"), flange.GetBoltCount());
    for (int i = 0; i < flange.GetBoltCount(); ++i)
    {
        CBBoltPoint& bolt = *flange.GetBolt(i);
        out.Line(Listing::Indexed("bolt", i), QStringLiteral("%1 deg, %2 mm")
                                                  .arg(bolt.GetAngle().GetValue(), 0, 'g', 7)
                                                  .arg(bolt.GetRadius().GetValue(), 0, 'g', 7));
    }
}

void ListBearing(Listing& out, CBBearing& bearing)
{
    out.Integer(QStringLiteral("bearing type"), bearing.GetBearingType());
    out.Integer(QStringLiteral("support points"), bearing.GetSupportPointCount());
    for (int i = 0; i < bearing.GetSupportPointCount(); ++i)
        out.Number(Listing::Indexed("support point", i),
                   bearing.GetSupportPoint(i)->GetAngleValue());
}

void ListFixation(Listing& out, CBFixation& fixation, int index)
{
    const Listing::Scope scope(out, Listing::Indexed("fixation", index));
    out.Integer(QStringLiteral("type"), fixation.GetFixationType());
    out.Value(QStringLiteral("distance"), fixation.GetDistance());
    out.Flag(QStringLiteral("fixed"), fixation.IsFixed());
    out.Value(QStringLiteral("thermal growth vertical"), fixation.GetThermalGrowthVertical());
    out.Value(QStringLiteral("thermal growth horizontal"), fixation.GetThermalGrowthHorizontal());
    if (auto* flange = qobject_cast<CBFlange*>(&fixation))
        ListFlange(out, *flange);
    else if (auto* bearing = qobject_cast<CBBearing*>(&fixation))
        ListBearing(out, *bearing);
}

void ListFeetState(Listing& out, CBSFFeetState& state, int index)
{
    const Listing::Scope scope(out, Listing::Indexed("feet state", index));
    out.Value(QStringLiteral("feet distance"), state.GetFeetDistance());
    out.Value(QStringLiteral("tolerance"), state.GetTolerance());
    out.Time(QStringLiteral("time"), state.GetTime());
    for (int i = 0; i < state.GetFootCount(); ++i)
    {
        CBSFFoot& foot = *state.GetFootAt(i);
        const Listing::Scope footScope(
            out, Listing::Indexed("foot", foot.GetSide(), foot.GetFixationIndex()));
        out.Number(QStringLiteral("measured value"), foot.GetMeasuredValue());
        out.Flag(QStringLiteral("measured"), foot.IsMeasured());
        for (int gauge = 0; gauge < CBSFFoot::FEELER_GAUGES; ++gauge)
            out.Value(Listing::Indexed("feeler gauge", gauge), foot.GetFeelerGaugeValue(gauge));
    }
}

void ListMachine(Listing& out, CBMachine& machine)
{
    out.Text(QStringLiteral("name"), machine.GetName());
    out.Flag(QStringLiteral("name set by user"), machine.IsNameSetByUser());
    out.Integer(QStringLiteral("machine type"), machine.GetMachineType());
    out.Integer(QStringLiteral("picture variant"), machine.GetPictureVariant());
    out.Integer(QStringLiteral("fixation placement"), machine.GetFixationPlacement());
    out.Flag(QStringLiteral("v-shape"), machine.IsVShape());
    out.Flag(QStringLiteral("thermal growth"), machine.IsThermalGrowth());
    out.Flag(QStringLiteral("static"), machine.IsStatic());
    out.Number(QStringLiteral("angle to basement"), machine.GetAngleToBasement());
    out.Value(QStringLiteral("v-shape angle left"), machine.GetVShapeAngleLeft());
    out.Value(QStringLiteral("v-shape angle right"), machine.GetVShapeAngleRight());
    out.Value(QStringLiteral("distance left"), machine.GetDistanceLeft());
    out.Value(QStringLiteral("distance right"), machine.GetDistanceRight());
    for (int i = 0; i < machine.GetFixationCount(); ++i)
        ListFixation(out, *machine.GetFixation(i), i);
    for (int i = 0; i < machine.GetFeetStateCount(); ++i)
        ListFeetState(out, *machine.GetFeetState(i), i);
}

// Type, format and geometry of any coupling part.
void ListBase(Listing& out, CBBaseCoupling& coupling)
{
    out.Integer(QStringLiteral("coupling type"), coupling.GetCouplingType());
    out.Integer(QStringLiteral("coupling format"), coupling.GetCouplingFormat());
    out.Value(QStringLiteral("diameter"), coupling.GetCouplingDiameter());
    out.Value(QStringLiteral("length"), coupling.GetCouplingLength());
}

// Angle (rad) and offset (mm) of each orientation for the level or side.
void ListResult(Listing& out, CBBaseCoupling& coupling, const char* name, int level)
{
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        double angle = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        coupling.GetAngle(angle, orientation, level);
        coupling.GetOffset(offset, orientation, level);
        out.Line(Listing::Indexed(name, level, orientation),
                 QStringLiteral("%1 rad, %2 mm")
                     .arg(angle == UNDEFINED_DOUBLE ? QStringLiteral("undefined")
                                                    : QString::number(angle, 'g', 7))
                     .arg(offset == UNDEFINED_DOUBLE ? QStringLiteral("undefined")
                                                     : QString::number(offset, 'g', 7)));
    }
}

void ListTable(Listing& out, CBToleranceTable& table)
{
    out.Text(QStringLiteral("name"), table.GetName());
    out.Text(QStringLiteral("comment"), table.GetComment());
    out.Integer(QStringLiteral("rows"), table.GetRowCount());
    int index = 0;
    for (const CBToleranceTable::STableRow& row : table.GetRows())
        out.Line(Listing::Indexed("row", index++),
                 QStringLiteral("%1 rpm, level 1 %2 rad %3 mm, level 2 %4 rad %5 mm")
                     .arg(row.rpm, 0, 'g', 7)
                     .arg(row.angle1, 0, 'g', 7)
                     .arg(row.offset1, 0, 'g', 7)
                     .arg(row.angle2, 0, 'g', 7)
                     .arg(row.offset2, 0, 'g', 7));
}

void ListTolerance(Listing& out, CBCoupling& coupling)
{
    const Listing::Scope scope(out, QStringLiteral("tolerance"));
    out.Integer(QStringLiteral("type"), coupling.GetToleranceType());
    switch (coupling.GetToleranceType())
    {
    case CBTolerance::ToleranceMaxValue:
        ListBase(out, coupling.GetToleranceMaxValue());
        ListResult(out, coupling.GetToleranceMaxValue(), "limit", 1);
        break;
    case CBTolerance::ToleranceSlidingFriction:
        out.Number(QStringLiteral("velocity"),
                   coupling.GetToleranceSlidingFriction().GetVelocity());
        out.Integer(QStringLiteral("equation"),
                    coupling.GetToleranceSlidingFriction().GetEquation());
        break;
    default:
        ListTable(out, coupling.GetToleranceTable());
        break;
    }
}

void ListSensor(Listing& out, CBSensorBaseMeasurement& sensor)
{
    out.Text(QStringLiteral("serial number"), sensor.GetSerialNumber(1));
    out.Integer(QStringLiteral("averaging"), sensor.GetAveraging());
    out.Integer(QStringLiteral("sensor position"), sensor.GetSensorPosition());
    out.Integer(QStringLiteral("laser position"), sensor.GetLaserPosition());
    out.Value(QStringLiteral("sensor to coupling"), *sensor.GetDistFromSensorToCoupling());
}

void ListMeasurement(Listing& out, CBBaseMeasurement& measurement, int index)
{
    const Listing::Scope scope(out, Listing::Indexed("measurement", index));
    out.Integer(QStringLiteral("kind"), measurement.GetMeasurementType());
    out.Integer(QStringLiteral("mode"), measurement.GetMeasurementMode());
    out.Integer(QStringLiteral("reference type"), measurement.GetReferenceType());
    out.Flag(QStringLiteral("selected"), measurement.IsSelected());
    out.Time(QStringLiteral("time"), measurement.GetTime());
    out.Text(QStringLiteral("operator"), measurement.GetOperatorName());
    if (auto* dial = qobject_cast<CBDialGaugeMeasurement*>(&measurement))
    {
        for (int position = 0; position < 4; ++position)
        {
            out.Value(Listing::Indexed("gauge 1", position), *dial->GetFirstGaugeReading(position));
            out.Value(Listing::Indexed("gauge 2", position),
                      *dial->GetSecondGaugeReading(position));
        }
        out.Integer(QStringLiteral("method"), dial->GetMethod());
        for (int i = 0; i < 3; ++i)
            out.Value(Listing::Indexed("setup distance", i), *dial->GetSetupDistance(i));
        for (int i = 0; i < 2; ++i)
            out.Value(Listing::Indexed("sag", i), *dial->GetSag(i));
        return;
    }
    if (auto* sensor = qobject_cast<CBSensorBaseMeasurement*>(&measurement))
        ListSensor(out, *sensor);
    if (auto* ostrel = qobject_cast<CBOstrelMeasurement*>(&measurement))
    {
        out.Number(QStringLiteral("basement angle"), ostrel->GetTrainBasementAngle());
        for (int i = 0; i < ostrel->GetMeasuredPointCount(true); ++i)
        {
            const CBMeasuredPoint& point = *ostrel->GetMeasuredPoint(i);
            out.Line(Listing::Indexed("point", i),
                     QStringLiteral("%1 %2 %3 %4 at %5 deg%6")
                         .arg(point.GetValue1(), 0, 'g', 7)
                         .arg(point.GetValue2(), 0, 'g', 7)
                         .arg(point.GetValue3(), 0, 'g', 7)
                         .arg(point.GetValue4(), 0, 'g', 7)
                         .arg(point.GetAngle(), 0, 'g', 7)
                         .arg(point.IsEnabled() ? QString() : QStringLiteral(", disabled")));
        }
        out.Integer(QStringLiteral("state"), ostrel->GetState());
        return;
    }
    auto* move = qobject_cast<CBMoveMeasurement*>(&measurement);
    if (!move && !qobject_cast<CBManualMeasurement*>(&measurement))
        return;
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        double angularity = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        measurement.GetAngularity(angularity, orientation);
        measurement.GetOffset(offset, orientation);
        out.Number(Listing::Indexed("angularity", orientation), angularity);
        out.Number(Listing::Indexed("offset", orientation), offset);
    }
}

void ListCoupling(Listing& out, CBCoupling& coupling)
{
    ListBase(out, coupling);
    out.Value(QStringLiteral("rpm"), coupling.GetRpm());
    out.Flag(QStringLiteral("targets enabled"), coupling.IsTargetsEnabled());
    out.Flag(QStringLiteral("tolerance enabled"), coupling.IsToleranceEnabled());
    {
        const Listing::Scope scope(out, QStringLiteral("target"));
        CBTarget& target = coupling.GetTarget();
        ListBase(out, target);
        for (int side = 0; side < 2; ++side)
            ListResult(out, target, "side", side);
    }
    ListTolerance(out, coupling);
    out.Integer(QStringLiteral("measurements"), coupling.GetMeasurementCount());
    for (int i = 0; i < coupling.GetMeasurementCount(); ++i)
        ListMeasurement(out, *coupling.GetMeasurementAt(i), i);
}
} // namespace

QString DeviceTrainListing(CBTrain& train)
{
    Listing out;
    out.Integer(QStringLiteral("orientation"), train.GetOrientation());
    out.Integer(QStringLiteral("shim mode"), train.GetShimMode());
    {
        const Listing::Scope scope(out, QStringLiteral("measuring unit"));
        CBMeasuringUnit& unit = train.GetMeasuringUnit();
        out.Integer(QStringLiteral("sensor type"), unit.GetSensorType());
        out.Integer(QStringLiteral("address"), unit.GetAddress());
        out.Integer(QStringLiteral("averaging"), unit.GetAveraging());
        out.Integer(QStringLiteral("port"), unit.GetPort());
        out.Integer(QStringLiteral("bluetooth address"), unit.GetBluetoothAddress());
        out.Text(QStringLiteral("bluetooth name"), unit.GetBluetoothDeviceName());
    }
    out.Integer(QStringLiteral("history labels"), train.GetHistoryLabelCount());
    for (int i = 0; i < train.GetElementCount(); ++i)
    {
        CBTrainElement& element = *train.GetElementAt(i);
        if (auto* machine = qobject_cast<CBMachine*>(&element))
        {
            const Listing::Scope scope(out, Listing::Indexed("machine", i));
            ListMachine(out, *machine);
        }
        else if (auto* coupling = qobject_cast<CBCoupling*>(&element))
        {
            const Listing::Scope scope(out, Listing::Indexed("coupling", i));
            ListCoupling(out, *coupling);
        }
    }
    return out.GetText();
}

QString DeviceCouplingListing(CBCoupling& coupling)
{
    Listing out;
    ListCoupling(out, coupling);
    return out.GetText();
}

QString DeviceToleranceTableListing(CBToleranceTable& table)
{
    Listing out;
    ListBase(out, table);
    ListTable(out, table);
    return out.GetText();
}
