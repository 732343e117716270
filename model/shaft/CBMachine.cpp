/*
 * Implements a machine of a shaft train: it owns an ordered list of fixations (feet, flanges or
 * bearings) and a list of soft-foot feet states, plus its angles, distances, type, placement and
 * flags. Fixations are made by CreateFixation, checked and inserted by AddFixation or copied by
 * CopyListOfShims, held by unique_ptr and wired back through SetMachine and Adopt; removal by
 * index goes through RemoveFixation, which disconnects first. Feet states enter through
 * AddSoftFoot, which applies CheckLimits and makes the new state current. Modified, error and
 * serialize calls recurse into both lists, while GetLength, GetFixationPosition and
 * GetCorrectionAtCoupling read the machine's place in its CBTrain.
 */
#include "CBMachine.h"

#include "CBArchive.h"
#include "CBBearing.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBFixation.h"
#include "CBFlange.h"
#include "CBFoot.h"
#include "CBSFFeetState.h"
#include "CBTrain.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "LimitCheck.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// signalChangeHappen details of a machine.
constexpr long CHANGE_NAME = 3;
// Passed as the second argument of signalChangeHappen; the first carries an index, 0 for
// whole-machine changes and -1 when several fixations went at once.
constexpr long CHANGE_ALL = 4;
constexpr long CHANGE_FIXATION_ADDED = 5;
constexpr long CHANGE_FIXATION_DELETED = 6;
constexpr long CHANGE_VSHAPE_SET = 7;
constexpr long CHANGE_VSHAPE_CLEARED = 8;
constexpr long CHANGE_MACHINE_TYPE = 9;
constexpr long CHANGE_PLACEMENT = 10;

// A fresh machine starts with both V-shape angles at this value; CheckVShapeAngle accepts 0 up to
// VSHAPE_ANGLE_MAX.
constexpr double DEFAULT_VSHAPE_ANGLE = 45.0;
constexpr double VSHAPE_ANGLE_MAX = 90.0;
// The bytes of one fixation type in a file.
constexpr qint64 INT_FIELD_BYTES = 4;

// Text ids of the machine types 0 to 13.
constexpr int MACHINE_TYPE_TEXTS[] = {
    ClassId::CBMachine + 0,  ClassId::CBMachine + 9, ClassId::CBMachine + 10,
    ClassId::CBMachine + 8,  ClassId::CBMachine + 3, ClassId::CBMachine + 2,
    ClassId::CBMachine + 1,  ClassId::CBMachine + 4, ClassId::CBMachine + 11,
    ClassId::CBMachine + 5,  ClassId::CBMachine + 6, ClassId::CBMachine + 7,
    ClassId::CBMachine + 12, ClassId::CBMachine + 13};
// Keeps the table indexable by every type from 0 to MachineTypeLast, which GetMachineTypeText
// relies on.
static_assert(std::size(MACHINE_TYPE_TEXTS) == CBMachine::MachineTypeLast + 1,
              "every machine type has a text");

bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}

QString EmptyText()
{
    return QString(QLatin1String(""));
}

// Validator of both V-shape angles; a null message is redirected to a local string so the range
// check can always write its text.
bool CheckVShapeAngle(const double* value, void*, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    return CBValidator::CheckRange(*value, 0.0, VSHAPE_ANGLE_MAX, text, false, false,
                                   CBBaseValue::TypeAngle);
}

// The settings' int for key; 0 while no settings exist.
int SettingsLimit(int key)
{
    // With no settings every limit is 0, so AddFixation refuses a second fixation, SetFixations
    // refuses any positive count and CheckLimits refuses every feet state.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    return settings ? settings->GetInt(key) : 0;
}

// Sums of corrections skip undefined parts, so an undefined growth or correction counts as 0
// rather than spoiling the sum.
void AddIfDefined(double& sum, double part)
{
    if (IsDefined(part))
        sum += part;
}
} // namespace

CBMachine::CBMachine(QObject* parent, const char* name) : CBTrainElement(parent, name)
{
    InitMachine();
}

CBMachine::CBMachine(QObject* train, QObject* parent, const char* name)
    : CBTrainElement(train, parent, name)
{
    InitMachine();
}

// Copies the fixations and feet states first, then the name and scalar fields; a null other leaves
// the defaults from InitMachine.
CBMachine::CBMachine(const CBMachine* other, QObject* parent, const char* name)
    : CBTrainElement(other, parent, name)
{
    InitMachine();
    if (!other)
        return;
    CopyListOfShims(other);
    CopyFeetStates(other);
    AssignName(other->GetName());
    m_flags = other->m_flags;
    m_currentFeetState = other->m_currentFeetState;
    m_angleToBasement = other->m_angleToBasement;
    m_vShapeAngleLeft = other->m_vShapeAngleLeft;
    m_vShapeAngleRight = other->m_vShapeAngleRight;
    m_distanceLeft = other->m_distanceLeft;
    m_distanceRight = other->m_distanceRight;
    m_fixationPlacement = other->m_fixationPlacement;
    m_machineType = other->m_machineType;
    m_static = other->m_static;
}

// Disconnecting before the clear keeps signals of fixations being destroyed from reaching this
// half-destroyed machine.
CBMachine::~CBMachine()
{
    for (auto& fixation : m_fixations)
        disconnect(fixation.get(), nullptr, this, nullptr);
    m_fixations.clear();
    DeleteFeetStates();
}

// Angle to basement starts at 0 and uses the train's validator; the two distances get only a type
// and a length validator here. Every value's signalModified is forwarded as the machine's own.
void CBMachine::InitMachine()
{
    m_angleToBasement.SetValueType(CBBaseValue::TypeAngle);
    m_angleToBasement.SetValue(0.0);
    m_angleToBasement.SetValidator(&CBTrain::CheckAngleToBasement, nullptr);
    for (CBValue* angle : {&m_vShapeAngleLeft, &m_vShapeAngleRight})
    {
        angle->SetValueType(CBBaseValue::TypeAngle);
        angle->SetValue(DEFAULT_VSHAPE_ANGLE);
        angle->SetValidator(&CheckVShapeAngle, nullptr);
    }
    for (CBValue* distance : {&m_distanceLeft, &m_distanceRight})
    {
        distance->SetValueType(CBBaseValue::TypeLength);
        distance->SetValidator(&CheckLimitKind<CBValidator::LimitLength, true, true>, nullptr);
    }
    AssignName(DefaultName());
    for (CBValue* value : {&m_angleToBasement, &m_vShapeAngleLeft, &m_vShapeAngleRight,
                           &m_distanceLeft, &m_distanceRight})
        connect(value, &CBValue::signalModified, this, &CBObject::signalModified);
}

int CBMachine::GetClassId()
{
    return ClassId::CBMachine;
}

// Only a deep call reaches the fixations and feet states; a shallow one marks the machine alone.
void CBMachine::SetModified(unsigned bits, bool deep)
{
    CBTrainElement::SetModified(bits, deep);
    if (!deep)
        return;
    for (auto& fixation : m_fixations)
        fixation->SetModified(bits, deep);
    for (auto& state : m_feetStates)
        state->SetModified(bits, deep);
}

void CBMachine::ClearModified(bool deep)
{
    CBTrainElement::ClearModified(deep);
    if (!deep)
        return;
    for (auto& fixation : m_fixations)
        fixation->ClearModified(deep);
    for (auto& state : m_feetStates)
        state->ClearModified(deep);
}

void CBMachine::ClearError(bool deep)
{
    CBTrainElement::ClearError(deep);
    if (!deep)
        return;
    for (auto& fixation : m_fixations)
        fixation->ClearError(deep);
    for (auto& state : m_feetStates)
        state->ClearError(deep);
}

// The first nonzero error wins, in the order machine, fixations, feet states; with clear set,
// sources after the one that answers are not consulted and so keep their errors.
int CBMachine::GetLastError(bool clear)
{
    if (const int error = CBTrainElement::GetLastError(clear))
        return error;
    for (auto& fixation : m_fixations)
    {
        if (const int error = fixation->GetLastError(clear))
            return error;
    }
    for (auto& state : m_feetStates)
    {
        if (const int error = state->GetLastError(clear))
            return error;
    }
    return 0;
}

// The written order is type, placement, flags, current state index, the five values, the static
// flag, then the fixation block and the feet-state block; reading must follow the same order.
bool CBMachine::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBMachine))
        return false;
    CBTrainElement::Serialize(ar);
    if (ar.IsReading())
    {
        int type = 0;
        int placement = 0;
        ar >> type >> placement >> m_flags >> m_currentFeetState;
        m_machineType = static_cast<EMachineType>(type);
        ar >> m_angleToBasement >> m_vShapeAngleLeft >> m_vShapeAngleRight >> m_distanceLeft >>
            m_distanceRight >> m_static;
        // AddSoftFoot sets the current index to the last state while loading, so the value read
        // from the file is kept here.
        const qint32 current = m_currentFeetState;
        // A file must meet the machine's rules: a refused fixation or state
        // fails the load with the machine's message.
        if (!SerializeFixations(ar) && ar.IsOk())
            ar.SetError(CBTrainElement::GetLastError(false));
        // Placement is assigned only after the fixations exist, because AddFixation forces
        // Placement1 when it adds a flange and would otherwise overwrite the file's value.
        m_fixationPlacement = static_cast<EFixationPlacement>(placement);
        if (!SerializeFeetStates(ar) && ar.IsOk())
            ar.SetError(CBTrainElement::GetLastError(false));
        // Adding the states moved the current index; the file's holds.
        m_currentFeetState = current;
    }
    else
    {
        ar << static_cast<int>(m_machineType) << static_cast<int>(m_fixationPlacement) << m_flags
           << m_currentFeetState;
        ar << m_angleToBasement << m_vShapeAngleLeft << m_vShapeAngleRight << m_distanceLeft
           << m_distanceRight << m_static;
        SerializeFixations(ar);
        SerializeFeetStates(ar);
    }
    EndObject(ar, ClassId::CBMachine);
    return ar.IsOk();
}

// The fixation block is a count, then every fixation type, then the body of each fixation in
// order; on reading the bodies are read into fixations just created from the types.
bool CBMachine::SerializeFixations(CBArchive& ar)
{
    if (ar.HasError())
        return false;
    if (ar.IsReading())
    {
        m_fixations.clear();
        int count = 0;
        ar >> count;
        // The count is checked against the archive with four bytes per entry before any fixation
        // is made.
        if (!ar.CheckCount(count, INT_FIELD_BYTES, "CBMachine::SerializeFixations"))
            return false;
        for (int i = 0; i < count; ++i)
        {
            int type = 0;
            ar >> type;
            // Reading goes through the checked AddFixation, so a file mixing fixation types or
            // breaking a limit is refused.
            if (ar.HasError() || !AddFixation(i, type, true))
                return false;
        }
    }
    else
    {
        ar << GetFixationCount();
        for (auto& fixation : m_fixations)
            ar << fixation->GetFixationType();
    }
    for (auto& fixation : m_fixations)
        fixation->Serialize(ar);
    return ar.IsOk();
}

// Only the count is stored for the states themselves; SetFeetStateCount makes that many fresh
// states, which each then read their own frame.
bool CBMachine::SerializeFeetStates(CBArchive& ar)
{
    if (ar.HasError())
        return false;
    if (ar.IsReading())
    {
        int count = 0;
        ar >> count;
        if (!ar.CheckCount(count, CBArchive::FRAME_HEAD_BYTES, "CBMachine::SerializeFeetStates") ||
            !SetFeetStateCount(count))
            return false;
    }
    else
    {
        ar << GetFeetStateCount();
    }
    for (auto& state : m_feetStates)
        state->Serialize(ar);
    return ar.IsOk();
}

// Fixations and states are copied before the base assignment and the fields, and one CHANGE_ALL
// with signalModified tells listeners once at the end.
CBMachine& CBMachine::operator=(const CBMachine& other)
{
    if (&other == this)
        return *this;
    CopyListOfShims(&other);
    CopyFeetStates(&other);
    CBTrainElement::operator=(other);
    m_flags = other.m_flags;
    m_currentFeetState = other.m_currentFeetState;
    m_angleToBasement = other.m_angleToBasement;
    m_vShapeAngleLeft = other.m_vShapeAngleLeft;
    m_vShapeAngleRight = other.m_vShapeAngleRight;
    m_distanceLeft = other.m_distanceLeft;
    m_distanceRight = other.m_distanceRight;
    m_fixationPlacement = other.m_fixationPlacement;
    m_machineType = other.m_machineType;
    m_static = other.m_static;
    emit signalModified();
    emit signalChangeHappen(0, CHANGE_ALL);
    return *this;
}

// Without fixations the length is the left distance alone; without a train it is the last
// fixation's distance. Example: second of three elements, left 100, right 50, a coupling next of
// length 20 and last fixation at 400 gives 100 + 50 - 20 + 400 = 530.
double CBMachine::GetLength()
{
    if (m_fixations.empty())
        return m_distanceLeft.GetValue();
    CBTrain* train = qobject_cast<CBTrain*>(GetTrain());
    if (!train)
        return LastFixation()->GetDistance().GetValue();
    const int position = train->IndexOfElement(this);
    const int count = train->GetElementCount();
    double length = 0.0;
    // The first element of a train needs no left distance; any undefined part makes the whole
    // length undefined.
    if (position != 0)
    {
        if (!m_distanceLeft.IsDefined())
            return UNDEFINED_DOUBLE;
        if (position > 0)
            length += m_distanceLeft.GetValue();
    }
    if (position < count - 1)
    {
        if (!m_distanceRight.IsDefined())
            return UNDEFINED_DOUBLE;
        length += m_distanceRight.GetValue();
        // A following coupling's own length is taken off the right distance, so the span is not
        // counted twice.
        if (train->GetElementTypeAt(position + 1) == ElementCoupling)
        {
            const double couplingLength = train->GetElementAt(position + 1)->GetLength();
            if (!IsDefined(couplingLength))
                return UNDEFINED_DOUBLE;
            length -= couplingLength;
        }
    }
    // With one fixation there is no span between fixations to add.
    if (m_fixations.size() >= 2)
    {
        const double last = LastFixation()->GetDistance().GetValue();
        if (!IsDefined(last))
            return UNDEFINED_DOUBLE;
        length += last;
    }
    return length;
}

int CBMachine::GetElementType()
{
    return ElementMachine;
}

int CBMachine::RaiseError(int errorCode, int messageId, const QString& where, const QString& text)
{
    return CBErrorHandler::RaiseError(errorCode, messageId, where, text);
}

// V-shape angles are checked even without a train; the distance checks need the train position.
// The left distance is needed from the second element on unless this is the last element and has
// no fixations; the right one whenever the machine is not last and has fixations.
bool CBMachine::CheckBeforeResults(long* elementId)
{
    const QString where = QStringLiteral("CheckBeforeResults");
    if (IsVShape() && (!m_vShapeAngleLeft.IsDefined() || !m_vShapeAngleRight.IsDefined()))
    {
        RaiseError(ErrorCode::Creation, MessageId::MachineVShapeAngleUndefined, where, EmptyText());
        return false;
    }
    CBTrain* train = qobject_cast<CBTrain*>(GetTrain());
    if (!train)
        return true;
    // The element id is written only when a train exists, so a caller must not rely on it after an
    // early return.
    if (elementId)
        *elementId = GetElementId();
    const int position = train->GetElementIndex(GetElementId());
    const bool last = position == train->GetElementCount() - 1;
    if (position >= 1 && !m_distanceLeft.IsDefined() && !(last && m_fixations.empty()))
    {
        RaiseError(ErrorCode::ResultCheck, MessageId::MachineDistanceLeftUndefined, where,
                   EmptyText());
        return false;
    }
    if (!last && !m_distanceRight.IsDefined() && !m_fixations.empty())
    {
        RaiseError(ErrorCode::ResultCheck, MessageId::MachineDistanceRightUndefined, where,
                   EmptyText());
        return false;
    }
    for (std::size_t i = 0; i < m_fixations.size(); ++i)
    {
        // The first fixation is told it is first; on refusal its error is taken, and cleared, onto
        // the machine.
        if (!m_fixations[i]->CheckBeforeResults(i == 0))
        {
            SetError(m_fixations[i]->GetLastError(true));
            return false;
        }
    }
    return true;
}

void CBMachine::DeleteAllMeasurements()
{
    DeleteAllFeetStates();
}

// All three outputs start false, and a null pointer is replaced by a local so the code can write
// them unconditionally. One fixation counts as acceptable in both directions; with two or more the
// distance of the last fixation must be defined.
bool CBMachine::CheckFootCorrections(bool* defined, bool* verticalOk, bool* horizontalOk,
                                     int resultType)
{
    bool unusedDefined = false;
    bool unusedVertical = false;
    bool unusedHorizontal = false;
    bool& isDefined = defined ? *defined : unusedDefined;
    bool& isVerticalOk = verticalOk ? *verticalOk : unusedVertical;
    bool& isHorizontalOk = horizontalOk ? *horizontalOk : unusedHorizontal;
    isDefined = false;
    isVerticalOk = false;
    isHorizontalOk = false;
    if (m_fixations.empty())
        return false;
    if (m_fixations.size() == 1)
    {
        isVerticalOk = true;
        isHorizontalOk = true;
        return true;
    }
    const double distance = LastFixation()->GetDistance().GetValue();
    if (!IsDefined(distance))
        return false;
    isDefined = true;
    double firstVertical = 0.0;
    double firstHorizontal = 0.0;
    double lastVertical = 0.0;
    double lastHorizontal = 0.0;
    GetFixationCorrections(resultType, &firstVertical, &firstHorizontal, &lastVertical,
                           &lastHorizontal);
    // A change between first and last fixation passes when it is smaller than the span. Example:
    // distance 500, first 0.2 and last 0.5 give a difference of 0.3, which passes.
    const auto acceptable = [distance](double first, double last)
    { return first == last || std::fabs(last - first) < std::fabs(distance); };
    isVerticalOk = acceptable(firstVertical, lastVertical);
    isHorizontalOk = acceptable(firstHorizontal, lastHorizontal);
    return false;
}

double CBMachine::GetAngleToBasement() const
{
    return m_angleToBasement.GetValue();
}

void CBMachine::SetAngleToBasement(double value, const QString& text)
{
    SetValue(m_angleToBasement, value, text);
}

CBValue& CBMachine::GetVShapeAngleLeft()
{
    return m_vShapeAngleLeft;
}

CBValue& CBMachine::GetVShapeAngleRight()
{
    return m_vShapeAngleRight;
}

void CBMachine::SetVShapeAngleLeft(double value, const QString& text)
{
    SetValue(m_vShapeAngleLeft, value, text);
}

void CBMachine::SetVShapeAngleRight(double value, const QString& text)
{
    SetValue(m_vShapeAngleRight, value, text);
}

CBValue& CBMachine::GetDistanceLeft()
{
    return m_distanceLeft;
}

CBValue& CBMachine::GetDistanceRight()
{
    return m_distanceRight;
}

void CBMachine::SetDistanceLeft(double value, const QString& text)
{
    SetValue(m_distanceLeft, value, text);
}

void CBMachine::SetDistanceRight(double value, const QString& text)
{
    SetValue(m_distanceRight, value, text);
}

// IsSame guards the signal, so setting the same display value and text again emits nothing.
void CBMachine::SetValue(CBValue& value, double displayValue, const QString& text)
{
    if (value.IsSame(displayValue, text))
        return;
    value.SetDisplayValue(displayValue, text);
    emit signalModified();
}

CBMachine::EMachineType CBMachine::GetMachineType() const
{
    return m_machineType;
}

// A name the user chose is kept; only a generated name follows the new type.
void CBMachine::SetMachineType(EMachineType type)
{
    if (type == m_machineType)
        return;
    m_machineType = type;
    if (!IsNameSetByUser())
        AssignName(DefaultName());
    emit signalModified();
    emit signalChangeHappen(0, CHANGE_MACHINE_TYPE);
}

QString CBMachine::GetMachineTypeText() const
{
    return GetMachineTypeText(m_machineType);
}

// The number counts machines of this type in the train, plus one while this machine is not yet in
// it. Example: two such machines in the train and this one not among them gives number 3; without
// a train the number is 1.
QString CBMachine::DefaultName() const
{
    int number = 1;
    if (const CBTrain* train = qobject_cast<const CBTrain*>(GetTrain()))
    {
        number = train->CountMachinesOfType(m_machineType);
        if (train->IndexOfElement(this) < 0)
            ++number;
    }
    return QStringLiteral("%1 %2").arg(GetMachineTypeText(m_machineType)).arg(number);
}

// The stored placement is reported only for exactly one fixation; any other count answers
// PlacementNone.
CBMachine::EFixationPlacement CBMachine::GetFixationPlacement() const
{
    return m_fixations.size() == 1 ? m_fixationPlacement : PlacementNone;
}

// The comparison uses the requested value, before a flange forces None or Placement2 to
// Placement1.
void CBMachine::SetFixationPlacement(EFixationPlacement placement)
{
    if (placement == m_fixationPlacement)
        return;
    const bool flange =
        !m_fixations.empty() && FirstFixation()->GetFixationType() == CBFixation::TypeFlange;
    m_fixationPlacement =
        flange && (placement == PlacementNone || placement == Placement2) ? Placement1 : placement;
    emit signalChangeHappen(0, CHANGE_PLACEMENT);
    emit signalModified();
}

// The flag alone is not enough: a V-shape needs at least one foot among the fixations.
bool CBMachine::IsVShape() const
{
    return (m_flags & FlagVShape) && CountFixationsOfType(CBFixation::TypeFoot) > 0;
}

void CBMachine::SetVShape(bool on)
{
    if (on == IsVShape())
        return;
    if (on)
        m_flags |= FlagVShape;
    else
        m_flags &= ~FlagVShape;
    emit signalChangeHappen(0, on ? CHANGE_VSHAPE_SET : CHANGE_VSHAPE_CLEARED);
    emit signalModified();
}

// Thermal growth is reported only with the flag, at least one fixation and no flange.
bool CBMachine::IsThermalGrowth() const
{
    return (m_flags & FlagThermalGrowth) && !HasFlange() && !m_fixations.empty();
}

void CBMachine::SetThermalGrowth(bool on)
{
    if (on == IsThermalGrowth())
        return;
    if (on)
        m_flags |= FlagThermalGrowth;
    else
        m_flags &= ~FlagThermalGrowth;
    emit signalModified();
}

bool CBMachine::IsStatic() const
{
    return m_static;
}

// Making a machine static unfixes all fixations; only signalStaticMachineChanged is emitted, not
// signalModified.
void CBMachine::SetStatic(bool on)
{
    if (on == m_static)
        return;
    m_static = on;
    if (on)
        SetFixationsFixed(false);
    emit signalStaticMachineChanged(on, GetElementId());
}

// A machine leaving the static state with no fixations gets two feet, so it can take part in
// corrections again; the result is false if either insertion is refused.
bool CBMachine::ClearStatic()
{
    if (!m_static)
        return true;
    SetStatic(false);
    if (!m_fixations.empty())
        return true;
    return AddFixation(0, CBFixation::TypeFoot) && AddFixation(0, CBFixation::TypeFoot);
}

int CBMachine::GetFixationCount() const
{
    return static_cast<int>(m_fixations.size());
}

CBFixation* CBMachine::GetFixation(int index) const
{
    return IsFixationIndex(index) ? m_fixations[static_cast<std::size_t>(index)].get() : nullptr;
}

int CBMachine::CountFixationsOfType(int type) const
{
    return static_cast<int>(std::count_if(m_fixations.begin(), m_fixations.end(),
                                          [type](const std::unique_ptr<CBFixation>& fixation)
                                          { return fixation->GetFixationType() == type; }));
}

CBFixation* CBMachine::AddFixation(int index, int type)
{
    return AddFixation(index, type, true);
}

// With check set, the existing count, before the new fixation, decides: a flange only into an
// empty machine, a type only matching every fixation present, and the count within the settings
// limit and MAX_FIXATIONS. Example: two feet present and a bearing requested gives 2 against 0 of
// that type, refused as mixed.
CBFixation* CBMachine::AddFixation(int index, int type, bool check)
{
    const QString where = QStringLiteral("AddFixation");
    const int count = GetFixationCount();
    if (check)
    {
        if (type == CBFixation::TypeFlange && count > 0)
        {
            RaiseError(ErrorCode::SettingsLimit, MessageId::MachineFlangeNotAlone, where,
                       EmptyText());
            return nullptr;
        }
        if (count != CountFixationsOfType(type))
        {
            RaiseError(ErrorCode::SettingsLimit, MessageId::MachineMixedFixationTypes, where,
                       EmptyText());
            return nullptr;
        }
        const int limit = SettingsLimit(CBBusinessSettingsModel::ShaftMaxFixations);
        if (count > limit)
        {
            RaiseError(ErrorCode::SettingsLimit, MessageId::MachineFixationLimit, where,
                       CBTranslator::GetMessageText(MessageId::MachineFixationLimit,
                                                    {QString::number(limit)}));
            return nullptr;
        }
        if (count >= MAX_FIXATIONS)
        {
            RaiseError(ErrorCode::FixedLimit, MessageId::MachineTooManyFixations, where,
                       EmptyText());
            return nullptr;
        }
    }
    // The index may equal the count, which appends after the last fixation.
    if (index < 0 || index > count)
    {
        RaiseError(ErrorCode::Domain, MessageId::MachineBadFixationIndex, where,
                   CBTranslator::GetMessageText(MessageId::MachineBadFixationIndex,
                                                {QString::number(index)}));
        return nullptr;
    }
    if (type != CBFixation::TypeFoot && type != CBFixation::TypeFlange &&
        type != CBFixation::TypeBearing)
    {
        RaiseError(ErrorCode::Domain, MessageId::MachineUnknownFixationType, where, EmptyText());
        return nullptr;
    }
    CBFixation* fixation = CreateFixation(type, nullptr);
    if (!fixation)
    {
        RaiseError(ErrorCode::Creation, MessageId::MachineFixationNotCreated, where, EmptyText());
        return nullptr;
    }
    // A flange always sets the placement to Placement1, the placement SetFixationPlacement allows
    // with a flange.
    if (type == CBFixation::TypeFlange)
        m_fixationPlacement = Placement1;
    // Ownership is taken before insertion, so a failed insert frees the new fixation when owned
    // goes out of scope.
    std::unique_ptr<CBFixation> owned(fixation);
    fixation->SetMachine(this);
    try
    {
        m_fixations.insert(m_fixations.begin() + index, std::move(owned));
    }
    catch (const std::bad_alloc&)
    {
        RaiseError(ErrorCode::Creation, MessageId::MachineFixationNotInserted, where, EmptyText());
        return nullptr;
    }
    // Connected only after a successful insert, so a discarded fixation never forwards signals.
    Adopt(fixation);
    emit signalModified();
    emit signalChangeHappen(index, CHANGE_FIXATION_ADDED);
    return fixation;
}

// With a source, the cast trusts that type equals the source's fixation type, as the callers pass
// it.
CBFixation* CBMachine::CreateFixation(int type, const CBFixation* source)
{
    try
    {
        switch (type)
        {
        case CBFixation::TypeFoot:
            return source ? new CBFoot(static_cast<const CBFoot*>(source), this, nullptr)
                          : new CBFoot(this, nullptr);
        case CBFixation::TypeFlange:
            return source ? new CBFlange(static_cast<const CBFlange*>(source), this, nullptr)
                          : new CBFlange(this, nullptr);
        case CBFixation::TypeBearing:
            return source ? new CBBearing(static_cast<const CBBearing*>(source), this, nullptr)
                          : new CBBearing(this, nullptr);
        default:
            return nullptr;
        }
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void CBMachine::Adopt(CBFixation* fixation)
{
    connect(fixation, &CBFixation::signalFixationFixed, this, &CBMachine::signalFixationFixed);
}

// Signals are blocked while fixations are replaced, so listeners see one CHANGE_ALL at the end
// instead of each step; an early return inside the block sends nothing. UNDEFINED_INT as count
// keeps the present number.
bool CBMachine::SetFixations(int type, int count)
{
    {
        const QSignalBlocker blocker(this);
        const QString where = QStringLiteral("AddFixation");
        const int limit = SettingsLimit(CBBusinessSettingsModel::ShaftMaxFixations);
        if (count > limit)
        {
            RaiseError(ErrorCode::SettingsLimit, MessageId::MachineFixationLimit, where,
                       CBTranslator::GetMessageText(MessageId::MachineFixationLimit,
                                                    {QString::number(limit)}));
            return false;
        }
        if (count >= MAX_FIXATIONS)
        {
            RaiseError(ErrorCode::FixedLimit, MessageId::MachineTooManyFixations, where,
                       EmptyText());
            return false;
        }
        if (count == 0 || type == CBFixation::TypeNone)
        {
            DeleteAllFixations();
        }
        else
        {
            const int old = GetFixationCount();
            if (count == UNDEFINED_INT)
                count = old;
            // Any other negative count would drop the old fixations for none.
            if (count < 0)
                return false;
            // A change of type appends new fixations after the old ones, each copying common
            // values from an old one, then drops the old. Example: three old and count 2 gives new
            // ones at 3 and 4 copying old 1 and 2, then old 0 to 2 are removed.
            if (old > 0 && FirstFixation()->GetFixationType() != type)
            {
                const int replaced = std::min(count, old);
                for (int k = 0; k < replaced; ++k)
                {
                    CBFixation* fixation = AddFixation(old + k, type, false);
                    if (!fixation)
                    {
                        DeleteFixations(old, -1);
                        return false;
                    }
                    fixation->CopyCommonValues(GetFixation(old - replaced + k));
                }
                DeleteFixations(0, old - 1);
            }
            // New fixations of the same type are inserted at the front until the count is reached;
            // this loop only adds.
            while (GetFixationCount() < count)
            {
                if (!AddFixation(0, type, true))
                    return false;
            }
        }
    }
    // Told after the signals are free again, so that the change is not lost
    // to the train.
    emit signalChangeHappen(0, CHANGE_ALL);
    emit signalModified();
    return true;
}

bool CBMachine::DeleteFixation(int index)
{
    if (!IsFixationIndex(index))
    {
        RaiseError(ErrorCode::Domain, MessageId::MachineBadDeleteIndex,
                   QStringLiteral("DeleteFixation"),
                   CBTranslator::GetMessageText(MessageId::MachineBadDeleteIndex,
                                                {QString::number(index)}));
        return false;
    }
    RemoveFixation(index);
    emit signalModified();
    emit signalChangeHappen(index, CHANGE_FIXATION_DELETED);
    // After the first fixation is removed, the new first one's distance is cleared, since the
    // first fixation sits at position 0 in GetFixationPosition.
    if (index == 0 && !m_fixations.empty())
        FirstFixation()->SetDistance(UNDEFINED_DOUBLE, EmptyText());
    return true;
}

void CBMachine::RemoveFixation(int index)
{
    const auto at = m_fixations.begin() + index;
    disconnect(at->get(), nullptr, this, nullptr);
    m_fixations.erase(at);
}

// A negative from does nothing; UNDEFINED_INT or a too large to means up to the last fixation.
// Removal runs from the back so the lower indices stay valid.
void CBMachine::DeleteFixations(int from, int to)
{
    if (from < 0)
        return;
    const int last = GetFixationCount() - 1;
    if (to == UNDEFINED_INT || to > last)
        to = last;
    for (int index = to; index >= from; --index)
        RemoveFixation(index);
    emit signalChangeHappen(-1, CHANGE_FIXATION_DELETED);
    emit signalModified();
}

void CBMachine::DeleteAllFixations()
{
    while (!m_fixations.empty())
        RemoveFixation(GetFixationCount() - 1);
    emit signalChangeHappen(-1, CHANGE_FIXATION_DELETED);
    emit signalModified();
}

// Existing fixations go first with signals blocked; with a null other the machine ends with none.
// A fixation that cannot be created empties the machine again.
bool CBMachine::CopyListOfShims(const CBMachine* other)
{
    {
        const QSignalBlocker blocker(this);
        DeleteAllFixations();
    }
    if (!other)
        return true;
    const QString where = QStringLiteral("CopyListOfShims");
    for (const auto& source : other->m_fixations)
    {
        const int type = source->GetFixationType();
        if (type != CBFixation::TypeFoot && type != CBFixation::TypeFlange &&
            type != CBFixation::TypeBearing)
        {
            RaiseError(ErrorCode::Domain, MessageId::MachineUnknownFixationType, where,
                       EmptyText());
            return false;
        }
        CBFixation* copy = CreateFixation(type, source.get());
        if (!copy)
        {
            RaiseError(ErrorCode::Creation, MessageId::MachineFixationNotCreated, where,
                       EmptyText());
            DeleteAllFixations();
            return false;
        }
        std::unique_ptr<CBFixation> owned(copy);
        if (type == CBFixation::TypeFlange)
        {
            m_fixationPlacement = Placement1;
            emit signalModified();
        }
        copy->SetMachine(this);
        Adopt(copy);
        m_fixations.push_back(std::move(owned));
        emit signalModified();
    }
    return true;
}

void CBMachine::SetFixationsFixed(bool fixed)
{
    for (auto& fixation : m_fixations)
        fixation->SetFixed(fixed);
}

void CBMachine::ClearFixationCorrections()
{
    for (auto& fixation : m_fixations)
        fixation->ClearCorrections();
}

// Only feet take shim lists; selector 2 sets both shim points of each foot.
void CBMachine::SetUseShimList(bool on)
{
    for (auto& fixation : m_fixations)
    {
        if (fixation->GetFixationType() == CBFixation::TypeFoot)
            static_cast<CBFoot*>(fixation.get())->SetUseShimList(on, 2);
    }
}

// The first fixation is at 0; others at their distance from it, offset by the left distance unless
// fromFirstFixation or the machine is first in the train. Example: left distance 150 and fixation
// distance 400 give 550.
double CBMachine::GetFixationPosition(int index, bool fromFirstFixation)
{
    const CBTrain* train = qobject_cast<const CBTrain*>(GetTrain());
    CBFixation* fixation = GetFixation(index);
    if (!train || !fixation)
        return UNDEFINED_DOUBLE;
    const double distance = index == 0 ? 0.0 : fixation->GetDistance().GetValue();
    if (fromFirstFixation || train->IndexOfElement(this) == 0)
        return distance;
    if (!IsDefined(distance) || !m_distanceLeft.IsDefined())
        return UNDEFINED_DOUBLE;
    return distance + m_distanceLeft.GetValue();
}

// After the positive-length check, the value must lie strictly between the nearest defined
// distances before and after the fixation. Example: neighbours at 100 and 300 accept 200 but
// refuse 100 and 300. A fixation not in this machine passes once the limit check passes.
bool CBMachine::CheckFixationDistance(const double* value, const CBFixation* fixation,
                                      QString* message) const
{
    if (!CheckLimitKind<CBValidator::LimitPositiveLength, true, true>(value, nullptr, message))
        return false;
    QString unused;
    QString& text = message ? *message : unused;
    const auto at = std::find_if(m_fixations.begin(), m_fixations.end(),
                                 [fixation](const std::unique_ptr<CBFixation>& item)
                                 { return item.get() == fixation; });
    if (at == m_fixations.end())
        return true;
    for (auto before = std::make_reverse_iterator(at); before != m_fixations.rend(); ++before)
    {
        const CBValue& distance = (*before)->GetDistance();
        if (!distance.IsDefined())
            continue;
        if (*value <= distance.GetDisplayValue())
        {
            text = CBTranslator::GetMessageText(MessageId::MachineDistanceNotAfterPrevious);
            return false;
        }
        break;
    }
    for (auto after = at + 1; after != m_fixations.end(); ++after)
    {
        const CBValue& distance = (*after)->GetDistance();
        if (!distance.IsDefined())
            continue;
        if (*value >= distance.GetDisplayValue())
        {
            text = CBTranslator::GetMessageText(MessageId::MachineDistanceNotBeforeNext);
            return false;
        }
        break;
    }
    return true;
}

int CBMachine::GetFeetStateCount() const
{
    return static_cast<int>(m_feetStates.size());
}

CBSFFeetState* CBMachine::GetFeetState(int index) const
{
    return IsFeetStateIndex(index) ? m_feetStates[static_cast<std::size_t>(index)].get() : nullptr;
}

CBSFFeetState* CBMachine::GetCurrentFeetState() const
{
    return GetFeetState(m_currentFeetState);
}

// Both the settings limit and MAX_FEET_STATES must exceed the present count; the settings limit is
// checked first and has its own message.
bool CBMachine::CheckLimits()
{
    const QString where = QStringLiteral("CheckLimits");
    const int limit = SettingsLimit(CBBusinessSettingsModel::ShaftMaxSoftFootStates);
    const int count = GetFeetStateCount();
    if (count < limit)
    {
        if (count < MAX_FEET_STATES)
            return true;
        RaiseError(ErrorCode::FixedLimit, MessageId::MachineTooManyFeetStates, where, EmptyText());
        return false;
    }
    RaiseError(
        ErrorCode::SettingsLimit, MessageId::MachineFeetStateLimit, where,
        CBTranslator::GetMessageText(MessageId::MachineFeetStateLimit, {QString::number(limit)}));
    return false;
}

bool CBMachine::IsFeetStateListFull() const
{
    const int limit = SettingsLimit(CBBusinessSettingsModel::ShaftMaxSoftFootStates);
    return GetFeetStateCount() >= std::min(limit, MAX_FEET_STATES);
}

bool CBMachine::AddSoftFoot(const CBSFFeetState& source)
{
    if (!CheckLimits())
        return false;
    try
    {
        // The new state is parented to this machine and then given the source's content by
        // assignment.
        auto state = std::make_unique<CBSFFeetState>(this, this, nullptr);
        *state = source;
        m_feetStates.push_back(std::move(state));
    }
    catch (const std::bad_alloc&)
    {
        RaiseError(ErrorCode::Creation, MessageId::MachineFeetStateNotCreated,
                   QStringLiteral("AddSoftFoot"), EmptyText());
        return false;
    }
    // The newest state becomes the current one.
    m_currentFeetState = GetFeetStateCount() - 1;
    emit signalModified();
    return true;
}

bool CBMachine::DeleteFeetStateAt(int index)
{
    if (!IsFeetStateIndex(index))
        return false;
    m_feetStates.erase(m_feetStates.begin() + index);
    emit signalModified();
    return true;
}

void CBMachine::DeleteAllFeetStates()
{
    if (m_feetStates.empty())
        return;
    DeleteFeetStates();
    emit signalModified();
}

void CBMachine::DeleteFeetStates()
{
    m_feetStates.clear();
}

// A negative count means zero. Surplus states are removed from the front, keeping the newest; new
// ones come through AddSoftFoot, so the limits apply and the current index moves to the last. Any
// refusal empties the list.
bool CBMachine::SetFeetStateCount(int count)
{
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
    if (m_feetStates.size() > wanted)
        m_feetStates.erase(m_feetStates.begin(),
                           m_feetStates.begin() +
                               static_cast<std::ptrdiff_t>(m_feetStates.size() - wanted));
    while (m_feetStates.size() < wanted)
    {
        const CBSFFeetState fresh(this, nullptr, nullptr);
        if (!AddSoftFoot(fresh))
        {
            DeleteFeetStates();
            return false;
        }
    }
    return true;
}

// The list is resized first, then each state assigned; if resizing was refused, the list is empty
// and count is 0.
void CBMachine::CopyFeetStates(const CBMachine* other)
{
    if (!other)
        return;
    SetFeetStateCount(other->GetFeetStateCount());
    const int count = std::min(GetFeetStateCount(), other->GetFeetStateCount());
    for (int i = 0; i < count; ++i)
        *GetFeetState(i) = *other->GetFeetState(i);
    emit signalModified();
}

// Sums the first and last fixation's values in order vertical, horizontal: result types 4 and 5
// take corrections only, 6 and 7 thermal growth plus corrections, any other type thermal growth
// only. Thermal growth counts only while IsThermalGrowth holds. With one fixation the last pair
// stays 0; null outputs are skipped and the fixation count is returned.
int CBMachine::GetFixationCorrections(int resultType, double* firstVertical,
                                      double* firstHorizontal, double* lastVertical,
                                      double* lastHorizontal)
{
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    const int count = GetFixationCount();
    if (count > 0)
    {
        const bool correctionOnly = resultType == 4 || resultType == 5;
        const bool correctionToo = resultType == 6 || resultType == 7;
        CBFixation* first = FirstFixation();
        CBFixation* last = count >= 2 ? LastFixation() : nullptr;
        if (!correctionOnly && IsThermalGrowth())
        {
            AddIfDefined(sums[0], first->GetThermalGrowthVertical().GetValue());
            AddIfDefined(sums[1], first->GetThermalGrowthHorizontal().GetValue());
            if (last)
            {
                AddIfDefined(sums[2], last->GetThermalGrowthVertical().GetValue());
                AddIfDefined(sums[3], last->GetThermalGrowthHorizontal().GetValue());
            }
        }
        if (correctionOnly || correctionToo)
        {
            AddIfDefined(sums[0], first->GetCorrection(0));
            AddIfDefined(sums[1], first->GetCorrection(1));
            if (last)
            {
                AddIfDefined(sums[2], last->GetCorrection(0));
                AddIfDefined(sums[3], last->GetCorrection(1));
            }
        }
    }
    double* outputs[4] = {firstVertical, firstHorizontal, lastVertical, lastHorizontal};
    for (int i = 0; i < 4; ++i)
    {
        if (outputs[i])
            *outputs[i] = sums[i];
    }
    return count;
}

// A null vertical returns before anything is written, a null horizontal after vertical is zeroed.
// Element 0 of each output is an offset at the coupling, element 1 a slope; with one fixation only
// the offset is set, signed by side.
void CBMachine::GetCorrectionAtCoupling(bool leftSide, double vertical[2], double horizontal[2],
                                        int resultType)
{
    double* outputs[2] = {vertical, horizontal};
    for (double* output : outputs)
    {
        if (!output)
            return;
        output[0] = 0.0;
        output[1] = 0.0;
    }
    double first[2] = {0.0, 0.0};
    double last[2] = {0.0, 0.0};
    const int count = GetFixationCorrections(resultType, &first[0], &first[1], &last[0], &last[1]);
    if (count == 0)
        return;
    const double sign = leftSide ? 1.0 : -1.0;
    if (count == 1)
    {
        vertical[0] = sign * first[0];
        horizontal[0] = sign * first[1];
        return;
    }
    const double c = m_distanceLeft.GetValue();
    const double d = LastFixation()->GetDistance().GetValue();
    const double e = m_distanceRight.GetValue();
    bool isFirst = false;
    bool isLast = false;
    if (const CBTrain* train = qobject_cast<const CBTrain*>(GetTrain()))
    {
        const int position = train->IndexOfElement(this);
        isFirst = position == 0;
        isLast = position == train->GetElementCount() - 1;
        // The side facing the outside of the train has no coupling and keeps its zeros.
        if ((!leftSide && isLast) || (leftSide && isFirst))
            return;
    }
    // The left distance may be undefined only for the first element and the right one only for the
    // last; a zero span would divide by zero below.
    if ((!IsDefined(c) && !isFirst) || !IsDefined(d) || d == 0.0 || (!IsDefined(e) && !isLast))
        return;
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        double* output = outputs[orientation];
        const double a = first[orientation];
        const double b = last[orientation];
        if (a == b)
        {
            output[0] = sign * a;
            continue;
        }
        // A change at least as large as the span is left at zero.
        if (d <= std::fabs(b - a))
            continue;
        // Example: first 0.1, last 0.3, span 2, left distance 1, right distance 1 give slope 0.1;
        // the left side gets slope -0.1 and offset 0.3 - 0.1 * 3 = 0; the right side slope 0.1 and
        // offset -(0.1 * 3 + 0.1) = -0.4.
        const double g = (b - a) / d;
        if (leftSide)
        {
            output[1] = -g;
            output[0] = b - g * (c + d);
        }
        else
        {
            output[1] = g;
            output[0] = -(g * (d + e) + a);
        }
    }
}

// Types outside MachineTypeFirst to MachineTypeLast get the unknown-type text.
QString CBMachine::GetMachineTypeText(int type)
{
    const int textId = type >= MachineTypeFirst && type <= MachineTypeLast
                           ? MACHINE_TYPE_TEXTS[type]
                           : MessageId::MachineUnknownTypeText;
    return CBTranslator::GetMessageText(textId);
}

// Built once on first call; it runs to MachineTypeLastListed, which may be fewer types than the
// text table covers.
const QList<int>& CBMachine::GetMachineTypeList()
{
    static const QList<int> types = []
    {
        QList<int> list;
        for (int type = MachineTypeFirst; type <= MachineTypeLastListed; ++type)
            list.append(type);
        return list;
    }();
    return types;
}

// Known placements map to consecutive message ids starting at MachinePlacementText.
QString CBMachine::GetFixationPlacementText(int placement)
{
    const bool known = placement >= Placement0 && placement <= Placement2;
    return CBTranslator::GetMessageText(known ? MessageId::MachinePlacementText + placement
                                              : MessageId::MachineUnknownPlacementText);
}

const QList<int>& CBMachine::GetFixationPlacementList()
{
    static const QList<int> placements = {Placement0, Placement1, Placement2};
    return placements;
}

bool CBMachine::IsFixationIndex(int index) const
{
    return index >= 0 && index < GetFixationCount();
}

bool CBMachine::IsFeetStateIndex(int index) const
{
    return index >= 0 && index < GetFeetStateCount();
}

// Both accessors need at least one fixation; callers check the list for emptiness first.
CBFixation* CBMachine::FirstFixation() const
{
    return m_fixations.front().get();
}

CBFixation* CBMachine::LastFixation() const
{
    return m_fixations.back().get();
}

bool CBMachine::HasFlange() const
{
    return CountFixationsOfType(CBFixation::TypeFlange) > 0;
}
