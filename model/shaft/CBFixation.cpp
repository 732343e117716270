/*
 * Keeps a machine fixation's two thermal growths, its distance, its fixed flag and its two
 * computed corrections, and links the fixation to its machine. The three values relay their own
 * signalModified as the fixation's, so the setters need not emit. Copies run with the fixation's
 * signals blocked. The distance passes the general length check and then the linked machine's
 * check. The correction of a middle fixation is read off the line through the machine's first and
 * last fixations. The link is a QPointer, and it is cleared with its connections in both
 * directions when the machine is destroyed.
 */
#include "CBFixation.h"

#include "CBArchive.h"
#include "CBMachine.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CQVMath.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "LimitCheck.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

namespace
{
QString NoText()
{
    return QString(QLatin1String(""));
}

// AddCorrection multiplies by this, rounds with CQVMath::Round and divides back, so a sum of
// 0.12345 becomes Round(123.45) / 1000.
constexpr double correctionScale = 1000.0;
}

CBFixation::CBFixation(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init();
}

CBFixation::CBFixation(const CBFixation* other, QObject* parent, const char* name)
    : CBObject(parent, name)
{
    // Init runs before the null check, so a fixation made from a null one still has its
    // validators, defaults and relays.
    Init();
    if (!other)
        return;
    // A copy is not a change of the new fixation.
    const QSignalBlocker quiet(this);
    CopyValues(*other);
    // SetMachine only sets the link and its destroyed connection; nothing here adds the fixation
    // to the machine.
    SetMachine(other->m_machine);
}

CBFixation::~CBFixation()
{
    // Drops the value relays and the machine connections in both directions, so none of them
    // reaches the fixation while it is taken apart.
    for (CBValue* value : {&m_thermalGrowth[0], &m_thermalGrowth[1], &m_distance})
        disconnect(value, nullptr, this, nullptr);
    if (m_machine)
    {
        disconnect(this, nullptr, m_machine, nullptr);
        disconnect(m_machine, nullptr, this, nullptr);
    }
}

void CBFixation::Init()
{
    // Growth starts at 0 and the distance undefined, so only the first fixation passes
    // CheckBeforeResults until a distance is entered.
    for (CBValue& growth : m_thermalGrowth)
    {
        growth.SetValueType(CBBaseValue::TypeFineLength);
        growth.SetValidator(&CheckLimitKind<CBValidator::LimitLength, true, true>, this);
        growth.SetDisplayValue(0.0, NoText());
    }
    m_distance.SetValueType(CBBaseValue::TypeLength);
    m_distance.SetValidator(&CBFixation::CheckDistance, this);
    m_distance.SetDisplayValue(UNDEFINED_DOUBLE, NoText());
    // The setters rely on this relay instead of emitting themselves.
    for (CBValue* value : {&m_thermalGrowth[0], &m_thermalGrowth[1], &m_distance})
        connect(value, &CBValue::signalModified, this, &CBObject::signalModified);
}

int CBFixation::GetClassId()
{
    return ClassId::CBFixation;
}

bool CBFixation::Serialize(CBArchive& ar)
{
    // Every kind of fixation nests this frame under this id.
    if (!BeginObject(ar, ClassId::CBFixation))
        return false;
    if (ar.IsReading())
    {
        // The read order must match the write order below: vertical and horizontal growth,
        // distance, fixed flag, vertical and horizontal correction.
        ar >> m_thermalGrowth[Vertical] >> m_thermalGrowth[Horizontal] >> m_distance >> m_fixed >>
            m_correction[Vertical] >> m_correction[Horizontal];
    }
    else
    {
        ar << m_thermalGrowth[Vertical] << m_thermalGrowth[Horizontal] << m_distance << m_fixed
           << m_correction[Vertical] << m_correction[Horizontal];
    }
    EndObject(ar, ClassId::CBFixation);
    return ar.IsOk();
}

bool CBFixation::CheckBeforeResults(bool first)
{
    // The caller says which fixation is the first; distances are counted from that one.
    if (first || m_distance.IsDefined())
        return true;
    RaiseError(ErrorCode::ResultCheck, MessageId::FixationDistanceUndefined,
               QStringLiteral("CheckBeforeResults"), QString());
    return false;
}

CBValue& CBFixation::GetThermalGrowthVertical()
{
    return m_thermalGrowth[Vertical];
}

CBValue& CBFixation::GetThermalGrowthHorizontal()
{
    return m_thermalGrowth[Horizontal];
}

CBValue& CBFixation::GetDistance()
{
    return m_distance;
}

void CBFixation::SetValue(CBValue& value, double displayValue, const QString& text)
{
    // The value's own signal, relayed, is the fixation's one notification.
    value.SetDisplayValue(displayValue, text);
}

void CBFixation::SetThermalGrowthVertical(double value, const QString& text)
{
    SetValue(m_thermalGrowth[Vertical], value, text);
}

void CBFixation::SetThermalGrowthHorizontal(double value, const QString& text)
{
    SetValue(m_thermalGrowth[Horizontal], value, text);
}

void CBFixation::SetDistance(double value, const QString& text)
{
    SetValue(m_distance, value, text);
}

bool CBFixation::IsFixed() const
{
    return m_fixed;
}

void CBFixation::SetFixed(bool fixed)
{
    if (fixed == m_fixed)
        return;
    m_fixed = fixed;
    // signalModified comes on every change, and signalFixationFixed follows only on the change to
    // fixed.
    emit signalModified();
    if (fixed)
        emit signalFixationFixed();
}

bool CBFixation::IsOrientation(int orientation)
{
    return orientation == Vertical || orientation == Horizontal;
}

double CBFixation::GetCorrection(int orientation)
{
    if (!IsOrientation(orientation))
        return UNDEFINED_DOUBLE;
    // Without a machine the count is 0, so the stored correction is returned.
    const int count = m_machine ? m_machine->GetFixationCount() : 0;
    if (count <= 2)
        return m_correction[orientation];
    CBFixation* first = m_machine->GetFixation(0);
    CBFixation* last = m_machine->GetFixation(count - 1);
    // The end fixations return their stored values, which also ends the recursion of the two calls
    // below.
    if (!first || !last || first == this || last == this)
        return m_correction[orientation];
    const double d = m_distance.GetValue();
    const double length = last->GetDistance().GetValue();
    // Without both distances, or with a last fixation at the first one, the
    // line through the ends gives no value here.
    if (d == UNDEFINED_DOUBLE || length == UNDEFINED_DOUBLE || length == 0.0)
        return UNDEFINED_DOUBLE;
    const double atFirst = first->GetCorrection(orientation);
    const double atLast = last->GetCorrection(orientation);
    // The first fixation stands at 0 and the last at length: with 0.1 at the first, 0.5 at the
    // last, length 1000 and d 250, the result is 0.1 + 250 * 0.4 / 1000 = 0.2.
    return atFirst + d * (atLast - atFirst) / length;
}

void CBFixation::SetCorrection(double value, int orientation)
{
    if (!IsOrientation(orientation))
        return;
    m_correction[orientation] = value;
    emit signalModified();
}

void CBFixation::AddCorrection(double delta, int orientation)
{
    if (!IsOrientation(orientation))
        return;
    const double sum = m_correction[orientation] + delta;
    m_correction[orientation] = CQVMath::Round(sum * correctionScale) / correctionScale;
    emit signalModified();
}

void CBFixation::ClearCorrections()
{
    m_correction[Vertical] = 0.0;
    m_correction[Horizontal] = 0.0;
    emit signalModified();
}

CBMachine* CBFixation::GetMachine() const
{
    return m_machine;
}

void CBFixation::SetMachine(QObject* machine)
{
    // An object that is not a machine casts to null and is ignored like null.
    auto* linked = qobject_cast<CBMachine*>(machine);
    if (!linked || linked == m_machine)
        return;
    if (m_machine)
    {
        disconnect(this, nullptr, m_machine, nullptr);
        // The old machine's end must no longer clear the new link.
        disconnect(m_machine, nullptr, this, nullptr);
    }
    m_machine = linked;
    // The QPointer clears itself as well; the slot also removes the connections.
    connect(linked, &QObject::destroyed, this, &CBFixation::slotMachineDestroyed);
}

void CBFixation::slotMachineDestroyed()
{
    if (m_machine)
    {
        disconnect(this, nullptr, m_machine, nullptr);
        disconnect(m_machine, nullptr, this, nullptr);
    }
    m_machine = nullptr;
}

bool CBFixation::IsMachineVShape() const
{
    return m_machine && m_machine->IsVShape();
}

QString CBFixation::GetFixationTypeText() const
{
    return GetFixationTypeText(GetFixationType());
}

QString CBFixation::GetFixationTypeText(int type)
{
    switch (type)
    {
    case TypeFoot:
    case TypeFlange:
    case TypeBearing:
        // The message ids of the three types follow FixationTypeText in type order.
        return CBTranslator::GetMessageText(MessageId::FixationTypeText + type);
    default:
        return CBTranslator::GetMessageText(MessageId::FixationUnknownTypeText);
    }
}

const QList<int>& CBFixation::GetFixationTypeList()
{
    static const QList<int> types{TypeFoot, TypeFlange, TypeBearing};
    return types;
}

void CBFixation::CopyValues(const CBFixation& other)
{
    m_thermalGrowth[Vertical] = other.m_thermalGrowth[Vertical];
    m_thermalGrowth[Horizontal] = other.m_thermalGrowth[Horizontal];
    m_distance = other.m_distance;
    m_fixed = other.m_fixed;
}

CBFixation& CBFixation::operator=(const CBFixation& other)
{
    if (&other == this)
        return *this;
    {
        // One notification for the whole copy.
        const QSignalBlocker quiet(this);
        CopyValues(other);
    }
    emit signalModified();
    return *this;
}

void CBFixation::CopyCommonValues(const CBFixation* other)
{
    if (other)
        operator=(*other);
}

bool CBFixation::CheckDistance(const double* value, void* context, QString* message)
{
    // The general limit for lengths from 1 mm runs first. Only a value it accepts goes to the
    // linked machine's CheckFixationDistance with this fixation, and an unlinked fixation needs
    // only the first check.
    if (!CheckLimitKind<CBValidator::LimitLengthFrom1Mm, true, true>(value, context, message))
        return false;
    auto* fixation = static_cast<CBFixation*>(context);
    CBMachine* machine = fixation->m_machine;
    return !machine || machine->CheckFixationDistance(value, fixation, message);
}
