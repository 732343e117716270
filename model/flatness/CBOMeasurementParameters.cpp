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

// The pattern unless it is one of the two allowed, else the fallback.
int AllowedPattern(int pattern, int allowed1, int allowed2, int fallback)
{
    return pattern == allowed1 || pattern == allowed2 ? pattern : fallback;
}
} // namespace

CBOMeasurementParameters::CBOMeasurementParameters(QObject* parent, const char* name)
    : CBObject(parent, name)
{
    connect(&m_extend, &CBObject::signalModified, this, &CBObject::signalModified);
    // A new object is not a changed one.
    const QSignalBlocker quiet(this);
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
        if (!IsIn(m_method, 0, lastMethod))
            m_method = 0;
        if (!m_extend.Serialize(ar))
            return false;
        ar >> m_extendFlag >> m_extendValue >> m_option4;
        ValidateMethodAndPattern();
    }
    else
    {
        const int reserved = 0;
        ar << reserved << m_option1 << m_method << m_pattern << m_option2 << m_measurementsPerPoint;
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
        const QSignalBlocker quiet(m_extend);
        m_extend = other.m_extend;
    }
    m_option4 = other.m_option4;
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
    if (n == m_measurementsPerPoint)
        return true;
    const int most = GetMaxMeasurementsPerPoint();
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
    if (ChangeField(m_gridType, type))
        ValidateMethodAndPattern();
}

void CBOMeasurementParameters::ValidateMethodAndPattern()
{
    switch (m_gridType)
    {
    case GridType::SingleLine:
        if (!IsIn(m_method, 0, 1))
            m_method = 0;
        m_pattern = GetDefaultPattern(GridType::SingleLine);
        break;
    case GridType::Rectangular:
        if (!IsIn(m_method, 0, 7))
        {
            m_method = GetDefaultMethod(GridType::Rectangular);
            m_pattern = GetDefaultPattern(GridType::Rectangular);
        }
        else if (IsIn(m_method, 2, 5))
            m_pattern = AllowedPattern(m_pattern, 0, 1, 0);
        else
            m_pattern = AllowedPattern(m_pattern, 2, 3, 2);
        break;
    case GridType::Circular:
        if (!IsIn(m_method, 8, lastMethod))
        {
            m_method = GetDefaultMethod(GridType::Circular);
            m_pattern = GetDefaultPattern(GridType::Circular);
        }
        else if (IsIn(m_method, 8, 9))
            m_pattern = AllowedPattern(m_pattern, 10, 11, 11);
        else
            m_pattern = AllowedPattern(m_pattern, 8, 9, 8);
        break;
    default:
        break;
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
