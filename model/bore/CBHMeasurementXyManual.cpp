/*
 * Keeps six typed values, four radial readings then X and Y, and turns those of the current input
 * mode into the bore centre. Each value is set up as a fine length with its own validator and
 * connected to slotResultFactorChanged. Calculate, Reset and that slot share the m_calculating
 * flag, which stops a calculation from starting another while values are written, and the
 * destructor leaves it set. Reset, SetInputMode and the slot all end in Calculate, which stores
 * the result and signals the change.
 */
#include "CBHMeasurementXyManual.h"

#include "CBArchive.h"
#include "CBHResultXy.h"
#include "CBValidator.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "LimitCheck.h"
#include "Undefined.h"
#include "XyKinds.h"

namespace
{
constexpr int manualKind = 0;
// One more decimal than a fine length shows in mm.
const int valueDecimals = CQVUnit::GetFineLengthDecimals(CQVUnit::UnitMm) + 1;
constexpr auto valueCheck = &CheckLimitKind<CBValidator::LimitFineLength, true, true>;
} // namespace

CBHMeasurementXyManual::CBHMeasurementXyManual(QObject* parent, const char* name)
    : CBHMeasurementXy(parent, name)
{
    Init();
}

CBHMeasurementXyManual::CBHMeasurementXyManual(const CBHMeasurementXy* other, QObject* parent,
                                               const char* name)
    : CBHMeasurementXy(other, parent, name)
{
    Init();
    // Only a manual source brings its inputs and mode; any other keeps the default input mode 1.
    if (const auto* manual = qobject_cast<const CBHMeasurementXyManual*>(other))
        CopyInputs(*manual);
}

// Values going with the measurement must not start a calculation.
CBHMeasurementXyManual::~CBHMeasurementXyManual()
{
    m_calculating = true;
}

void CBHMeasurementXyManual::Init()
{
    for (CBValue& input : m_inputs)
    {
        input.SetValueType(CBBaseValue::TypeFineLength);
        input.SetDecimals(valueDecimals);
        input.SetValidator(valueCheck, this);
        connect(&input, qOverload<double>(&CBValue::signalValueChanged), this,
                &CBHMeasurementXyManual::slotResultFactorChanged);
    }
}

void CBHMeasurementXyManual::CopyInputs(const CBHMeasurementXyManual& other)
{
    for (int i = 0; i < INPUT_COUNT; ++i)
        m_inputs[i] = other.m_inputs[i];
    m_inputMode = other.m_inputMode;
}

int CBHMeasurementXyManual::GetClassId()
{
    return ClassId::CBHMeasurementXyManual;
}

bool CBHMeasurementXyManual::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHMeasurementXyManual) || !CBHMeasurementXy::Serialize(ar))
        return false;
    // Reading and writing keep the same order, mode first and then the six inputs in array order;
    // a change must go to both branches.
    if (ar.IsReading())
        ar >> m_inputMode;
    else
        ar << m_inputMode;
    for (CBValue& input : m_inputs)
    {
        if (!input.Serialize(ar))
            return false;
    }
    EndObject(ar, ClassId::CBHMeasurementXyManual);
    return ar.IsOk();
}

int CBHMeasurementXyManual::GetKind()
{
    return manualKind;
}

int CBHMeasurementXyManual::GetMeasurementMode()
{
    return 0;
}

void CBHMeasurementXyManual::Reset()
{
    // The flag stops each input's reset from calculating on its own, and one Calculate follows.
    // The other mode's inputs keep their values.
    m_calculating = true;
    const auto [first, end] = ModeInputs();
    for (int i = first; i < end; ++i)
        m_inputs[i].SetUndefined();
    m_calculating = false;
    Calculate();
}

int CBHMeasurementXyManual::GetQualityLevel(int)
{
    return IsComplete() ? 1 : 0;
}

void CBHMeasurementXyManual::Calculate()
{
    if (m_calculating)
        return;
    m_calculating = true;
    if (m_inputMode == InputRadialReadings)
        CalculateFromReadings();
    else
        XyKinds::StoreResult(m_result, m_inputs[VALUE_X].GetValue(), m_inputs[VALUE_Y].GetValue(),
                             0.0);
    m_calculating = false;
    emit signalModified();
}

void CBHMeasurementXyManual::CalculateFromReadings()
{
    // With two or more readings missing, X, Y and the deviation are all stored undefined and no
    // estimate is written.
    if (MissingReadingCount() > 1)
    {
        XyKinds::StoreResult(m_result, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE);
        return;
    }
    // The index wraps, so r(4) to r(6) are the readings at 0, 90 and 180 degrees.
    const auto r = [this](int i) { return m_inputs[i % READING_COUNT].GetValue(); };
    // This runs with m_calculating set, so writing the estimate starts no new calculation; the
    // estimate stays in the input, and afterwards that reading counts as defined.
    for (int i = 0; i < READING_COUNT; ++i)
    {
        // Opposite readings have equal sums: a missing one is the sum of its
        // neighbours less its opposite.
        if (!m_inputs[i].IsDefined())
            m_inputs[i].SetValue(r(i + 1) + r(i + 3) - r(i + 2));
    }
    // Example: r0 = 0.10, r90 = 0.30, r180 = 0.50 and r270 missing give r270 = 0.10 + 0.50 - 0.30
    // = 0.30, then X = (0.30 - 0.30) / 2 = 0 and Y = (0.50 - 0.10) / 2 = 0.20.
    XyKinds::StoreResult(m_result, (r(3) - r(1)) / 2.0, (r(2) - r(0)) / 2.0, 0.0);
}

int CBHMeasurementXyManual::MissingReadingCount() const
{
    int missing = 0;
    for (int i = 0; i < READING_COUNT; ++i)
        missing += m_inputs[i].IsDefined() ? 0 : 1;
    return missing;
}

std::pair<int, int> CBHMeasurementXyManual::ModeInputs() const
{
    if (m_inputMode == InputRadialReadings)
        return {0, READING_COUNT};
    return {VALUE_X, INPUT_COUNT};
}

void CBHMeasurementXyManual::Assign(const CBHMeasurementXyManual& other)
{
    CopyInputs(other);
    CBHMeasurementXy::Assign(other);
}

CBValue& CBHMeasurementXyManual::GetRadialReading(int index)
{
    return m_inputs[ReadingSlot(index)];
}

const CBValue& CBHMeasurementXyManual::GetRadialReading(int index) const
{
    return m_inputs[ReadingSlot(index)];
}

CBValue& CBHMeasurementXyManual::GetValue(int index)
{
    return m_inputs[ValueSlot(index)];
}

const CBValue& CBHMeasurementXyManual::GetValue(int index) const
{
    return m_inputs[ValueSlot(index)];
}

int CBHMeasurementXyManual::GetInputMode() const
{
    return m_inputMode;
}

void CBHMeasurementXyManual::SetInputMode(int mode)
{
    // Returns early when ChangeField reports the mode unchanged; otherwise it recalculates, which
    // signals, and then signals once more.
    if (!ChangeField(m_inputMode, mode))
        return;
    Calculate();
    emit signalModified();
}

bool CBHMeasurementXyManual::IsComplete() const
{
    if (m_inputMode == InputDirectValues)
        return m_inputs[VALUE_X].IsDefined() && m_inputs[VALUE_Y].IsDefined();
    return MissingReadingCount() <= 1;
}

void CBHMeasurementXyManual::slotResultFactorChanged(double)
{
    // Ignored while m_calculating is set, the destructor's run included.
    if (m_calculating)
        return;
    Calculate();
    emit signalModified();
}
