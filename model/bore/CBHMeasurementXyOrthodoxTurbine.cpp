#include "CBHMeasurementXyOrthodoxTurbine.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBHResultXy.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "Undefined.h"
#include "XyKinds.h"

#include <cmath>

namespace
{
constexpr int turbineKind = 5;
constexpr double quarterTurn = 90.0;
// A position's window opens this many degrees before it...
constexpr double windowBefore = 3.0;
// ...and the whole degrees from there up to this many stay in it.
constexpr double windowWholeDegrees = 6.0;
// Beyond the window of 0 at the end of a turn no angle belongs to a position.
constexpr double lastAngle = 364.0;
constexpr int leastValidForResult = 3;

// The index of the position whose window holds the angle, or -1. Counting
// whole degrees from 3 before a position makes each window reach from 3
// degrees before it up to, not including, 4 after it; the window of 0 opens
// just above -4, as the truncation of a negative number goes toward zero.
int PositionIndex(double angle)
{
    if (!(angle > -(windowBefore + 1.0) && angle < lastAngle))
        return -1;
    const double whole = std::trunc(angle + windowBefore);
    if (std::fmod(whole, quarterTurn) > windowWholeDegrees)
        return -1;
    return int(whole / quarterTurn) % 4;
}
} // namespace

CBHMeasurementXyOrthodoxTurbine::CBHMeasurementXyOrthodoxTurbine(QObject* parent, const char* name)
    : CBHMeasurementXySensor(parent, name)
{
    m_readings.fill(XyKinds::Untaken());
}

CBHMeasurementXyOrthodoxTurbine::CBHMeasurementXyOrthodoxTurbine(const CBHMeasurementXy* other,
                                                                 QObject* parent, const char* name)
    : CBHMeasurementXySensor(other, parent, name)
{
    m_readings.fill(XyKinds::Untaken());
    if (const auto* turbine = qobject_cast<const CBHMeasurementXyOrthodoxTurbine*>(other))
        m_readings = turbine->m_readings;
}

int CBHMeasurementXyOrthodoxTurbine::GetClassId()
{
    return ClassId::CBHMeasurementXyOrthodoxTurbine;
}

bool CBHMeasurementXyOrthodoxTurbine::Serialize(CBArchive& ar)
{
    // The file keeps position 0 last.
    if (!BeginObject(ar, ClassId::CBHMeasurementXyOrthodoxTurbine) ||
        !CBHMeasurementXySensor::Serialize(ar) ||
        !XyKinds::SerializeReadings(
            ar, {&m_readings[1], &m_readings[2], &m_readings[3], &m_readings[0]}))
        return false;
    EndObject(ar, ClassId::CBHMeasurementXyOrthodoxTurbine);
    return ar.IsOk();
}

int CBHMeasurementXyOrthodoxTurbine::GetKind()
{
    return turbineKind;
}

int CBHMeasurementXyOrthodoxTurbine::GetMeasurementMode()
{
    return 0;
}

void CBHMeasurementXyOrthodoxTurbine::Reset()
{
    m_readings.fill(XyKinds::Untaken());
    CBHMeasurementXySensor::Reset();
}

int CBHMeasurementXyOrthodoxTurbine::GetQualityLevel(int)
{
    return GetValidPointCount() >= leastValidForResult ? 1 : 0;
}

void CBHMeasurementXyOrthodoxTurbine::Calculate()
{
    double x = UNDEFINED_DOUBLE;
    double y = UNDEFINED_DOUBLE;
    if (IsValid(1) && IsValid(3))
        x = (Y(1) - Y(3)) / 2.0;
    if (IsValid(0) && IsValid(2))
        y = (Y(0) - Y(2)) / 2.0;
    // The third reading stands in for the missing one of its axis, taking
    // the mean of the other axis as the centre's reading.
    if (y == UNDEFINED_DOUBLE && x != UNDEFINED_DOUBLE)
    {
        if (IsValid(0))
            y = Y(0) - (Y(1) + Y(3)) / 2.0;
        else if (IsValid(2))
            y = (Y(1) + Y(3)) / 2.0 - Y(2);
    }
    if (x == UNDEFINED_DOUBLE && y != UNDEFINED_DOUBLE)
    {
        if (IsValid(1))
            x = Y(1) - (Y(0) + Y(2)) / 2.0;
        else if (IsValid(3))
            x = (Y(0) + Y(2)) / 2.0 - Y(3);
    }
    XyKinds::StoreResult(m_result, x, y, UNDEFINED_DOUBLE);
    ApplyDriftCorrection();
    ApplyDirection();
}

CBMeasuredPoint* CBHMeasurementXyOrthodoxTurbine::AddPoint(double value1, double value2,
                                                           double value3, double value4,
                                                           double angle)
{
    PrepareDrift();
    if (XyKinds::AnyUndefined({value1, value2, angle}))
        return nullptr;
    const int position = PositionIndex(angle);
    if (position < 0)
        return nullptr;
    m_readings[position] = CBMeasuredPoint(value1, value2, value3, value4, angle);
    emit signalModified();
    return &m_readings[position];
}

CBHMeasurementXyOrthodoxTurbine&
CBHMeasurementXyOrthodoxTurbine::operator=(const CBHMeasurementXyOrthodoxTurbine& other)
{
    m_readings = other.m_readings;
    CBHMeasurementXySensor::Assign(other);
    emit signalModified();
    return *this;
}

int CBHMeasurementXyOrthodoxTurbine::GetValidPointCount() const
{
    int count = 0;
    for (int position = 0; position < POSITION_COUNT; ++position)
        count += IsValid(position) ? 1 : 0;
    return count;
}

bool CBHMeasurementXyOrthodoxTurbine::RemovePoint(const CBMeasuredPoint* reading)
{
    for (CBMeasuredPoint& own : m_readings)
    {
        if (reading == &own)
        {
            own = XyKinds::Untaken();
            emit signalModified();
            return true;
        }
    }
    return false;
}

double CBHMeasurementXyOrthodoxTurbine::GetCoveredAngle() const
{
    const int count = GetValidPointCount();
    if (count == 2)
    {
        const bool opposite = (IsValid(0) && IsValid(2)) || (IsValid(1) && IsValid(3));
        return opposite ? 2 * quarterTurn : quarterTurn;
    }
    return count == 0 ? 0.0 : (count - 1) * quarterTurn;
}

QString CBHMeasurementXyOrthodoxTurbine::GetCheckSumText() const
{
    if (GetValidPointCount() < POSITION_COUNT)
        return QString::fromLatin1(UNDEFINED_TEXT);
    double sum = std::abs(Y(0) + Y(2)) - std::abs(Y(1) + Y(3));
    const int system = CBBusinessSettings::GetInstance()->GetUnitSystem();
    if (system != 0 && system != CQVUnit::UnitMetric)
        sum = CQVUnit::Mm2Mils(sum);
    return CQVDouble::ToString(sum, CQVUnit::GetSystemFineLengthDecimals(system));
}

bool CBHMeasurementXyOrthodoxTurbine::IsValid(int position) const
{
    return XyKinds::HasXyAndAngle(m_readings[position]);
}

double CBHMeasurementXyOrthodoxTurbine::Y(int position) const
{
    return m_readings[position].GetValue2();
}

const CBMeasuredPoint& CBHMeasurementXyOrthodoxTurbine::GetPoint(int position) const
{
    return m_readings[position >= 0 && position < POSITION_COUNT ? std::size_t(position) : 0];
}
