/*
 * Adds sensor-side settings to the base measurement: two serial numbers, the sensor and laser
 * positions, averaging, rotation direction, and two length values for the distances from the
 * sensor to the coupling and to the laser. Each distance value has a validator that calls back
 * into this measurement, which checks the distance against the other one. Each value's modified
 * signal is forwarded to the measurement's signalModified. Serialize nests the base measurement's
 * frame inside its own. A static helper infers a rotation direction from a series of angles.
 */
#include "CBSensorBaseMeasurement.h"

#include "CBArchive.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SameText.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <cmath>

namespace
{
constexpr char undefinedSerialNumber[] = "undefined";
constexpr int defaultSensorPosition = 1; // also: no cross-check of the distances
constexpr int defaultAveraging = 3;
constexpr int sensorReferenceType = 2;
// A mode that the sensor kinds keep as mode 0.
constexpr int modeKeptAsZero = 5;
// The file stores this count ahead of the numbers, and reading accepts other counts.
constexpr int serialNumberCount = 2;
// A stored string is at least its byte count.
constexpr qint64 leastStringBytes = 4;

constexpr double fullTurn = 360.0;
constexpr double halfTurn = 180.0;
// Steps that land within this many degrees of the rising step count as rising.
constexpr double stepTolerance = 0.001;

bool IsDevice(int index)
{
    // Only indexes 0 and 1 name a device slot.
    return index >= 0 && index < serialNumberCount;
}

// Counts the step from previous to current (degrees) as rising or falling;
// a step of 0 or half a turn counts as neither. A current angle below the
// previous one is unwrapped by a turn, and the caller keeps it so.
void CountStep(double previous, double& current, int& up, int& down)
{
    // A previous angle of exactly 0 is judged by which half the current angle lies in: 0 → 90
    // counts as rising, 0 → 270 as falling, and 0 → 180 as neither.
    if (previous == 0.0)
    {
        up += current < halfTurn;
        down += current > halfTurn;
        return;
    }
    // This mirrors the case above: 350 → 0 counts as rising, 10 → 0 as falling.
    if (current == 0.0)
    {
        up += previous > halfTurn;
        down += previous < halfTurn;
        return;
    }
    // This is the shortest angular distance. For 350 → 10, the absolute difference is 340, which
    // is over half a turn, so the step is 20.
    double step = std::fmod(std::abs(current - previous), fullTurn);
    if (step > halfTurn)
        step = fullTurn - step;
    if (step == 0.0 || step == halfTurn)
        return;
    // Unwrapping lets a rise across 0 be tested. For 350 → 10, current becomes 370, and 350 + 20 =
    // 370 counts as rising. For 10 → 350 there is no unwrap, and 10 + 20 ≠ 350, so the step counts
    // as falling.
    if (previous > current)
        current += fullTurn;
    // The tolerance absorbs the rounding left by fmod and the additions.
    if (std::abs(previous + step - current) < stepTolerance)
        ++up;
    else
        ++down;
}
}

CBSensorBaseMeasurement::CBSensorBaseMeasurement(QObject* parent, const char* name)
    : CBBaseMeasurement(parent, name)
{
    Init();
    // The blocker silences this object's signals only for the reference-type call that follows, so
    // construction emits nothing.
    const QSignalBlocker quiet(this);
    SetReferenceType(sensorReferenceType);
}

CBSensorBaseMeasurement::CBSensorBaseMeasurement(const CBSensorBaseMeasurement* source,
                                                 QObject* parent, const char* name)
    : CBBaseMeasurement(source, parent, name)
{
    Init();
    // With a source, the reference type is not set here; the base constructor has already received
    // the source.
    if (source)
    {
        // These block the two values' signals, so anything they emit while CopyFrom assigns them
        // is not forwarded to signalModified through the connections made in Init.
        const QSignalBlocker quietCoupling(m_distSensorToCoupling);
        const QSignalBlocker quietLaser(m_distSensorToLaser);
        CopyFrom(*source);
        return;
    }
    const QSignalBlocker quiet(this);
    SetReferenceType(sensorReferenceType);
}

void CBSensorBaseMeasurement::Init()
{
    // Both slots start with the text "undefined", not an empty string.
    m_serialNumbers.fill(QLatin1String(undefinedSerialNumber));
    m_distSensorToCoupling.SetValueType(CBBaseValue::TypeLength);
    m_distSensorToLaser.SetValueType(CBBaseValue::TypeLength);
    // this is passed as context; ValidateDistance casts it back, so the validators must only ever
    // receive this measurement.
    m_distSensorToCoupling.SetValidator(&ValidateDistToCoupling, this);
    m_distSensorToLaser.SetValidator(&ValidateDistToLaser, this);
    // Because of this forwarding, SetDistance needs no emit of its own.
    connect(&m_distSensorToCoupling, &CBBaseValue::signalModified, this,
            &CBObject::signalModified);
    connect(&m_distSensorToLaser, &CBBaseValue::signalModified, this, &CBObject::signalModified);
}

void CBSensorBaseMeasurement::CopyFrom(const CBSensorBaseMeasurement& other)
{
    m_serialNumbers = other.m_serialNumbers;
    m_distSensorToCoupling = other.m_distSensorToCoupling;
    m_distSensorToLaser = other.m_distSensorToLaser;
    m_sensorPosition = other.m_sensorPosition;
    m_laserPosition = other.m_laserPosition;
    m_averaging = other.m_averaging;
    m_rotationDirection = other.m_rotationDirection;
}

int CBSensorBaseMeasurement::GetClassId()
{
    return ClassId::CBSensorBaseMeasurement;
}

bool CBSensorBaseMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBSensorBaseMeasurement))
        return false;
    // The base frame sits inside this class's frame. Its result is not checked here; ar.IsOk at
    // the end reflects it.
    CBBaseMeasurement::Serialize(ar);
    if (ar.IsReading())
    {
        ar >> m_sensorPosition >> m_laserPosition >> m_distSensorToCoupling >>
            m_distSensorToLaser;
        // The serial numbers sit between the distances and the averaging; reading and writing must
        // keep this same place.
        SerializeSerialNumbers(ar);
        // The averaging is stored twice; both land in the one field.
        ar >> m_averaging >> m_averaging >> m_rotationDirection;
    }
    else
    {
        ar << m_sensorPosition << m_laserPosition << m_distSensorToCoupling
           << m_distSensorToLaser;
        SerializeSerialNumbers(ar);
        ar << m_averaging << m_averaging << m_rotationDirection;
    }
    EndObject(ar, ClassId::CBSensorBaseMeasurement);
    return ar.IsOk();
}

bool CBSensorBaseMeasurement::SerializeSerialNumbers(CBArchive& ar)
{
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        // The count written is always 2, followed by both slots.
        ar << serialNumberCount << m_serialNumbers[0] << m_serialNumbers[1];
        return ar.IsOk();
    }
    // Emptied before reading, so a slot that the file does not supply stays empty instead of
    // "undefined". For example, a count of 1 leaves slot 1 empty.
    m_serialNumbers.fill(QLatin1String(""));
    int count = 0;
    ar >> count;
    // The count is checked against at least leastStringBytes per string before the loop; when the
    // check fails, nothing is read and the slots stay empty.
    if (!ar.CheckCount(count, leastStringBytes, "CBSensorBaseMeasurement::SerializeSerialNumbers()"))
        return false;
    // Strings beyond the two slots are still read, which keeps the archive position right, but
    // they are dropped.
    for (int i = 0; i < count && ar.IsOk(); ++i)
    {
        QString number;
        ar >> number;
        if (IsDevice(i))
            m_serialNumbers[i] = number;
    }
    return ar.IsOk();
}

void CBSensorBaseMeasurement::SetMeasurementMode(int mode)
{
    // Mode 5 is stored as 0; every other mode is passed through unchanged.
    CBBaseMeasurement::SetMeasurementMode(mode == modeKeptAsZero ? 0 : mode);
}

void CBSensorBaseMeasurement::Reset()
{
    // The own fields are reset first, then the base, and only then is the single signalModified
    // emitted.
    m_laserPosition = 0;
    m_sensorPosition = defaultSensorPosition;
    m_averaging = defaultAveraging;
    m_serialNumbers.fill(QLatin1String(undefinedSerialNumber));
    m_distSensorToCoupling.SetDisplayValue(UNDEFINED_DOUBLE, QLatin1String(""));
    m_distSensorToLaser.SetDisplayValue(UNDEFINED_DOUBLE, QLatin1String(""));
    m_rotationDirection = 0;
    CBBaseMeasurement::Reset();
    emit signalModified();
}

bool CBSensorBaseMeasurement::Check()
{
    // Only the distance to the coupling is required; the distance to the laser may stay undefined.
    if (m_distSensorToCoupling.IsDefined())
        return true;
    QString message;
    message += CBTranslator::GetMessageText(MessageId::SensorDistanceUndefined);
    RaiseError(ErrorCode::ResultCheck, MessageId::SensorDistanceUndefined,
               QStringLiteral("Check"), message);
    return false;
}

bool CBSensorBaseMeasurement::IsSensorMeasurement()
{
    return true;
}

CBSensorBaseMeasurement& CBSensorBaseMeasurement::operator=(const CBSensorBaseMeasurement& other)
{
    CopyFrom(other);
    // CopyFrom emits nothing, so this one signalModified follows both the own copy and the base
    // assignment.
    CBBaseMeasurement::operator=(other);
    emit signalModified();
    return *this;
}

CBValue* CBSensorBaseMeasurement::GetDistFromSensorToCoupling()
{
    return &m_distSensorToCoupling;
}

CBValue* CBSensorBaseMeasurement::GetDistFromSensorToLaser()
{
    return &m_distSensorToLaser;
}

void CBSensorBaseMeasurement::SetDistFromSensorToCoupling(double value, const QString& text)
{
    SetDistance(m_distSensorToCoupling, value, text);
}

void CBSensorBaseMeasurement::SetDistFromSensorToLaser(double value, const QString& text)
{
    SetDistance(m_distSensorToLaser, value, text);
}

void CBSensorBaseMeasurement::SetDistance(CBValue& distance, double value, const QString& text)
{
    // An unchanged value and text leave the distance untouched.
    if (distance.IsSame(value, text))
        return;
    // The value's own signal tells the measurement.
    distance.SetDisplayValue(value, text);
}

int CBSensorBaseMeasurement::CheckDistance(const CBValue& distance, double value,
                                           QString& message) const
{
    // The length range is checked first; when it fails, CheckValue has already filled the message.
    if (!CBValidator::CheckValue(value, CBValidator::LimitLength, message, true, true))
        return MessageId::ValidatorRangeInclusive;
    // The distance is identified by its address, so only this object's two members can be told
    // apart.
    const bool toCoupling = &distance == &m_distSensorToCoupling;
    const CBValue& other = toCoupling ? m_distSensorToLaser : m_distSensorToCoupling;
    // With the default sensor position, or when the other distance is undefined, no cross-check is
    // made.
    if (m_sensorPosition == defaultSensorPosition || !other.IsDefined())
        return 0;
    const double limit = other.GetDisplayValue();
    // The coupling distance may not exceed the laser distance, and the laser distance may not fall
    // below the coupling distance; equal values pass both ways. For example, with a laser distance
    // of 500, a coupling distance of 600 is refused and 400 is accepted.
    if (toCoupling ? value <= limit : value >= limit)
        return 0;
    message += CBTranslator::GetMessageText(MessageId::SensorDistancesCrossed);
    return MessageId::SensorDistancesCrossed;
}

bool CBSensorBaseMeasurement::ValidateDistance(const double* value, void* context,
                                               QString* message, bool toCoupling)
{
    QString unused;
    // A null message pointer sends the text into a local string that is then discarded.
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    const auto* measurement = static_cast<const CBSensorBaseMeasurement*>(context);
    const CBValue& distance = toCoupling ? measurement->m_distSensorToCoupling
                                         : measurement->m_distSensorToLaser;
    return measurement->CheckDistance(distance, *value, text) == 0;
}

bool CBSensorBaseMeasurement::ValidateDistToCoupling(const double* value, void* context,
                                                     QString* message)
{
    return ValidateDistance(value, context, message, true);
}

bool CBSensorBaseMeasurement::ValidateDistToLaser(const double* value, void* context,
                                                  QString* message)
{
    return ValidateDistance(value, context, message, false);
}

int CBSensorBaseMeasurement::GetSensorPosition() const
{
    return m_sensorPosition;
}

void CBSensorBaseMeasurement::SetSensorPosition(int position)
{
    if (position == m_sensorPosition)
        return;
    m_sensorPosition = position;
    emit signalModified();
}

int CBSensorBaseMeasurement::GetLaserPosition() const
{
    return m_laserPosition;
}

void CBSensorBaseMeasurement::SetLaserPosition(int position)
{
    if (position == m_laserPosition)
        return;
    m_laserPosition = position;
    emit signalModified();
}

int CBSensorBaseMeasurement::GetAveraging() const
{
    return m_averaging;
}

void CBSensorBaseMeasurement::SetAveraging(int averaging)
{
    if (averaging == m_averaging)
        return;
    m_averaging = averaging;
    emit signalModified();
}

int CBSensorBaseMeasurement::GetRotationDirection() const
{
    return m_rotationDirection;
}

void CBSensorBaseMeasurement::SetRotationDirection(int direction)
{
    if (direction == m_rotationDirection)
        return;
    m_rotationDirection = direction;
    emit signalModified();
}

QString& CBSensorBaseMeasurement::GetSerialNumber(int index)
{
    if (IsDevice(index))
        return m_serialNumbers[index];
    // Emptied on every such call, so that nothing written into it stays.
    static QString noDevice;
    noDevice = QString();
    return noDevice;
}

void CBSensorBaseMeasurement::SetSerialNumber(int index, const QString& number)
{
    // An index outside the two slots, or a text SameText treats as equal, changes nothing and
    // emits no signal.
    if (!IsDevice(index) || SameText(number, m_serialNumbers[index]))
        return;
    m_serialNumbers[index] = number;
    emit signalModified();
}

void CBSensorBaseMeasurement::CopySettings(const CBSensorBaseMeasurement* source)
{
    if (!source)
        return;
    // Only the positions and the two distances are copied; the serial numbers, averaging and
    // rotation direction keep their values.
    m_sensorPosition = source->m_sensorPosition;
    m_laserPosition = source->m_laserPosition;
    m_distSensorToCoupling = source->m_distSensorToCoupling;
    m_distSensorToLaser = source->m_distSensorToLaser;
    emit signalModified();
}

QString CBSensorBaseMeasurement::GetLaserPositionText(int position)
{
    switch (position)
    {
    case 0:
        return CBTranslator::GetMessageText(MessageId::SensorLaserLeft);
    case 1:
        return CBTranslator::GetMessageText(MessageId::SensorLaserRight);
    default:
        return CBTranslator::GetMessageText(MessageId::SensorLaserUnknown);
    }
}

const QList<int>& CBSensorBaseMeasurement::GetLaserPositionList()
{
    // A function-local static, so the returned reference stays valid for the whole program.
    static const QList<int> positions{0, 1};
    return positions;
}

int CBSensorBaseMeasurement::GetRotationDirection(const QList<double>& angles)
{
    int up = 0;
    int down = 0;
    // UNDEFINED_DOUBLE marks that there is no previous angle yet, so the first angle is never
    // counted as a step.
    double previous = UNDEFINED_DOUBLE;
    for (const double angle : angles)
    {
        // fmod keeps the sign, so -90 stays -90 here and is then moved to 270.
        double current = std::fmod(angle, fullTurn);
        if (current < 0.0)
            current += fullTurn;
        if (previous != UNDEFINED_DOUBLE)
            CountStep(previous, current, up, down);
        // This keeps the angle as CountStep may have unwrapped it. After 350 → 370, the next angle
        // 20 is compared against 370: the step is 10, current becomes 380, and the step counts as
        // rising.
        previous = current;
    }
    // A direction needs twice as many of its steps as of the other kind. For example, 3 rising and
    // 1 falling gives 1, while 3 rising and 2 falling gives 0. With no counted steps at all, the
    // result is 0.
    if (up > 0 && up >= 2 * down)
        return 1;
    if (down > 0 && down >= 2 * up)
        return 2;
    return 0;
}

bool CBSensorBaseMeasurement::Invert(bool value)
{
    return !value;
}
