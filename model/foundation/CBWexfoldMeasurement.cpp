/*
 * Holds a Wexfold alignment measurement: seven instrument readings and the sensor-base set-up
 * distances, from which each orientation's angularity and offset are computed. It also keeps a
 * list of angles at which readings were taken; these angles determine the covered arc, the
 * rotation angle, the rotation direction and the quality class. Running sums of value pairs and
 * stored counts are kept and serialized alongside. Every mutator except SetAddedAngleCount and the
 * copy paths emits signalModified. Serialize writes and reads the fields in one fixed order, which
 * must stay identical in both directions.
 */
#include "CBWexfoldMeasurement.h"

#include "CBArchive.h"
#include "CQVMath.h"
#include "ClassIds.h"
#include "Undefined.h"


#include <cmath>

namespace
{
// The measurement type number returned by GetMeasurementType.
constexpr int wexfoldKind = 6;
// mm between the set-up points when a distance is not known.
constexpr double defaultSetupDistance = 50.0;
// The rotation-direction code that GetAngleLimits treats as falling; any other code is treated as
// rising.
constexpr int directionFalling = 2;
constexpr double fullTurn = 360.0;
// Quality: the rotation (degrees) and the angle counts of the two levels.
constexpr double rotationLevel2 = 70.0;
constexpr double rotationLevel1 = 60.0;

// Indices are 0-based here, unlike R, which numbers readings from 1.
bool IsReading(int index)
{
    return index >= 0 && index < CBWexfoldMeasurement::READING_COUNT;
}
}

CBWexfoldMeasurement::CBWexfoldMeasurement(QObject* parent, const char* name)
    : CBSensorBaseMeasurement(parent, name), m_storedValue(UNDEFINED_DOUBLE)
{
}

CBWexfoldMeasurement::CBWexfoldMeasurement(const CBWexfoldMeasurement* source, QObject* parent,
                                           const char* name)
    : CBSensorBaseMeasurement(source, parent, name), m_storedValue(UNDEFINED_DOUBLE)
{
    // A null source leaves the own fields at their defaults.
    if (source)
        CopyFrom(*source);
}

void CBWexfoldMeasurement::CopyFrom(const CBWexfoldMeasurement& other)
{
    // Copies only this class's fields; the base part is copied by the base constructor or by
    // operator=.
    m_readings = other.m_readings;
    m_storedPointCount = other.m_storedPointCount;
    m_storedValue = other.m_storedValue;
    m_pairCount = other.m_pairCount;
    m_pairSums = other.m_pairSums;
    m_addedAngleCount = other.m_addedAngleCount;
    m_angles = other.m_angles;
}

int CBWexfoldMeasurement::GetClassId()
{
    return ClassId::CBWexfoldMeasurement;
}

bool CBWexfoldMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBWexfoldMeasurement))
        return false;
    // The base measurement frame comes first, then the own fields. The sensor-base frame follows
    // the angles, so the same order must be kept on both sides or older files will misread.
    CBBaseMeasurement::Serialize(ar);
    if (ar.IsReading())
    {
        for (double& reading : m_readings)
            ar >> reading;
        ar >> m_storedPointCount >> m_storedValue >> m_pairCount >> m_pairSums[0] >>
            m_pairSums[1];
    }
    else
    {
        for (const double reading : m_readings)
            ar << reading;
        ar << m_storedPointCount << m_storedValue << m_pairCount << m_pairSums[0]
           << m_pairSums[1];
    }
    // A failed angle list returns without closing the object frame.
    if (!SerializeAngles(ar))
        return false;
    CBSensorBaseMeasurement::Serialize(ar);
    if (ar.IsReading())
        ar >> m_addedAngleCount;
    else
        ar << m_addedAngleCount;
    EndObject(ar, ClassId::CBWexfoldMeasurement);
    return ar.IsOk();
}

bool CBWexfoldMeasurement::SerializeAngles(CBArchive& ar)
{
    // An archive that already has an error leaves the angle list untouched.
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        ar << static_cast<int>(m_angles.size());
        for (const double angle : m_angles)
            ar << angle;
        return ar.IsOk();
    }
    // Clears first, so a short or broken list leaves only the angles read before the failure.
    m_angles.clear();
    int count = 0;
    ar >> count;
    // Rejects an implausible count, checked against the element size, before any angles are
    // appended.
    if (!ar.CheckCount(count, sizeof(double), "CBWexfoldMeasurement::Serialize()"))
        return false;
    for (int i = 0; i < count && ar.IsOk(); ++i)
    {
        double angle = 0.0;
        ar >> angle;
        m_angles.append(angle);
    }
    return ar.IsOk();
}

int CBWexfoldMeasurement::GetMeasurementType()
{
    return wexfoldKind;
}

bool CBWexfoldMeasurement::IsEllipseMeasurement()
{
    return true;
}

double CBWexfoldMeasurement::R(int reading) const
{
    // Numbering starts at 1 and there is no bounds check; callers pass 1 to 7.
    return m_readings[reading - 1];
}

bool CBWexfoldMeasurement::Defined(std::initializer_list<int> readings) const
{
    for (const int reading : readings)
    {
        if (R(reading) == UNDEFINED_DOUBLE)
            return false;
    }
    return true;
}

bool CBWexfoldMeasurement::GetResults(double orientation0[2], double orientation1[2])
{
    double* results[2] = {orientation0, orientation1};
    for (int o = 0; o < 2; ++o)
    {
        // Stops at the first failure, so orientation0 may already be filled when orientation1
        // fails.
        if (!GetAngularity(results[o][1], o) || !GetOffset(results[o][0], o))
            return false;
    }
    return true;
}

bool CBWexfoldMeasurement::GetAngularity(double& value, int orientation)
{
    value = UNDEFINED_DOUBLE;
    const double toLaser = GetDistFromSensorToLaser()->GetValue();
    if (!Defined({1, 2, 3, 4, 7}) || toLaser == UNDEFINED_DOUBLE)
        return false;
    // The lever is the sensor-to-laser distance plus reading 7. For example, with R(1) = 0.1, R(3)
    // = 0.2 and a lever of 100, orientation 0 gives 0.003.
    const double lever = toLaser + R(7);
    if (lever == 0.0)
        return false;
    switch (orientation)
    {
    case 0:
        value = (R(3) + R(1)) / lever;
        return true;
    case 1:
        value = (R(2) - R(4)) / lever;
        return true;
    default:
        return false;
    }
}

bool CBWexfoldMeasurement::GetOffset(double& value, int orientation)
{
    value = UNDEFINED_DOUBLE;
    if (!Defined({1, 2, 3, 4}))
        return false;
    const double toLaser = GetDistFromSensorToLaser()->GetValue();
    const double toCoupling = GetDistFromSensorToCoupling()->GetValue();
    // Falls back to 50 mm when either distance is undefined.
    const double lever = toLaser != UNDEFINED_DOUBLE && toCoupling != UNDEFINED_DOUBLE
                             ? toLaser - toCoupling
                             : defaultSetupDistance;
    double angularity = UNDEFINED_DOUBLE;
    // Reading 7 and the laser distance are still required here, because GetAngularity needs them
    // even when the fallback lever is used.
    if (!GetAngularity(angularity, orientation))
        return false;
    // With a lever of 50, an angularity of 0.003, R(1) = 0.1 and R(3) = 0.2, orientation 0 gives
    // 0.15 - (0.1 - 0.2) = 0.25.
    value = orientation == 0 ? lever * angularity - (R(1) - R(3))
                             : lever * angularity - (R(4) + R(2));
    return true;
}

int CBWexfoldMeasurement::GetQualityClass(int)
{
    const int count = static_cast<int>(m_angles.size());
    // Zero or one angle span no rotation, so the quality class is 0.
    if (count <= 1)
        return 0;
    const double rotation = std::fabs(GetRotationAngle());
    // The angle counts each mode needs for level 2 and for level 1.
    int level2Count = 5;
    int level1Count = 3;
    // Modes 1 and 4 raise the level 1 count to 4, and mode 2 lowers the level 2 count to 4. For
    // example, mode 0 with 4 angles over 75 degrees misses level 2 (which needs 5 angles) and
    // reaches level 1.
    switch (GetMeasurementMode())
    {
    case 1:
    case 4:
        level1Count = 4;
        break;
    case 2:
        level2Count = 4;
        break;
    default:
        break;
    }
    if (rotation >= rotationLevel2 && count >= level2Count)
        return 2;
    if (rotation >= rotationLevel1 && count >= level1Count)
        return 1;
    return 0;
}

void CBWexfoldMeasurement::Reset()
{
    // Readings become 0.0, which counts as defined, while the stored value becomes undefined.
    m_readings.fill(0.0);
    m_storedPointCount = 0;
    m_storedValue = UNDEFINED_DOUBLE;
    m_pairCount = 0;
    m_pairSums.fill(0.0);
    m_addedAngleCount = 0;
    m_angles.clear();
    CBSensorBaseMeasurement::Reset();
    emit signalModified();
}

CBWexfoldMeasurement& CBWexfoldMeasurement::operator=(const CBWexfoldMeasurement& other)
{
    // There is no self-assignment check and no signal is sent.
    CBSensorBaseMeasurement::operator=(other);
    CopyFrom(other);
    return *this;
}

int CBWexfoldMeasurement::GetPointCount()
{
    return m_addedAngleCount > 0 ? m_addedAngleCount : m_storedPointCount;
}

void CBWexfoldMeasurement::AddAngle(double degrees)
{
    m_angles.append(degrees);
    // Each added angle also raises the count GetPointCount prefers.
    ++m_addedAngleCount;
    emit signalModified();
}

void CBWexfoldMeasurement::ClearAngles()
{
    // The added angle count is not reset, so GetPointCount keeps reporting it.
    m_angles.clear();
    emit signalModified();
}

const QList<double>& CBWexfoldMeasurement::GetAngles() const
{
    return m_angles;
}

void CBWexfoldMeasurement::AddPair(double a, double b)
{
    if (a == UNDEFINED_DOUBLE || b == UNDEFINED_DOUBLE)
        return;
    ++m_pairCount;
    m_pairSums[0] += a;
    m_pairSums[1] += b;
    emit signalModified();
}

void CBWexfoldMeasurement::ClearPairs()
{
    m_pairCount = 0;
    m_pairSums.fill(0.0);
    emit signalModified();
}

void CBWexfoldMeasurement::GetPairSums(double& a, double& b) const
{
    a = m_pairSums[0];
    b = m_pairSums[1];
}

int CBWexfoldMeasurement::GetPairCount() const
{
    return m_pairCount;
}

int CBWexfoldMeasurement::GetStoredPointCount() const
{
    return m_storedPointCount;
}

void CBWexfoldMeasurement::SetAddedAngleCount(int count)
{
    m_addedAngleCount = count;
}

double CBWexfoldMeasurement::GetReading(int index) const
{
    return IsReading(index) ? m_readings[index] : UNDEFINED_DOUBLE;
}

void CBWexfoldMeasurement::SetReading(int index, double value)
{
    if (!IsReading(index) || m_readings[index] == value)
        return;
    m_readings[index] = value;
    emit signalModified();
}

int CBWexfoldMeasurement::GetRotationDirection() const
{
    if (m_angles.isEmpty())
        return CBSensorBaseMeasurement::GetRotationDirection();
    return CBSensorBaseMeasurement::GetRotationDirection(m_angles);
}

void CBWexfoldMeasurement::GetAngleLimits(double& start, double& end) const
{
    start = end = UNDEFINED_DOUBLE;
    if (m_angles.isEmpty())
        return;
    start = end = m_angles.first();
    // Start and end begin at the first angle. Each later angle outside the current arc widens it
    // at one side, chosen by the direction of the step from the previous angle.
    for (qsizetype i = 1; i < m_angles.size(); ++i)
    {
        const double current = m_angles[i];
        // Angles already inside the arc leave it unchanged.
        if (CQVMath::IsBetween(start, end, current))
            continue;
        const int direction =
            CBSensorBaseMeasurement::GetRotationDirection(QList<double>{m_angles[i - 1], current});
        if (CQVMath::IsAngleBefore(start, end, current, direction != directionFalling))
            start = current;
        else
            end = current;
    }
}

double CBWexfoldMeasurement::GetRotationAngle() const
{
    double start = 0.0;
    double end = 0.0;
    GetAngleLimits(start, end);
    // A negative limit, including the undefined marker, gives a rotation of 0.
    if (start < 0.0 || end < 0.0)
        return 0.0;
    const double rotation = end - start;
    // The arc may wrap past 0: a start of 350 and an end of 20 give -330 + 360 = 30 degrees.
    return rotation < 0.0 ? rotation + fullTurn : rotation;
}

double CBWexfoldMeasurement::GetStartAngle() const
{
    double start = 0.0;
    double end = 0.0;
    GetAngleLimits(start, end);
    // A negative start, including the undefined marker, is reported as 0.
    return start >= 0.0 ? start : 0.0;
}

double CBWexfoldMeasurement::GetEndAngle() const
{
    double start = 0.0;
    double end = 0.0;
    GetAngleLimits(start, end);
    // A negative end, including the undefined marker, is reported as 0.
    return end >= 0.0 ? end : 0.0;
}
