/*
 * Holds two sets of four readings and eight number fields (sags, D1, D2 and the four results) and
 * converts between them in both directions for the double reversed indicator method. Every field
 * is reached through a single-bit flag, which Reading and NumberField resolve for SetValue,
 * GetValue and AreDefined. Calculate normalises the stored readings and derives angles and
 * offsets. CalculateReadings runs those formulas backwards, so calling one after the other gives
 * back the inputs. SetParameters stores sags and distances before either computation runs.
 */
#include "CBDialGaugeDoubleReversed.h"

#include "ClassIds.h"
#include "Undefined.h"

namespace
{
constexpr int FLAG_BITS = 16;
}

CBDialGaugeDoubleReversed::CBDialGaugeDoubleReversed(QObject* parent, const char* name)
    : CBObject(parent, name), m_sagA(UNDEFINED_DOUBLE), m_sagB(UNDEFINED_DOUBLE),
      m_d1(UNDEFINED_DOUBLE), m_d2(UNDEFINED_DOUBLE), m_angleH(UNDEFINED_DOUBLE),
      m_offsetH(UNDEFINED_DOUBLE), m_angleV(UNDEFINED_DOUBLE), m_offsetV(UNDEFINED_DOUBLE)
{
    for (CBValue& reading : m_first)
        reading.SetValueType(CBBaseValue::TypeFineLength);
    for (CBValue& reading : m_second)
        reading.SetValueType(CBBaseValue::TypeFineLength);
}

int CBDialGaugeDoubleReversed::GetClassId()
{
    return ClassId::CBDialGaugeMeasurement;
}

// Self is the object or the const object, so the same switch yields a double* or a const double*.
// Any value that is not exactly one of the eight number flags, a combined mask included, yields
// null.
template <typename Self> auto CBDialGaugeDoubleReversed::NumberField(Self* self, int flag)
{
    switch (flag)
    {
    case SagA:
        return &self->m_sagA;
    case SagB:
        return &self->m_sagB;
    case D1:
        return &self->m_d1;
    case D2:
        return &self->m_d2;
    case OffsetV:
        return &self->m_offsetV;
    case OffsetH:
        return &self->m_offsetH;
    case AngleV:
        return &self->m_angleV;
    case AngleH:
        return &self->m_angleH;
    default:
        return static_cast<decltype(&self->m_sagA)>(nullptr);
    }
}

template <typename Self> auto CBDialGaugeDoubleReversed::Reading(Self* self, int flag)
{
    for (int i = 0; i < POSITIONS; ++i)
    {
        // Bit i of the low byte is first reading i and bit i of the next byte is second reading i;
        // for example, flag 0x20 is m_second[1].
        if (flag == FirstReading0 << i)
            return &self->m_first[i];
        if (flag == SecondReading0 << i)
            return &self->m_second[i];
    }
    return static_cast<decltype(&self->m_first[0])>(nullptr);
}

void CBDialGaugeDoubleReversed::SetValue(int flags, double value)
{
    // Each set bit is handled on its own, so SetValue(FirstReadings, v) writes v to all four first
    // readings and SetValue(Results, v) to all four results.
    for (int bit = 0; bit < FLAG_BITS; ++bit)
    {
        const int flag = 1 << bit;
        if (!(flags & flag))
            continue;
        if (CBValue* reading = Reading(this, flag))
            reading->SetValue(value);
        else if (double* number = NumberField(this, flag))
            *number = value;
    }
}

double CBDialGaugeDoubleReversed::GetValue(int flag) const
{
    // A mask of several bits matches neither lookup and so answers undefined.
    if (const CBValue* reading = Reading(this, flag))
        return reading->GetValue();
    if (const double* number = NumberField(this, flag))
        return *number;
    return UNDEFINED_DOUBLE;
}

bool CBDialGaugeDoubleReversed::AreDefined(int mask) const
{
    for (int bit = 0; bit < FLAG_BITS; ++bit)
    {
        const int flag = 1 << bit;
        if ((mask & flag) && GetValue(flag) == UNDEFINED_DOUBLE)
            return false;
    }
    return true;
}

void CBDialGaugeDoubleReversed::SetParameters(double sagA, double sagB, double d1, double d2)
{
    m_sagA = sagA;
    m_sagB = sagB;
    m_d1 = d1;
    m_d2 = d2;
}

bool CBDialGaugeDoubleReversed::Calculate()
{
    if (!AreDefined(FirstReadings | SecondReadings | D1 | D2))
        return false;
    // The stored readings themselves are rewritten, so afterwards each set starts at 0 and obeys
    // r0 + r2 = r1 + r3.
    if (!IsNormalized(m_first.data()))
        NormalizeValues(m_first.data());
    if (!IsNormalized(m_second.data()))
        NormalizeValues(m_second.data());

    const auto a = [this](int i) { return m_first[i].GetValue(); };
    const auto b = [this](int i) { return m_second[i].GetValue(); };
    // An undefined sag counts as 0. After normalisation a(0) is 0, so va is half of twice the sag
    // minus a(2).
    const double va = (a(0) - a(2) + TwiceSag(m_sagA)) / 2;
    const double vb = (b(0) - b(2) + TwiceSag(m_sagB)) / 2;
    const double ha = (a(1) - a(3)) / 2;
    const double hb = (b(1) - b(3)) / 2;

    // Cleared first, so that a D2 of 0 leaves no results from an earlier call.
    m_angleV = m_angleH = m_offsetV = m_offsetH = UNDEFINED_DOUBLE;
    if (m_d2 == 0.0)
        return true;
    // Worked case: with D1 100, D2 200 and va and vb both -0.1, angleV is 0.2 / 200 = 0.001 and
    // offsetV is -0.1 + 0.2 * 100 / 200 = 0.
    m_angleV = -(va + vb) / m_d2;
    m_angleH = -(ha + hb) / m_d2;
    m_offsetV = vb - (va + vb) * (m_d2 - m_d1) / m_d2;
    m_offsetH = hb - (ha + hb) * (m_d2 - m_d1) / m_d2;
    return true;
}

bool CBDialGaugeDoubleReversed::CalculateReadings()
{
    if (!AreDefined(D1 | D2 | Results))
        return false;
    const double span = m_d2 - m_d1;
    // These invert Calculate. With D1 100, D2 200, angleV 0.001, offsetV 0 and no sag, x1 and x2
    // are both 0.2. The FromTwo readings then give va and vb of -0.1 again, and so the same
    // results.
    const double x1 = TwiceSag(m_sagA) + 2 * (m_offsetV + m_d1 * m_angleV);
    const double y1 = 2 * (m_offsetH + m_d1 * m_angleH);
    const double x2 = TwiceSag(m_sagB) - 2 * (m_offsetV - span * m_angleV);
    const double y2 = -2 * (m_offsetH - span * m_angleH);
    // Readings that already give the results keep the texts they were typed as.
    if (!MatchesTwo(m_first.data(), x1, y1))
        SetFromTwo(m_first.data(), x1, y1);
    if (!MatchesTwo(m_second.data(), x2, y2))
        SetFromTwo(m_second.data(), x2, y2);
    return true;
}

void CBDialGaugeDoubleReversed::SetFirstReadings(const CBValue* values)
{
    // values must hold four entries, which are assigned one by one into the calculator's own
    // array.
    for (int i = 0; i < POSITIONS; ++i)
        m_first[i] = values[i];
}

void CBDialGaugeDoubleReversed::SetSecondReadings(const CBValue* values)
{
    for (int i = 0; i < POSITIONS; ++i)
        m_second[i] = values[i];
}

void CBDialGaugeDoubleReversed::GetFirstReadings(CBValue* values) const
{
    for (int i = 0; i < POSITIONS; ++i)
        values[i] = m_first[i];
}

void CBDialGaugeDoubleReversed::GetSecondReadings(CBValue* values) const
{
    for (int i = 0; i < POSITIONS; ++i)
        values[i] = m_second[i];
}

bool CBDialGaugeDoubleReversed::SetParametersAndCalculate(double sagA, double sagB, double d1,
                                                          double d2)
{
    // The parameters stay stored even when the calculation that follows fails.
    SetParameters(sagA, sagB, d1, d2);
    return Calculate();
}

bool CBDialGaugeDoubleReversed::SetParametersAndCalculateReadings(double sagA, double sagB,
                                                                  double d1, double d2)
{
    SetParameters(sagA, sagB, d1, d2);
    return CalculateReadings();
}
