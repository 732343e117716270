/*
 * Holds a float factor and an ordered list of name and float pairs. Serialize writes them widened
 * to doubles and narrows them again on reading, replacing whatever list was held. Only SetFactor
 * and assignment signal.
 */
#include "CBOGeneralParameters.h"

#include "CBArchive.h"
#include "ChangeField.h"
#include "ClassIds.h"

namespace
{
// The least a stored named value takes: an empty name's count and a double.
constexpr qint64 namedValueBytes = 4 + 8;
} // namespace

CBOGeneralParameters::CBOGeneralParameters(QObject* parent, const char* name)
    : CBObject(parent, name)
{
}

int CBOGeneralParameters::GetClassId()
{
    return ClassId::CBOGeneralParameters;
}

bool CBOGeneralParameters::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
    {
        m_namedValues.clear();
        double factor = 0.0;
        ar >> factor;
        // Checked after narrowing: a tiny positive double is a float 0.
        const float narrowed = float(factor);
        // A stored 1e-50 narrows to 0.0f and a NaN fails the comparison; both become 1.0.
        m_factor = narrowed > 0.0f ? narrowed : 1.0f;
        int count = 0;
        ar >> count;
        // Each named value is taken at its least stored size, namedValueBytes, when the count is
        // checked.
        if (ar.CheckCount(count, namedValueBytes, "CBOGeneralParameters::Serialize()"))
        {
            for (int i = 0; i < count && ar.IsOk(); ++i)
            {
                QString name;
                double value = 0.0;
                ar >> name >> value;
                // Only a fully read pair is kept, and its value is narrowed to float.
                if (ar.IsOk())
                    m_namedValues.append({name, float(value)});
            }
        }
    }
    else
    {
        ar << double(m_factor) << int(m_namedValues.size());
        for (const NamedValue& named : std::as_const(m_namedValues))
            ar << named.first << double(named.second);
    }
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

float CBOGeneralParameters::GetFactor() const
{
    return m_factor;
}

void CBOGeneralParameters::SetFactor(float factor)
{
    // The signal comes only when ChangeField reports a changed value.
    if (ChangeField(m_factor, factor))
        emit signalModified();
}

void CBOGeneralParameters::AddNamedValue(const QString& name, float value)
{
    m_namedValues.append({name, value});
}

const QList<CBOGeneralParameters::NamedValue>& CBOGeneralParameters::GetNamedValues() const
{
    return m_namedValues;
}

void CBOGeneralParameters::Clear()
{
    m_namedValues.clear();
    m_factor = 1.0f;
}

CBOGeneralParameters& CBOGeneralParameters::operator=(const CBOGeneralParameters& other)
{
    m_factor = other.m_factor;
    m_namedValues = other.m_namedValues;
    emit signalModified();
    return *this;
}
