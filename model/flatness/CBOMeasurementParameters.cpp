/*
 * Holds how a flatness job's points are measured and keeps method and pattern within what the grid
 * type allows, using a table of method ranges and pattern bands per type. Most setters signal only
 * on change, and the extend's signals are forwarded as this object's. Reading clamps the method,
 * then runs the rules for the current grid type.
 */
#include "CBOMeasurementParameters.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "FlatnessTextIds.h"
#include "GridType.h"
#include "Refusal.h"

#include <QSignalBlocker>

namespace
{
// The measurements per point when no settings model answers.
constexpr int defaultMaxMeasurementsPerPoint = 20;
// The methods of any grid type.
constexpr int lastMethod = 13;

// A length of 0 as the model sets one: empty text, mm.
void AssignZeroLength(CBValue& value)
{
    CBValue zero;
    zero.SetValue(0.0);
    value = zero;
}

bool IsIn(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The patterns a band of methods allows, and the one a pattern outside them
// becomes.
struct SPatternBand
{
    int firstMethod;
    int lastMethod;
    int pattern1;
    int pattern2;
    // The pattern stored when the held one is neither pattern1 nor pattern2.
    int fallback;
};

// The methods a grid type allows, and the patterns by method: the first band
// that holds the method applies. A method outside the type's range takes the
// type's default method and pattern.
struct SGridRule
{
    int gridType;
    int firstMethod;
    int lastMethod;
    SPatternBand bands[2];
};

// Example: rectangular method 3 lies in the first band (2..5), so pattern 4 becomes 0; method 6
// lies only in the second (0..7), so pattern 0 becomes 2.
constexpr SGridRule gridRules[] = {
    {GridType::Rectangular, 0, 7, {{2, 5, 0, 1, 0}, {0, 7, 2, 3, 2}}},
    {GridType::Circular, 8, lastMethod, {{8, 9, 10, 11, 11}, {10, 13, 8, 9, 8}}},
    {GridType::SingleLine, 0, 1, {{0, 1, 14, 14, 14}, {0, 1, 14, 14, 14}}},
};
} // namespace

CBOMeasurementParameters::CBOMeasurementParameters(QObject* parent, const char* name)
    : CBObject(parent, name)
{
    // Signals of the extend are passed on as this object's own, so a change the extend signals
    // reaches this object's observers.
    connect(&m_extend, &CBObject::signalModified, this, &CBObject::signalModified);
    // A new object is not a changed one.
    const QSignalBlocker quiet(this);
    // Grid type 0 matches no rule, so here the method and pattern keep their initial 0 and 2.
    Reset();
}

int CBOMeasurementParameters::GetClassId()
{
    return ClassId::CBOMeasurementParameters;
}

bool CBOMeasurementParameters::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        int reserved = 0;
        ar >> reserved >> m_option1 >> m_method >> m_pattern >> m_option2 >> m_measurementsPerPoint;
        // Clamped before the rules: a circular grid reading method 20 gets 0, then the rules make
        // it method 8, pattern 11.
        if (!IsIn(m_method, 0, lastMethod))
            m_method = 0;
        // The extend is read in full; reading leaves the omitted flag as it is.
        if (!m_extend.Serialize(ar))
            return false;
        // Option 3 is not in the stream, so it keeps its value.
        ar >> m_extendFlag >> m_extendValue >> m_option4;
        ValidateMethodAndPattern();
    }
    else
    {
        const int reserved = 0;
        ar << reserved << m_option1 << m_method << m_pattern << m_option2 << m_measurementsPerPoint;
        // The same fields are written whether or not the extend is omitted, so reading needs no
        // flag.
        WriteExtendPart(ar);
    }
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBOMeasurementParameters::WriteExtendPart(CBArchive& ar)
{
    CBOExtend emptyExtend;
    CBValue zeroLength;
    AssignZeroLength(zeroLength);
    const bool omitted = m_extendOmitted;
    (omitted ? emptyExtend : m_extend).Serialize(ar);
    ar << (omitted ? false : m_extendFlag) << (omitted ? zeroLength : m_extendValue)
       << (omitted ? false : m_option4);
}

CBOMeasurementParameters& CBOMeasurementParameters::operator=(const CBOMeasurementParameters& other)
{
    m_option1 = other.m_option1;
    m_method = other.m_method;
    m_pattern = other.m_pattern;
    m_measurementsPerPoint = other.m_measurementsPerPoint;
    m_option2 = other.m_option2;
    m_option3 = other.m_option3;
    m_extendValue = other.m_extendValue;
    m_extendFlag = other.m_extendFlag;
    {
        // The extend's forwarded signal is held back during the copy; the single signal below
        // covers it.
        const QSignalBlocker quiet(m_extend);
        m_extend = other.m_extend;
    }
    m_option4 = other.m_option4;
    // No rule runs, so the copied method and pattern stand whatever this object's grid type.
    emit signalModified();
    return *this;
}

void CBOMeasurementParameters::Reset()
{
    m_option1 = false;
    ValidateMethodAndPattern();
    m_option2 = 128;
    m_measurementsPerPoint = 1;
    m_option3 = false;
    AssignZeroLength(m_extendValue);
    m_extendFlag = false;
    m_extend = CBOExtend();
    m_option4 = false;
}

template <typename T> void CBOMeasurementParameters::Store(T& field, const T& value)
{
    if (ChangeField(field, value))
        emit signalModified();
}

bool CBOMeasurementParameters::GetOption1() const
{
    return m_option1;
}

void CBOMeasurementParameters::SetOption1(bool option)
{
    Store(m_option1, option);
}

int CBOMeasurementParameters::GetMeasurementMethod() const
{
    return m_method;
}

void CBOMeasurementParameters::SetMeasurementMethod(int method)
{
    Store(m_method, method);
}

int CBOMeasurementParameters::GetMeasurementPattern() const
{
    return m_pattern;
}

void CBOMeasurementParameters::SetMeasurementPattern(int pattern)
{
    Store(m_pattern, pattern);
}

int CBOMeasurementParameters::GetMeasurementsPerPoint() const
{
    return m_measurementsPerPoint;
}

bool CBOMeasurementParameters::SetMeasurementsPerPoint(int n)
{
    // Checked before the limits, so a held value above a lowered maximum still answers true: with
    // 25 held and a maximum of 20, setting 25 succeeds.
    if (n == m_measurementsPerPoint)
        return true;
    const int most = GetMaxMeasurementsPerPoint();
    // The limit is tested before positivity, so only too-large values record a refusal; 0 or below
    // fails silently.
    if (n > most)
    {
        RaiseRefusal(*this, "SetMeasurementsPerPoint()", FlatnessTextId::MeasurementsPerPointLimit,
                     most);
        return false;
    }
    if (n <= 0)
        return false;
    Store(m_measurementsPerPoint, n);
    return true;
}

int CBOMeasurementParameters::GetMaxMeasurementsPerPoint()
{
    int most = 0;
    // A setting that answers is taken as it stands, even 0 or below; then every new positive n is
    // refused.
    if (CBBusinessSettings::GetInstance()->QueryInt(
            CBOBusinessSettingsModel::FlatnessKeyMeasurementsPerPoint, most))
        return most;
    return defaultMaxMeasurementsPerPoint;
}

int CBOMeasurementParameters::GetOption2() const
{
    return m_option2;
}

void CBOMeasurementParameters::SetOption2(int option)
{
    Store(m_option2, option);
}

bool CBOMeasurementParameters::GetOption3() const
{
    return m_option3;
}

void CBOMeasurementParameters::SetOption3(bool option)
{
    Store(m_option3, option);
}

const CBValue& CBOMeasurementParameters::GetExtendValue() const
{
    return m_extendValue;
}

void CBOMeasurementParameters::SetExtendValue(const CBValue& value)
{
    // The values' inequality, which also counts the decimals, not the
    // negated equality.
    if (!(m_extendValue != value))
        return;
    m_extendValue = value;
    emit signalModified();
}

bool CBOMeasurementParameters::GetExtendFlag() const
{
    return m_extendFlag;
}

void CBOMeasurementParameters::SetExtendFlag(bool flag)
{
    Store(m_extendFlag, flag);
}

CBOExtend& CBOMeasurementParameters::GetExtend()
{
    return m_extend;
}

const CBOExtend& CBOMeasurementParameters::GetExtend() const
{
    return m_extend;
}

void CBOMeasurementParameters::SetExtend(const CBOExtend& extend)
{
    // Assigned without Store; any signal comes from the extend's own assignment through the
    // forwarded connection.
    m_extend = extend;
}

bool CBOMeasurementParameters::GetOption4() const
{
    return m_option4;
}

void CBOMeasurementParameters::SetOption4(bool option)
{
    Store(m_option4, option);
}

int CBOMeasurementParameters::GetGridType() const
{
    return m_gridType;
}

void CBOMeasurementParameters::SetGridType(int type)
{
    // The rules run only for a new type, and no signal follows even when they change the method or
    // pattern.
    if (ChangeField(m_gridType, type))
        ValidateMethodAndPattern();
}

void CBOMeasurementParameters::ValidateMethodAndPattern()
{
    // A grid type matching no rule, such as the initial 0, leaves both values as they are.
    for (const SGridRule& rule : gridRules)
    {
        if (rule.gridType != m_gridType)
            continue;
        // Example: a circular grid holding method 3 (outside 8..13) takes method 8 and pattern 11.
        if (!IsIn(m_method, rule.firstMethod, rule.lastMethod))
        {
            m_method = GetDefaultMethod(m_gridType);
            m_pattern = GetDefaultPattern(m_gridType);
            return;
        }
        // The first band holding the method decides, and the loop ends there.
        for (const SPatternBand& band : rule.bands)
        {
            if (!IsIn(m_method, band.firstMethod, band.lastMethod))
                continue;
            if (m_pattern != band.pattern1 && m_pattern != band.pattern2)
                m_pattern = band.fallback;
            return;
        }
    }
}

int CBOMeasurementParameters::GetDefaultMethod(int type)
{
    return type == GridType::Circular ? 8 : 0;
}

int CBOMeasurementParameters::GetDefaultPattern(int type)
{
    switch (type)
    {
    case GridType::Circular:
        return 11;
    case GridType::SingleLine:
        return 14;
    default:
        return 2;
    }
}

bool CBOMeasurementParameters::IsExtendOmitted() const
{
    return m_extendOmitted;
}

void CBOMeasurementParameters::SetExtendOmitted(bool omitted)
{
    m_extendOmitted = omitted;
}
