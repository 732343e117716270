/*
 * Keeps the feet measurements of one machine: a list of owned CBSFFoot objects, a positive
 * fine-length tolerance, a distance between feet checked against the machine's last fixation, an
 * enabled flag and a time stamp. The tolerance and feet distance forward their own modification
 * signals, and the setters emit signalModified only when a value really changes. Feet are created
 * by a layout, by reading an archive or by copying another state, and each is parented to this
 * state. The query methods rank, count and average the feet's measured values and treat undefined
 * values as absent.
 */
#include "CBSFFeetState.h"

#include "CBArchive.h"
#include "CBClock.h"
#include "CBFixation.h"
#include "CBMachine.h"
#include "CBSFFoot.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "LimitCheck.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <algorithm>
#include <limits>
#include <new>

namespace
{
// The fixations of a machine whose state gets the four-feet layout.
constexpr int TWO_FIXATIONS = 2;
// Message id of a foot that cannot be copied: the error has no text of its own.
constexpr int NO_MESSAGE = 0;

bool IsDefined(double x)
{
    return x != UNDEFINED_DOUBLE;
}
} // namespace

// A state made this way is disabled and has no machine and no feet.
CBSFFeetState::CBSFFeetState(QObject* parent, const char* name) : CBObject(parent, name)
{
    Init();
}

// Only a machine with exactly two fixations gets the four-foot layout; with more, the feet
// distance is still taken from the last fixation, but no feet are made.
CBSFFeetState::CBSFFeetState(CBMachine* machine, QObject* parent, const char* name)
    : CBObject(parent, name)
{
    Init();
    m_enabled = true;
    SetMachine(machine);
    const int fixations = machine ? machine->GetFixationCount() : 0;
    if (fixations >= TWO_FIXATIONS)
        m_feetDistance = machine->GetFixation(fixations - 1)->GetDistance();
    SetTimeNow();
    if (fixations == TWO_FIXATIONS)
        SetFootLayout(TWO_FIXATIONS);
}

// A null source gives a default state; the copy has no parent and, because operator= does not copy
// it, no machine.
CBSFFeetState::CBSFFeetState(const CBSFFeetState* other) : CBObject(nullptr, nullptr)
{
    Init();
    if (other)
        operator=(*other);
}

// A destroyed QObject child leaves its parent's child list, so feet destroyed here are not deleted
// again by the QObject base.
CBSFFeetState::~CBSFFeetState()
{
    m_feet.clear();
}

// Both value validators and both signal connections are set up here, so every constructor calls
// Init before touching the values.
void CBSFFeetState::Init()
{
    m_tolerance.SetValueType(CBBaseValue::TypeFineLength);
    m_tolerance.SetValidator(&CheckLimitKind<CBValidator::LimitPositiveFineLength, true, true>,
                             nullptr);
    m_feetDistance.SetValueType(CBBaseValue::TypeLength);
    m_feetDistance.SetValidator(&CBSFFeetState::CheckFeetDistance, this);
    connect(&m_tolerance, &CBValue::signalModified, this, &CBObject::signalModified);
    connect(&m_feetDistance, &CBValue::signalModified, this, &CBObject::signalModified);
}

// context must be the CBSFFeetState that owns the value. With fewer than two fixations every value
// is rejected; otherwise the value must pass the 1 mm lower length limit and the machine's own
// check against its last fixation.
bool CBSFFeetState::CheckFeetDistance(const double* value, void* context, QString* message)
{
    const CBMachine* machine = static_cast<CBSFFeetState*>(context)->m_machine;
    const int fixations = machine ? machine->GetFixationCount() : 0;
    if (fixations < TWO_FIXATIONS)
    {
        if (message)
            *message = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    return CheckLimitKind<CBValidator::LimitLengthFrom1Mm, true, true>(value, nullptr, message) &&
           machine->CheckFixationDistance(value, machine->GetFixation(fixations - 1), message);
}

int CBSFFeetState::GetClassId()
{
    return ClassId::CBSFFeetState;
}

// With deep set, every foot receives the same bits after the state itself.
void CBSFFeetState::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    for (auto& foot : m_feet)
        foot->SetModified(bits, deep);
}

void CBSFFeetState::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (auto& foot : m_feet)
        foot->ClearModified(deep);
}

void CBSFFeetState::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (!deep)
        return;
    for (auto& foot : m_feet)
        foot->ClearError(deep);
}

// The state's own error wins. Otherwise the first foot in list order with a non-zero error
// answers, and the feet after it are not asked, so with clear set their errors stay.
int CBSFFeetState::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    for (auto& foot : m_feet)
    {
        if (const int error = foot->GetLastError(clear))
            return error;
    }
    return 0;
}

// Tolerance, feet and time are written and read in this order; the feet distance, the enabled flag
// and the machine link are not archived.
bool CBSFFeetState::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBSFFeetState))
        return false;
    if (ar.IsReading())
        ar >> m_tolerance;
    else
        ar << m_tolerance;
    SerializeFeet(ar);
    if (ar.IsReading())
        ar >> m_time;
    else
        ar << m_time;
    EndObject(ar, ClassId::CBSFFeetState);
    return ar.IsOk();
}

bool CBSFFeetState::SerializeFeet(CBArchive& ar)
{
    if (ar.IsWriting())
    {
        ar << GetFootCount();
        for (auto& foot : m_feet)
            foot->Serialize(ar);
        return ar.IsOk();
    }
    // Reading replaces the feet: the list is emptied before the count is read and checked.
    m_feet.clear();
    int count = 0;
    ar >> count;
    if (!ar.CheckCount(count, CBArchive::FRAME_HEAD_BYTES, "CBSFFeetState::SerializeFeet"))
        return false;
    // Feet already read stay in the list if the archive fails part way.
    for (int i = 0; i < count && ar.IsOk(); ++i)
    {
        CBSFFoot* foot = AppendFoot();
        if (!foot)
            return false;
        foot->Serialize(ar);
    }
    return ar.IsOk();
}

// Answers null on allocation failure; the new foot is parented to this state.
CBSFFoot* CBSFFeetState::AppendFoot()
{
    try
    {
        m_feet.push_back(std::make_unique<CBSFFoot>(this, nullptr));
        return m_feet.back().get();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// The machine link is kept, not copied. If copying the feet fails, the state ends with no feet,
// but the other values are still copied.
CBSFFeetState& CBSFFeetState::operator=(const CBSFFeetState& other)
{
    if (&other == this)
        return *this;
    m_tolerance = other.m_tolerance;
    m_feetDistance = other.m_feetDistance;
    m_enabled = other.m_enabled;
    CopyListOfFeetStates(&other);
    m_time = other.m_time;
    return *this;
}

// Each copy is reparented, reports child changes to slotChildModified and points back to this
// state. A null source leaves an empty list and answers true.
bool CBSFFeetState::CopyListOfFeetStates(const CBSFFeetState* other)
{
    m_feet.clear();
    if (!other)
        return true;
    for (const auto& source : other->m_feet)
    {
        try
        {
            auto copy = std::make_unique<CBSFFoot>(source.get());
            copy->setParent(this);
            connect(copy.get(), &CBObject::signalChildModified, this,
                    &CBSFFeetState::slotChildModified);
            copy->SetFeetState(this);
            m_feet.push_back(std::move(copy));
        }
        catch (const std::bad_alloc&)
        {
            RaiseError(ErrorCode::Creation, NO_MESSAGE, QStringLiteral("CopyListOfFeetStates"),
                       QString(QLatin1String("")));
            m_feet.clear();
            return false;
        }
    }
    return true;
}

CBSFFoot* CBSFFeetState::GetFootAt(int index) const
{
    if (index < 0 || index >= GetFootCount())
        return nullptr;
    return m_feet[static_cast<std::size_t>(index)].get();
}

// When two feet share a side and fixation index, only the first in the list is found.
CBSFFoot* CBSFFeetState::GetFoot(int side, int fixationIndex) const
{
    const auto at = std::find_if(m_feet.begin(), m_feet.end(),
                                 [=](const auto& foot) {
                                     return foot->GetSide() == side &&
                                            foot->GetFixationIndex() == fixationIndex;
                                 });
    return at == m_feet.end() ? nullptr : at->get();
}

// Rank 0 is the highest measured value, and undefined values rank last. Ties go to the later foot:
// values 3, undefined, 3, 5 in list order rank as 5, the 3 at index 2, the 3 at index 0, then
// undefined.
CBSFFoot* CBSFFeetState::GetFootByRank(int n) const
{
    if (n < 0 || n >= GetFootCount())
        return nullptr;
    std::vector<CBSFFoot*> ranked;
    for (auto it = m_feet.rbegin(); it != m_feet.rend(); ++it)
        ranked.push_back(it->get());
    // Walking the list backwards and sorting stably puts the later of two
    // equal feet first.
    const auto key = [](const CBSFFoot* foot)
    {
        const double value = foot->GetMeasuredValue();
        return IsDefined(value) ? value : -std::numeric_limits<double>::infinity();
    };
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&key](const CBSFFoot* a, const CBSFFoot* b) { return key(a) > key(b); });
    return ranked[static_cast<std::size_t>(n)];
}

bool CBSFFeetState::IsAvailable() const
{
    return true;
}

// The two feet are chosen by measured value, but it is their feeler gauge averages that are
// averaged: 0.2 and 0.4 give 0.3. Fewer than two feet, or either average undefined, answers
// UNDEFINED_DOUBLE.
double CBSFFeetState::GetMeanOfLargest() const
{
    if (GetFootCount() < 2)
        return UNDEFINED_DOUBLE;
    const CBSFFoot* highest = GetFootByRank(0);
    const CBSFFoot* second = GetFootByRank(1);
    const double a = highest->GetFeelerGaugeAverage();
    const double b = second->GetFeelerGaugeAverage();
    if (!IsDefined(a) || !IsDefined(b))
        return UNDEFINED_DOUBLE;
    return (a + b) / 2.0;
}

// A maximum below zero counts as none: values -0.1 and -0.3 answer UNDEFINED_DOUBLE.
double CBSFFeetState::GetMaxMeasuredValue() const
{
    double most = UNDEFINED_DOUBLE;
    for (const auto& foot : m_feet)
    {
        const double value = foot->GetMeasuredValue();
        if (IsDefined(value) && (!IsDefined(most) || value > most))
            most = value;
    }
    return IsDefined(most) && most >= 0.0 ? most : UNDEFINED_DOUBLE;
}

// A state without feet counts as complete.
bool CBSFFeetState::IsComplete() const
{
    return std::all_of(m_feet.begin(), m_feet.end(),
                       [](const auto& foot) { return foot->IsValid(); });
}

// Only feet with HasMeasuredValue count; if none do, the answer is UNDEFINED_DOUBLE rather than a
// division by zero.
double CBSFFeetState::GetAverageMeasuredValue() const
{
    double sum = 0.0;
    int count = 0;
    for (const auto& foot : m_feet)
    {
        if (!foot->HasMeasuredValue())
            continue;
        sum += foot->GetMeasuredValue();
        ++count;
    }
    return count > 0 ? sum / count : UNDEFINED_DOUBLE;
}

// Compares with the stored value first, so an unchanged tolerance emits nothing.
void CBSFFeetState::SetTolerance(double mm)
{
    if (mm == m_tolerance.GetValue())
        return;
    m_tolerance.SetValue(mm);
    emit signalModified();
}

void CBSFFeetState::SetTolerance(double value, const QString& text)
{
    if (m_tolerance.IsSame(value, text))
        return;
    m_tolerance.SetDisplayValue(value, text);
    emit signalModified();
}

// A non-machine object casts to null and so unlinks the current machine. The destroyed connection
// clears m_machine when the machine goes away.
void CBSFFeetState::SetMachine(QObject* machine)
{
    auto* linked = qobject_cast<CBMachine*>(machine);
    if (linked == m_machine)
        return;
    if (m_machine)
        disconnect(m_machine, &QObject::destroyed, this, &CBSFFeetState::slotDestroyMachine);
    m_machine = linked;
    if (linked)
        connect(linked, &QObject::destroyed, this, &CBSFFeetState::slotDestroyMachine);
    emit signalModified();
}

bool CBSFFeetState::HasFeelerGaugeValues() const
{
    return std::any_of(m_feet.begin(), m_feet.end(),
                       [](const auto& foot) { return foot->TestFlag(CBSFFoot::FlagFeelerGauges); });
}

void CBSFFeetState::SetTimeNow()
{
    m_time = CBClock::Now();
}

const QDateTime& CBSFFeetState::GetTime() const
{
    return CBClock::MakeLocal(m_time);
}

void CBSFFeetState::SetTime(const QDateTime& time)
{
    if (time == m_time)
        return;
    m_time = time;
    emit signalModified();
}

// Keeps the feet and their positions and clears each one; DeleteAllFeet removes them instead.
void CBSFFeetState::ClearFeet()
{
    for (auto& foot : m_feet)
        foot->Clear();
}

int CBSFFeetState::GetFootCount() const
{
    return static_cast<int>(m_feet.size());
}

// Answers false when no foot sits at that side and fixation index.
bool CBSFFeetState::SetMeasuredValue(int side, int fixationIndex, double mm)
{
    CBSFFoot* foot = GetFoot(side, fixationIndex);
    if (!foot)
        return false;
    foot->SetMeasuredValue(mm);
    return true;
}

CBValue& CBSFFeetState::GetTolerance()
{
    return m_tolerance;
}

double CBSFFeetState::GetToleranceValue() const
{
    return m_tolerance.GetValue();
}

CBValue& CBSFFeetState::GetFeetDistance()
{
    return m_feetDistance;
}

void CBSFFeetState::SetFeetDistance(const CBValue& distance)
{
    // Written with != alone, this returns when the two distances compare equal.
    if (!(m_feetDistance != distance))
        return;
    m_feetDistance = distance;
    emit signalModified();
}

void CBSFFeetState::SetFeetDistance(double value, const QString& text)
{
    if (m_feetDistance.IsSame(value, text))
        return;
    m_feetDistance.SetDisplayValue(value, text);
    emit signalModified();
}

CBMachine* CBSFFeetState::GetMachine() const
{
    return m_machine;
}

bool CBSFFeetState::GetEnabled() const
{
    return m_enabled;
}

void CBSFFeetState::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit signalModified();
}

// Two feet per fixation, clamped to the range 0 to MAX_LAYOUT_FEET. Surplus feet are dropped from
// the end, and an allocation failure leaves fewer feet.
void CBSFFeetState::SetFootLayout(int fixations)
{
    const int count = std::clamp(2 * fixations, 0, MAX_LAYOUT_FEET);
    if (GetFootCount() > count)
        m_feet.resize(static_cast<std::size_t>(count));
    while (GetFootCount() < count)
    {
        if (!AppendFoot())
            break;
    }
    // Every foot is repositioned with side j % 2 and fixation j / 2, so feet 0 to 3 become (0, 0),
    // (1, 0), (0, 1) and (1, 1).
    for (int j = 0; j < GetFootCount(); ++j)
        m_feet[static_cast<std::size_t>(j)]->SetPosition(j % 2, j / 2);
    SetTimeNow();
}

template <typename Predicate> int CBSFFeetState::CountFeet(Predicate predicate) const
{
    return static_cast<int>(std::count_if(
        m_feet.begin(), m_feet.end(), [&predicate](const auto& foot) { return predicate(*foot); }));
}

int CBSFFeetState::CountFeetWithValues() const
{
    return CountFeet([](const CBSFFoot& foot) { return foot.HasMeasuredValue(); });
}

// Both bounds are inclusive: with low 0 and high 0.05, a value of 0.05 counts.
int CBSFFeetState::CountFeetInRange(double low, double high) const
{
    return CountFeet(
        [low, high](const CBSFFoot& foot)
        {
            return foot.HasMeasuredValue() && low <= foot.GetMeasuredValue() &&
                   foot.GetMeasuredValue() <= high;
        });
}

// Only feet with exactly FEELER_GAUGES values count.
int CBSFFeetState::CountFeetWithAllFeelerGauges() const
{
    return CountFeet([](const CBSFFoot& foot)
                     { return foot.CountFeelerGaugeValues() == CBSFFoot::FEELER_GAUGES; });
}

// True for a state without feet, since 0 equals 0.
bool CBSFFeetState::AllFeetHaveValues() const
{
    return CountFeetWithValues() == GetFootCount();
}

void CBSFFeetState::SetFlagOnAllFeet(int mask, bool on)
{
    for (auto& foot : m_feet)
        foot->SetFlag(mask, on);
}

void CBSFFeetState::DeleteAllFeet()
{
    m_feet.clear();
    emit signalModified();
}

// Ignores a destroyed object that is no longer the linked machine; clearing the link emits no
// signal.
void CBSFFeetState::slotDestroyMachine(QObject* machine)
{
    if (machine != m_machine)
        return;
    m_machine = nullptr;
}
