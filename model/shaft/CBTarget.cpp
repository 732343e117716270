/*
 * Keeps the target alignment of one coupling for two orientations. For a TypeShortFlexible
 * coupling it also keeps an angle and offset for each shaft end (Side0, Side1) and writes their
 * combination into the CBBaseCoupling part, so the base getters return the whole-coupling target.
 * For other types the side arrays are only zeroed and every query goes to the base with level 0.
 * Measurements (SetResults) and entered pairs (SetTargetValues) both land in one side and then
 * move the combined target. The owner pointer and two signal connections keep diameter and length
 * in step with the owning coupling until the user sets them.
 */
#include "CBTarget.h"

#include "CBArchive.h"
#include "CBBaseMeasurement.h"
#include "CBBusinessSettings.h"
#include "CBMath.h"
#include "CBTranslator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "MessageIds.h"
#include "Undefined.h"

namespace
{
// Orientations 0 and 1; every side array and every loop over orientations has this length, and
// IsOrientation rejects any index outside it.
constexpr int ORIENTATIONS = 2;
// Default diameter and length as display values: 10.0 under the inch unit systems and 100.0 under
// every other one, as chosen in GetDefaultTargetSize.
constexpr double METRIC_DEFAULT_SIZE = 100.0;
constexpr double INCH_DEFAULT_SIZE = 10.0;

bool IsOrientation(int orientation)
{
    return orientation >= 0 && orientation < ORIENTATIONS;
}

bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

QString EmptyText()
{
    return QString(QLatin1String(""));
}

// Sets 0.0 with an empty text through the display setter; used on every side value at init, at
// reset and when a whole-coupling pair is entered.
void Zero(CBValue& value)
{
    value.SetDisplayValue(0.0, EmptyText());
}

// combined + sign * (now - before), undefined when any of them is.
double Shifted(double combined, double before, double now, double sign)
{
    if (!IsDefined(combined) || !IsDefined(before) || !IsDefined(now))
        return UNDEFINED_DOUBLE;
    // Example: combined 5.0, before 2.0, now 3.0 and sign 1.0 give 6.0; with sign -1.0 the result
    // is 4.0.
    return combined + sign * (now - before);
}
}

CBTarget::CBTarget(QObject* parent, const char* name) : CBObject(parent, name)
{
    InitTarget();
}

CBTarget::CBTarget(CBBaseCoupling* coupling, QObject* parent, const char* name)
    : CBObject(parent, name)
{
    // InitTarget sets m_owner to null, so the owner can only be linked after it has run.
    InitTarget();
    SetCoupling(coupling);
}

CBTarget::CBTarget(const CBTarget* other, QObject* parent, const char* name)
    : CBObject(parent, name)
{
    InitTarget();
    if (other)
    {
        // The base part is copied before the side values; CopyTarget copies the owner pointer, but
        // no diameter or length connection to that owner is made here.
        CBBaseCoupling::operator=(*other);
        CopyTarget(*other);
    }
}

CBTarget::~CBTarget()
{
    // Drops the connections to the owner's diameter and length, so the owner's signals no longer
    // reach this target.
    ReleaseCoupling();
}

int CBTarget::GetClassId()
{
    return ClassId::CBTarget;
}

bool CBTarget::Serialize(CBArchive& ar)
{
    // False when the frame of this class id cannot be opened; EndObject closes the frame after the
    // fields.
    if (!BeginObject(ar, ClassId::CBTarget))
        return false;
    CBBaseCoupling::Serialize(ar);
    if (ar.IsReading())
    {
        // The owning coupling links the target again after reading it.
        ReleaseCoupling();
        // The flags are cleared before the reads; the read order must match the write order below
        // field for field.
        m_diameterSetByUser = false;
        m_lengthSetByUser = false;
        ar >> m_side;
        ar.ReadValues(m_angleSide0, ORIENTATIONS);
        ar.ReadValues(m_offsetSide0, ORIENTATIONS);
        ar.ReadValues(m_angleSide1, ORIENTATIONS);
        ar.ReadValues(m_offsetSide1, ORIENTATIONS);
        ar >> m_diameterSetByUser >> m_lengthSetByUser;
    }
    else
    {
        ar << m_side;
        ar.WriteValues(m_angleSide0, ORIENTATIONS);
        ar.WriteValues(m_offsetSide0, ORIENTATIONS);
        ar.WriteValues(m_angleSide1, ORIENTATIONS);
        ar.WriteValues(m_offsetSide1, ORIENTATIONS);
        ar << m_diameterSetByUser << m_lengthSetByUser;
    }
    EndObject(ar, ClassId::CBTarget);
    // Success is the archive's state after the whole frame, not the result of any single read or
    // write.
    return ar.IsOk();
}

CBTarget& CBTarget::operator=(const CBTarget& other)
{
    if (&other == this)
        return *this;
    // CopyTarget runs before the base copy here, the reverse of the copying constructor; one
    // signalModified follows the copy.
    CopyTarget(other);
    CBBaseCoupling::operator=(other);
    emit signalModified();
    return *this;
}

void CBTarget::TakeCouplingDiameter()
{
    // Nothing happens without an owner or after the user has entered a diameter; otherwise the
    // owner's display value, or the default size when the owner has none or 0, is taken with an
    // empty text.
    if (!m_owner || m_diameterSetByUser)
        return;
    SetCouplingDiameter(OwnerSize(m_owner->GetCouplingDiameter()), EmptyText());
}

void CBTarget::TakeCouplingLength()
{
    if (!m_owner || m_lengthSetByUser)
        return;
    SetCouplingLength(OwnerSize(m_owner->GetCouplingLength()), EmptyText());
}

bool CBTarget::GetAngleAndOffset(int orientation, int side, double& angle, double& offset)
{
    angle = UNDEFINED_DOUBLE;
    offset = UNDEFINED_DOUBLE;
    // The whole coupling reads the stored combined target from the base part, while a side reads
    // its own arrays; both outputs start undefined, so a false return leaves them undefined.
    if (side == SideCoupling)
    {
        return CBBaseCoupling::GetAngle(&angle, orientation, 0) &&
               CBBaseCoupling::GetOffset(&offset, orientation, 0);
    }
    // Fails for any side other than Side0 or Side1 and for an orientation outside 0 and 1.
    if (!SideAngle(side) || !IsOrientation(orientation))
        return false;
    angle = SideAngle(side)[orientation].GetValue();
    offset = SideOffset(side)[orientation].GetValue();
    return true;
}

bool CBTarget::GetFirstValue(double* out, int orientation, int side)
{
    // Other coupling types ignore the side and ask the base for level 0.
    if (GetCouplingType() != TypeShortFlexible)
        return CBBaseCoupling::GetFirstValue(out, orientation, 0);
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    double angle;
    double offset;
    if (!GetAngleAndOffset(orientation, side, angle, offset))
        return false;
    // GetFirstValueOf turns the side's angle and offset into the format's first value, so side
    // values are shown in the same format as the combined target.
    GetFirstValueOf(out, angle, offset);
    return true;
}

bool CBTarget::GetSecondValue(double* out, int orientation, int side)
{
    if (GetCouplingType() != TypeShortFlexible)
        return CBBaseCoupling::GetSecondValue(out, orientation, 0);
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    double angle;
    double offset;
    if (!GetAngleAndOffset(orientation, side, angle, offset))
        return false;
    GetSecondValueOf(out, angle, offset);
    return true;
}

int CBTarget::RaiseError(int errorCode, int messageId, const QString& where, const QString& text)
{
    // Errors are routed to the CBObject part.
    return CBObject::RaiseError(errorCode, messageId, where, text);
}

int CBTarget::GetLastError(bool clear)
{
    return CBObject::GetLastError(clear);
}

void CBTarget::SetResults(const CBBaseMeasurement* measurement)
{
    // The measurement's queries are not const: its check records its error.
    auto* source = const_cast<CBBaseMeasurement*>(measurement);
    // A missing measurement, or one whose check fails, changes nothing.
    if (!source || !source->Check())
        return;
    if (GetCouplingType() != TypeShortFlexible)
    {
        // Other types hold no side values, so the sides are zeroed and the base takes the results.
        ResetTargets();
        CBBaseCoupling::SetResults(measurement);
        return;
    }
    const int side = GetSide();
    // An unknown side clears everything first; the loop then puts the measurement into side 0 and
    // rebuilds the combined target from the sides.
    if (side != Side0 && side != Side1)
        ResetTargets();
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        double angle = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        // A query that fails gives no number, whatever it left behind.
        if (!source->GetAngularity(angle, orientation))
            angle = UNDEFINED_DOUBLE;
        if (!source->GetOffset(offset, orientation))
            offset = UNDEFINED_DOUBLE;
        // The combined target before the change; when it is undefined, Shifted leaves the new
        // combined values undefined.
        double combinedAngle = UNDEFINED_DOUBLE;
        double combinedOffset = UNDEFINED_DOUBLE;
        CBBaseCoupling::GetAngle(&combinedAngle, orientation, 0);
        CBBaseCoupling::GetOffset(&combinedOffset, orientation, 0);
        if (side == Side0)
        {
            const double angleBefore = m_angleSide0[orientation].GetValue();
            const double offsetBefore = m_offsetSide0[orientation].GetValue();
            m_angleSide0[orientation].SetValue(angle);
            m_offsetSide0[orientation].SetValue(offset);
            // Only the change of this side's value moves the combined target, so a target entered
            // for the other side stays in it. Example: combined angle 0.5, side 0 held 0.2 and
            // measures 0.3, so the combined angle becomes 0.6.
            SetAngle(Shifted(combinedAngle, angleBefore, angle, 1.0), orientation);
            SetOffset(Shifted(combinedOffset, offsetBefore, offset, 1.0), orientation);
        }
        else if (side == Side1)
        {
            // The other shaft end sees the offset with the opposite sign.
            const double sideOffset = IsDefined(offset) ? -offset : UNDEFINED_DOUBLE;
            const double angleBefore = m_angleSide1[orientation].GetValue();
            const double offsetBefore = m_offsetSide1[orientation].GetValue();
            m_angleSide1[orientation].SetValue(angle);
            m_offsetSide1[orientation].SetValue(sideOffset);
            SetAngle(Shifted(combinedAngle, angleBefore, angle, 1.0), orientation);
            // The offset shifts with sign -1. Example: side offset before 0.1 and measured offset
            // 0.3, which is stored as -0.3, turn a combined 1.0 into 1.0 - (-0.3 - 0.1) = 1.4.
            SetOffset(Shifted(combinedOffset, offsetBefore, sideOffset, -1.0), orientation);
        }
        else
        {
            m_angleSide0[orientation].SetValue(angle);
            m_offsetSide0[orientation].SetValue(offset);
            // Side 1 keeps what ResetTargets wrote into it, and the combined values are computed
            // again from both sides.
            CombineSides(orientation);
        }
    }
}

bool CBTarget::GetAngle(double* out, int orientation, int side)
{
    if (GetCouplingType() != TypeShortFlexible)
        return CBBaseCoupling::GetAngle(out, orientation, 0);
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    if (!IsOrientation(orientation))
        return false;
    // The whole coupling's angle is the sum of both sides. An undefined side leaves the output
    // undefined but still returns true; only a bad orientation or side returns false.
    if (side == SideCoupling)
    {
        const double a0 = m_angleSide0[orientation].GetValue();
        const double a1 = m_angleSide1[orientation].GetValue();
        if (IsDefined(a0) && IsDefined(a1))
            *out = a0 + a1;
        return true;
    }
    if (!SideAngle(side))
        return false;
    *out = SideAngle(side)[orientation].GetValue();
    return true;
}

bool CBTarget::GetOffset(double* out, int orientation, int side)
{
    if (GetCouplingType() != TypeShortFlexible)
        return CBBaseCoupling::GetOffset(out, orientation, 0);
    if (!out)
        return false;
    *out = UNDEFINED_DOUBLE;
    if (!IsOrientation(orientation))
        return false;
    if (side == SideCoupling)
    {
        const double o0 = m_offsetSide0[orientation].GetValue();
        const double o1 = m_offsetSide1[orientation].GetValue();
        const double a1 = m_angleSide1[orientation].GetValue();
        // Side 0's offset minus side 1's offset divided by CBMath::Cos of side 1's angle. Example:
        // o0 0.3, o1 0.1 and a cosine of 1.0 give 0.2. An undefined input or a cosine of exactly 0
        // leaves the output undefined, and true is still returned.
        if (!IsDefined(o0) || !IsDefined(o1) || !IsDefined(a1))
            return true;
        const double c = CBMath::Cos(a1);
        if (c != 0.0)
            *out = o0 - o1 / c;
        return true;
    }
    if (!SideOffset(side))
        return false;
    *out = SideOffset(side)[orientation].GetValue();
    return true;
}

void CBTarget::OnValuesChanged()
{
    emit signalModified();
}

void CBTarget::SetCoupling(CBBaseCoupling* coupling)
{
    // Connections to a previous owner are dropped first, so only one owner's signals reach this
    // target.
    ReleaseCoupling();
    m_owner = coupling;
    if (!coupling)
        return;
    // Type and format are copied once; afterwards only diameter and length changes are followed,
    // through the two slots.
    SetCouplingType(coupling->GetCouplingType());
    SetCouplingFormat(coupling->GetCouplingFormat());
    m_diameterConnection = connect(&coupling->GetCouplingDiameter(), &CBBaseValue::signalModified,
                                   this, &CBTarget::slotCouplingDiameterModified);
    m_lengthConnection = connect(&coupling->GetCouplingLength(), &CBBaseValue::signalModified, this,
                                 &CBTarget::slotCouplingLengthModified);
    emit signalModified();
}

int CBTarget::GetSide()
{
    // m_side is stored for every type, but it only counts for a short flexible coupling.
    return GetCouplingType() != TypeShortFlexible ? Side0 : m_side;
}

void CBTarget::SetSide(int side)
{
    // The same side again sends no signal.
    if (side == m_side)
        return;
    m_side = side;
    emit signalModified();
}

void CBTarget::SetCouplingDiameterByUser(double displayValue, const QString& text)
{
    // The flag is set before the value, so later owner changes no longer overwrite it through
    // TakeCouplingDiameter.
    m_diameterSetByUser = true;
    SetCouplingDiameter(displayValue, text);
    emit signalModified();
}

void CBTarget::SetCouplingLengthByUser(double displayValue, const QString& text)
{
    m_lengthSetByUser = true;
    SetCouplingLength(displayValue, text);
    emit signalModified();
}

void CBTarget::ClearUserGeometryFlags()
{
    // Clearing the flags does not take the owner's values at once; the owner's next diameter or
    // length signal does.
    m_diameterSetByUser = false;
    m_lengthSetByUser = false;
}

bool CBTarget::SetTargetValues(double first, double second, int orientation, ECouplingSide side)
{
    // Other types have no sides, so every side becomes the whole coupling.
    if (GetCouplingType() != TypeShortFlexible)
        side = SideCoupling;
    if (side == SideCoupling)
    {
        // The sides are cleared only when the combined target took the pair.
        if (!SetValues(first, second, orientation))
            return false;
        // The whole coupling was set directly, so the side values would no longer add up to it and
        // are zeroed.
        Zero(m_angleSide0[orientation]);
        Zero(m_offsetSide0[orientation]);
        Zero(m_angleSide1[orientation]);
        Zero(m_offsetSide1[orientation]);
        return true;
    }
    if (side != Side0 && side != Side1)
        return false;
    // The combined target is saved because SetValues overwrites it while converting the pair into
    // angle and offset.
    double angleBefore = UNDEFINED_DOUBLE;
    double offsetBefore = UNDEFINED_DOUBLE;
    CBBaseCoupling::GetAngle(&angleBefore, orientation, 0);
    CBBaseCoupling::GetOffset(&offsetBefore, orientation, 0);
    // The combined target serves as the converter; a pair that does not
    // convert must not leave the previous values as the side's new ones.
    if (!SetValues(first, second, orientation))
    {
        SetAngle(angleBefore, orientation);
        SetOffset(offsetBefore, orientation);
        return false;
    }
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    CBBaseCoupling::GetAngle(&angle, orientation, 0);
    CBBaseCoupling::GetOffset(&offset, orientation, 0);
    // The converted angle and offset become the side's values; CombineSides then replaces the
    // combined target with the combination of both sides.
    SideAngle(side)[orientation].SetDisplayValue(angle, EmptyText());
    SideOffset(side)[orientation].SetDisplayValue(offset, EmptyText());
    CombineSides(orientation);
    emit signalModified();
    return true;
}

bool CBTarget::GetTargetValues(int orientation, double* first, double* second, int side)
{
    if (first)
        *first = UNDEFINED_DOUBLE;
    if (second)
        *second = UNDEFINED_DOUBLE;
    // Both outputs are set undefined first, even when the other pointer is null and false is
    // returned.
    if (!first || !second)
        return false;
    double firstValue = UNDEFINED_DOUBLE;
    double secondValue = UNDEFINED_DOUBLE;
    if (!GetFirstValue(&firstValue, orientation, side))
    {
        // An unreadable value is reported only as false; ClearError drops the error the getter
        // raised.
        ClearError(false);
        return false;
    }
    if (!IsDefined(firstValue))
        return false;
    if (!GetSecondValue(&secondValue, orientation, side))
    {
        ClearError(false);
        return false;
    }
    const ECouplingFormat format = GetCouplingFormat();
    // FormatAngle and FormatGap may lack a second value; every other format needs both values
    // defined.
    if (!IsDefined(secondValue) && format != FormatAngle && format != FormatGap)
        return false;
    ToDisplayValues(firstValue, secondValue, *first, *second);
    return true;
}

bool CBTarget::GetTargetTextsAndSigns(int orientation, QString& first, QString& second,
                                      bool* firstNotNegative, bool* secondNotNegative, int side)
{
    // The texts start as UNDEFINED_TEXT and the signs as false, and they keep these values when
    // the pair cannot be read.
    first = QString::fromLatin1(UNDEFINED_TEXT);
    second = QString::fromLatin1(UNDEFINED_TEXT);
    if (firstNotNegative)
        *firstNotNegative = false;
    if (secondNotNegative)
        *secondNotNegative = false;
    double shownFirst = UNDEFINED_DOUBLE;
    double shownSecond = UNDEFINED_DOUBLE;
    if (!GetTargetValues(orientation, &shownFirst, &shownSecond, side))
        return false;
    if (firstNotNegative)
        *firstNotNegative = shownFirst >= 0.0;
    if (secondNotNegative)
        *secondNotNegative = shownSecond >= 0.0;
    FormatDisplayValues(shownFirst, shownSecond, first, second);
    return true;
}

void CBTarget::ResetTargets()
{
    ResetResults();
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        Zero(m_angleSide0[orientation]);
        Zero(m_offsetSide0[orientation]);
        Zero(m_angleSide1[orientation]);
        Zero(m_offsetSide1[orientation]);
    }
}

const QList<int>& CBTarget::GetCouplingSides()
{
    // Side0 then Side1; SideCoupling is not listed.
    static const QList<int> sides{Side0, Side1};
    return sides;
}

QString CBTarget::GetSideText(int side)
{
    switch (side)
    {
    case Side0:
        return CBTranslator::GetMessageText(MessageId::TargetSide0Text);
    case Side1:
        return CBTranslator::GetMessageText(MessageId::TargetSide1Text);
    default:
        // Every side other than Side0 and Side1, SideCoupling included, is shown as the whole
        // coupling.
        return CBTranslator::GetMessageText(MessageId::TargetWholeCouplingText);
    }
}

double CBTarget::GetDefaultTargetSize()
{
    // Without a settings instance the size is undefined, and a new target then gets an undefined
    // diameter and length.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!settings)
        return UNDEFINED_DOUBLE;
    const int unitSystem = settings->GetUnitSystem();
    return unitSystem == CQVUnit::UnitInchMils || unitSystem == CQVUnit::UnitInchThou
               ? INCH_DEFAULT_SIZE
               : METRIC_DEFAULT_SIZE;
}

void CBTarget::slotCouplingDiameterModified()
{
    TakeCouplingDiameter();
}

void CBTarget::slotCouplingLengthModified()
{
    TakeCouplingLength();
}

void CBTarget::InitTarget()
{
    m_side = Side0;
    m_owner = nullptr;
    m_diameterSetByUser = false;
    m_lengthSetByUser = false;
    const double size = GetDefaultTargetSize();
    SetCouplingDiameter(size, EmptyText());
    SetCouplingLength(size, EmptyText());
    // Each array decays to a pointer to its two values; each value gets value type TypeNone,
    // starts at 0.0 and forwards its modification as this target's signalModified.
    for (CBValue* values : {m_angleSide0, m_offsetSide0, m_angleSide1, m_offsetSide1})
    {
        for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
        {
            values[orientation].SetValueType(CBBaseValue::TypeNone);
            Zero(values[orientation]);
            connect(&values[orientation], &CBBaseValue::signalModified, this,
                    &CBObject::signalModified);
        }
    }
    ConnectModified(this);
}

void CBTarget::CopyTarget(const CBTarget& other)
{
    m_side = other.m_side;
    m_owner = other.m_owner;
    m_diameterSetByUser = other.m_diameterSetByUser;
    m_lengthSetByUser = other.m_lengthSetByUser;
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        m_angleSide0[orientation] = other.m_angleSide0[orientation];
        m_offsetSide0[orientation] = other.m_offsetSide0[orientation];
        m_angleSide1[orientation] = other.m_angleSide1[orientation];
        m_offsetSide1[orientation] = other.m_offsetSide1[orientation];
    }
}

void CBTarget::ReleaseCoupling()
{
    disconnect(m_diameterConnection);
    disconnect(m_lengthConnection);
    // Without an owner, TakeCouplingDiameter and TakeCouplingLength do nothing until SetCoupling
    // links one again.
    m_owner = nullptr;
}

double CBTarget::OwnerSize(const CBValue& value)
{
    const double shown = value.GetDisplayValue();
    // The stored value, not the display value, decides; an owner value of 0 or undefined gives the
    // default, e.g. 100.0 under a metric unit system.
    if (!IsDefined(value.GetValue()) || value.GetValue() == 0.0)
        return GetDefaultTargetSize();
    return shown;
}

void CBTarget::CombineSides(int orientation)
{
    double angle = UNDEFINED_DOUBLE;
    double offset = UNDEFINED_DOUBLE;
    // The whole-coupling queries compute the combination from the side arrays, and the result is
    // written into the base part.
    GetAngle(&angle, orientation, SideCoupling);
    GetOffset(&offset, orientation, SideCoupling);
    SetAngle(angle, orientation);
    SetOffset(offset, orientation);
}

// A pointer to the side's two-value array, or null for any other side, which callers check before
// indexing.
CBValue* CBTarget::SideAngle(int side)
{
    switch (side)
    {
    case Side0:
        return m_angleSide0;
    case Side1:
        return m_angleSide1;
    default:
        return nullptr;
    }
}

CBValue* CBTarget::SideOffset(int side)
{
    switch (side)
    {
    case Side0:
        return m_offsetSide0;
    case Side1:
        return m_offsetSide1;
    default:
        return nullptr;
    }
}
