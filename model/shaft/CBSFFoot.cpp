/*
 * Implements one foot of a soft-foot measurement: four feeler-gauge readings and a height, kept in
 * validated CBValues whose changes are forwarded as the foot's own signalModified. The height
 * comes from one of three sources. CalculateFromFeelerGauges averages complete readings.
 * CalculateAll derives an angle and a displacement from two laser measured points, then turns the
 * angle into a height through the owning state's feet distance. Otherwise the height is set
 * directly. The foot is linked to its state by a guarded pointer plus a connection to the state's
 * feet-distance value, so an unmeasured foot recomputes its height when that distance changes.
 */
#include "CBSFFoot.h"

#include "CBArchive.h"
#include "CBMachine.h"
#include "CBMeasuredPoint.h"
#include "CBSFFeetState.h"
#include "CQVMath.h"
#include "ClassIds.h"
#include "LimitCheck.h"
#include "Undefined.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// Undefined values are marked by the sentinel UNDEFINED_DOUBLE, so being defined is an exact
// comparison against it.
bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

// A reading counts only when it is defined and at least 0; a negative entry stays stored but is
// skipped by the average, min, max and count.
bool IsReadingValue(const CBValue& value)
{
    return value.IsDefined() && value.GetValue() >= 0.0;
}

// The change of the angle one laser reading pair shows across d.
double AngleChange(double factor, double before, double after, double d)
{
    // Each atan argument is the tilt across d of a scaled reading difference; e.g. factor 1,
    // before 0, after 0.05, d 100 gives atan(0.001) - atan(0) ≈ 0.001 rad.
    return std::atan(2.0 * factor * after / d) - std::atan(2.0 * factor * before / d);
}
} // namespace

CBSFFoot::CBSFFoot(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init();
}

CBSFFoot::CBSFFoot(CBSFFeetState* state, const char* name) : CBObject(state, name)
{
    Init();
    // Besides being the parent, the state becomes the feet state, which also connects its feet
    // distance to this foot.
    SetFeetState(state);
}

CBSFFoot::CBSFFoot(const CBSFFoot* other) : CBObject(nullptr, nullptr)
{
    Init();
    // CopyFoot also takes over other's feet state and its distance connection, although the copy
    // has no parent.
    if (other)
        CopyFoot(*other);
}

CBSFFoot::~CBSFFoot()
{
    // Drops the link made in SetFeetState, so the state's distance no longer reaches this foot.
    disconnect(m_distanceConnection);
}

void CBSFFoot::Init()
{
    m_angle = UNDEFINED_DOUBLE;
    m_displacement = UNDEFINED_DOUBLE;
    // One validator, limited to positive fine lengths, serves the height and all four readings.
    const auto validator = &CheckLimitKind<CBValidator::LimitPositiveFineLength, true, true>;
    m_measuredValue.SetValueType(CBBaseValue::TypeFineLength);
    m_measuredValue.SetValidator(validator, nullptr);
    // Changes to the height or to any reading surface as the foot's own signalModified.
    connect(&m_measuredValue, &CBValue::signalModified, this, &CBObject::signalModified);
    for (CBValue& reading : m_feelerGauges)
    {
        reading.SetValueType(CBBaseValue::TypeFineLength);
        reading.SetValidator(validator, nullptr);
        connect(&reading, &CBValue::signalModified, this, &CBObject::signalModified);
    }
    // The placeholder for bad indexes gets the type but no validator and no connection, so writes
    // to it are not reported.
    m_noReading.SetValueType(CBBaseValue::TypeFineLength);
}

int CBSFFoot::GetClassId()
{
    return ClassId::CBSFFoot;
}

bool CBSFFoot::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBSFFoot))
        return false;
    if (ar.IsReading())
        ar >> m_side >> m_fixationIndex >> m_measuredValue >> m_angle >> m_displacement >>
            m_measured;
    else
        ar << m_side << m_fixationIndex << m_measuredValue << m_angle << m_displacement
           << m_measured;
    // The readings follow the fixed fields; the overall result is taken from ar.IsOk() after
    // EndObject.
    SerializeFeelerGaugeValues(ar);
    EndObject(ar, ClassId::CBSFFoot);
    return ar.IsOk();
}

bool CBSFFoot::SerializeFeelerGaugeValues(CBArchive& ar)
{
    // An archive already in error leaves the readings untouched.
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        // The count is written first, so a reader can accept lists longer or shorter than four.
        ar << FEELER_GAUGES;
        for (const CBValue& reading : m_feelerGauges)
            ar << reading;
        return ar.IsOk();
    }
    // Before reading, all four are set to 0, so readings missing from a shorter list become 0
    // instead of keeping old values.
    for (CBValue& reading : m_feelerGauges)
        reading.SetValue(0.0);
    int count = 0;
    ar >> count;
    // A count that fails CheckCount stops reading here, with the readings left at 0.
    if (!ar.CheckCount(count, CBArchive::FRAME_HEAD_BYTES, "CBSFFoot::SerializeFeelerGaugeValues"))
        return false;
    // Example: count 6 fills readings 0 to 3, then reads and discards two more so the archive ends
    // up past the list; the loop stops early once the archive fails.
    for (int i = 0; i < count && ar.IsOk(); ++i)
    {
        if (i < FEELER_GAUGES)
        {
            ar >> m_feelerGauges[i];
            continue;
        }
        CBValue dropped;
        ar >> dropped;
    }
    return ar.IsOk();
}

CBSFFoot& CBSFFoot::operator=(const CBSFFoot& other)
{
    if (&other == this)
        return *this;
    CopyFoot(other);
    // Unlike the copy constructor, assignment announces the change, once for the whole copy.
    emit signalModified();
    return *this;
}

void CBSFFoot::CopyFoot(const CBSFFoot& other)
{
    // The feet state is shared, not copied, so the copy follows the same feet distance.
    SetFeetState(other.m_feetState);
    m_fixationIndex = other.m_fixationIndex;
    m_side = other.m_side;
    m_measured = other.m_measured;
    m_measuredValue = other.m_measuredValue;
    m_angle = other.m_angle;
    m_displacement = other.m_displacement;
    m_flags = other.m_flags;
    for (int i = 0; i < FEELER_GAUGES; ++i)
        m_feelerGauges[i] = other.m_feelerGauges[i];
}

double CBSFFoot::GetFeelerGaugeAverage() const
{
    double sum = 0.0;
    int count = 0;
    for (const CBValue& reading : m_feelerGauges)
    {
        if (!IsReadingValue(reading))
            continue;
        sum += reading.GetValue();
        ++count;
    }
    // Example: readings 0.10, 0.20, undefined and -1 average to 0.15 over two readings.
    return count > 0 ? sum / count : UNDEFINED_DOUBLE;
}

double CBSFFoot::CalculateDisplacement(const CBMeasuredPoint& first, const CBMeasuredPoint& second,
                                       double d)
{
    // Every input of the formula must be defined, the rotation angle and
    // the readings 1 and 2 included, so that the mark never becomes a number.
    const double inputs[] = {m_angle,
                             first.GetAngle(),
                             first.GetValue1(),
                             first.GetValue2(),
                             first.GetValue3(),
                             first.GetValue4(),
                             second.GetValue1(),
                             second.GetValue2(),
                             second.GetValue3(),
                             second.GetValue4(),
                             d};
    double displacement = UNDEFINED_DOUBLE;
    // m_angle is one of the inputs, so CalculateAngle must run first, as CalculateAll does; a d of
    // 0 or less also gives undefined.
    if (std::all_of(std::begin(inputs), std::end(inputs), IsDefined) && d > 0.0)
    {
        // The first point's rotation splits readings 1 and 2 into vertical and horizontal parts;
        // the second point is taken at the same rotation.
        const double rotation = qDegreesToRadians(first.GetAngle());
        const double s = CQVMath::Sin(rotation);
        const double c = CQVMath::Cos(rotation);
        const double vertical = first.GetValue2() * c - second.GetValue2() * c;
        const double horizontal = first.GetValue1() * s - second.GetValue1() * s;
        // The movement is the length of that vector less the part the foot's own tilt explains
        // over d. Example: readings 2 of 0.3 and 0.1 at 0 degrees give vertical 0.2 and horizontal
        // 0; with angle 0.001 and d 100 the result is 0.2 - 0.1 = 0.1.
        displacement =
            std::sqrt(vertical * vertical + horizontal * horizontal) - std::tan(m_angle) * d;
    }
    // The result is stored even when undefined, replacing any earlier displacement.
    SetDisplacement(displacement);
    return displacement;
}

double CBSFFoot::CalculateAngle(const CBMeasuredPoint& first, const CBMeasuredPoint& second,
                                double d)
{
    const double inputs[] = {first.GetValue1(),
                             first.GetValue2(),
                             first.GetValue3(),
                             first.GetValue4(),
                             second.GetValue1(),
                             second.GetValue2(),
                             second.GetValue3(),
                             second.GetValue4(),
                             first.GetAngle(),
                             second.GetAngle(),
                             d};
    double angle = UNDEFINED_DOUBLE;
    // A foot without a feet state gets an undefined angle.
    if (std::all_of(std::begin(inputs), std::end(inputs), IsDefined) && d > 0.0 && m_feetState)
    {
        // The point's rotation plus this side's V-shape angle weights the readings: the sine
        // weights the difference of readings 3 and 1, the cosine that of readings 4 and 2.
        const double rotation = qDegreesToRadians(first.GetAngle() + GetVShapeAngle());
        const double f = CQVMath::Sin(rotation);
        const double g = CQVMath::Cos(rotation);
        // Both parts are added as magnitudes, so the angle is never negative; at rotation 0 only
        // readings 4 and 2 count, with factor 1.
        angle = std::fabs(AngleChange(f, first.GetValue3() - first.GetValue1(),
                                      second.GetValue3() - second.GetValue1(), d)) +
                std::fabs(AngleChange(g, first.GetValue4() - first.GetValue2(),
                                      second.GetValue4() - second.GetValue2(), d));
    }
    // SetAngle also makes the height undefined when the angle changes, until CalculateFromAngle
    // runs.
    SetAngle(angle);
    return angle;
}

double CBSFFoot::CalculateFromAngle()
{
    // The foot is marked not measured first, so later changes to the distance keep updating it
    // through UpdateFromAngle.
    SetMeasured(false);
    const double distance =
        m_feetState ? m_feetState->GetFeetDistance().GetValue() : UNDEFINED_DOUBLE;
    double value = UNDEFINED_DOUBLE;
    // A missing state, a negative or undefined distance, or an undefined angle gives an undefined
    // height; e.g. distance 500 and angle 0.0002 give 0.1 mm.
    if (IsDefined(distance) && distance >= 0.0 && IsDefined(m_angle))
        value = std::fabs(distance * std::tan(m_angle));
    SetMeasuredValue(value);
    return value;
}

bool CBSFFoot::CalculateFromFeelerGauges()
{
    // Completeness only needs definedness, so a negative reading counts here, although the average
    // skips it.
    const bool complete = std::all_of(std::begin(m_feelerGauges), std::end(m_feelerGauges),
                                      [](const CBValue& reading) { return reading.IsDefined(); });
    SetMeasuredValue(complete ? GetFeelerGaugeAverage() : UNDEFINED_DOUBLE);
    SetMeasured(false);
    return complete;
}

bool CBSFFoot::IsValid() const
{
    // Valid means a non-negative height that stays below the tolerance.
    return HasMeasuredValue() && !IsOutOfTolerance();
}

void CBSFFoot::ClearFeelerGaugeValues()
{
    // Only readings that were defined are cleared, and a single signal covers all of them; nothing
    // is sent when none changed.
    bool changed = false;
    for (CBValue& reading : m_feelerGauges)
    {
        if (!reading.IsDefined())
            continue;
        reading.SetValue(UNDEFINED_DOUBLE);
        changed = true;
    }
    if (changed)
        emit signalModified();
}

void CBSFFoot::Clear()
{
    // Unlike Reset, Clear also clears the readings and the measured mark, and it keeps the flags.
    ClearFeelerGaugeValues();
    m_measuredValue.SetValue(UNDEFINED_DOUBLE);
    m_angle = UNDEFINED_DOUBLE;
    m_displacement = UNDEFINED_DOUBLE;
    m_measured = false;
}

double CBSFFoot::GetVShapeAngle() const
{
    CBMachine* machine = m_feetState ? m_feetState->GetMachine() : nullptr;
    if (!machine || !machine->IsVShape())
        return 0.0;
    // Side 1 uses the right angle and any other side the left. Only the magnitude is used, so the
    // sign comes from the side alone: a left angle of -3 or 3 gives -3 on side 0.
    const CBValue& angle =
        m_side == 1 ? machine->GetVShapeAngleRight() : machine->GetVShapeAngleLeft();
    const double size = angle.IsDefined() ? std::fabs(angle.GetValue()) : 0.0;
    return m_side == 1 ? size : -size;
}

void CBSFFoot::UpdateFromAngle()
{
    // A foot marked measured keeps its height when the distance changes.
    if (!m_measured && IsDefined(m_angle))
        CalculateFromAngle();
}

double CBSFFoot::GetMeasuredValue() const
{
    return m_measuredValue.GetValue();
}

CBValue& CBSFFoot::GetMeasuredValueRef()
{
    return m_measuredValue;
}

void CBSFFoot::SetMeasuredValue(double mm)
{
    m_measuredValue.SetValue(mm);
    // Signals even when the value is unchanged, unlike the setters for the angle, the position and
    // the measured mark.
    emit signalModified();
}

CBValue& CBSFFoot::GetFeelerGaugeValue(int index)
{
    if (IsReading(index))
        return m_feelerGauges[index];
    // The placeholder is reset on every call, so a write made through an earlier returned
    // reference does not last.
    m_noReading.SetValue(UNDEFINED_DOUBLE);
    return m_noReading;
}

void CBSFFoot::SetFeelerGaugeValue(int index, double value, const QString& text)
{
    // An index outside 0 to 3 is ignored.
    if (IsReading(index))
        m_feelerGauges[index].SetDisplayValue(value, text);
}

int CBSFFoot::GetSide() const
{
    return m_side;
}

int CBSFFoot::GetFixationIndex() const
{
    return m_fixationIndex;
}

void CBSFFoot::SetPosition(int side, int fixationIndex)
{
    if (side == m_side && fixationIndex == m_fixationIndex)
        return;
    m_side = side;
    m_fixationIndex = fixationIndex;
    emit signalModified();
}

bool CBSFFoot::IsMeasured() const
{
    return m_measured;
}

void CBSFFoot::SetMeasured(bool measured)
{
    if (measured == m_measured)
        return;
    m_measured = measured;
    emit signalModified();
}

double CBSFFoot::GetAngle() const
{
    return m_angle;
}

void CBSFFoot::SetAngle(double radians)
{
    // The comparison is exact; any change, even from one defined angle to another, discards the
    // height.
    if (radians == m_angle)
        return;
    m_angle = radians;
    m_measuredValue.SetValue(UNDEFINED_DOUBLE);
    emit signalModified();
}

double CBSFFoot::GetDisplacement() const
{
    return m_displacement;
}

void CBSFFoot::SetDisplacement(double displacement)
{
    if (displacement == m_displacement)
        return;
    m_displacement = displacement;
    emit signalModified();
}

int CBSFFoot::GetFlags() const
{
    return m_flags;
}

void CBSFFoot::SetFlag(int mask, bool on)
{
    // Flag changes send no signal.
    if (on)
        m_flags |= mask;
    else
        m_flags &= ~mask;
}

bool CBSFFoot::TestFlag(int mask) const
{
    return (m_flags & mask) != 0;
}

bool CBSFFoot::HasMeasuredValue() const
{
    return IsReadingValue(m_measuredValue);
}

int CBSFFoot::CountFeelerGaugeValues() const
{
    return static_cast<int>(
        std::count_if(std::begin(m_feelerGauges), std::end(m_feelerGauges), IsReadingValue));
}

double CBSFFoot::GetToleranceValue() const
{
    return m_feetState ? m_feetState->GetToleranceValue() : 0.0;
}

bool CBSFFoot::IsOutOfTolerance() const
{
    // An undefined tolerance sets no limit.
    const double tolerance = GetToleranceValue();
    // A tolerance of 0, as for a foot without a state, puts every measured height out of
    // tolerance; a height of 0.05 against a tolerance of 0.05 is already out.
    return HasMeasuredValue() && IsDefined(tolerance) && tolerance <= GetMeasuredValue();
}

double CBSFFoot::GetMinFeelerGaugeValue() const
{
    double least = UNDEFINED_DOUBLE;
    for (const CBValue& reading : m_feelerGauges)
    {
        // Undefined and negative readings are skipped; the result stays undefined when none
        // qualify.
        if (IsReadingValue(reading) && (!IsDefined(least) || reading.GetValue() < least))
            least = reading.GetValue();
    }
    return least;
}

double CBSFFoot::GetMaxFeelerGaugeValue() const
{
    double most = UNDEFINED_DOUBLE;
    for (const CBValue& reading : m_feelerGauges)
    {
        if (IsReadingValue(reading) && (!IsDefined(most) || reading.GetValue() > most))
            most = reading.GetValue();
    }
    return most;
}

CBSFFeetState* CBSFFoot::GetFeetState() const
{
    return m_feetState;
}

void CBSFFoot::SetFeetState(CBSFFeetState* state)
{
    if (state == m_feetState)
        return;
    // The old distance connection is dropped before the new state's feet distance is linked; a
    // null state leaves no connection.
    disconnect(m_distanceConnection);
    m_feetState = state;
    if (state)
        m_distanceConnection = connect(&state->GetFeetDistance(), &CBValue::signalModified, this,
                                       &CBSFFoot::slotFeetDistanceChanged);
}

void CBSFFoot::Reset()
{
    // The readings, the position and the measured mark stay as they are, and this method sends no
    // signal of its own.
    m_flags = 0;
    m_angle = UNDEFINED_DOUBLE;
    m_displacement = UNDEFINED_DOUBLE;
    m_measuredValue.SetValue(UNDEFINED_DOUBLE);
}

bool CBSFFoot::CalculateAll(const CBMeasuredPoint& first, const CBMeasuredPoint& second,
                            double angleDistance, double displacementDistance)
{
    // Order matters: the displacement uses the angle just computed, and CalculateFromAngle then
    // turns that angle into a height through the feet distance and marks the foot not measured.
    CalculateAngle(first, second, angleDistance);
    CalculateDisplacement(first, second, displacementDistance);
    CalculateFromAngle();
    return IsDefined(GetMeasuredValue());
}

void CBSFFoot::slotFeetDistanceChanged()
{
    UpdateFromAngle();
}

bool CBSFFoot::IsReading(int index) const
{
    // Valid indexes are 0 to FEELER_GAUGES - 1.
    return index >= 0 && index < FEELER_GAUGES;
}
