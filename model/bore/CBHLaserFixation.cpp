/*
 * Holds one integer laser fixation choice and streams it as the only field of its own class frame.
 * Static helpers list the two known values and give their translated names. SetValue signals only
 * on a change, operator= always signals, and the copy constructor copies without a signal.
 */
#include "CBHLaserFixation.h"

#include "CBArchive.h"
#include "CITranslator.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ValueNames.h"

namespace
{
// Names of fixations 1 and 2, and the one name of every other value.
constexpr int fixation1TextId = 10010;
constexpr int fixation2TextId = 10011;
constexpr int unknownFixationTextId = 10012;
}

CBHLaserFixation::CBHLaserFixation(QObject* parent, const char* name) : CBObject(parent, name) {}

CBHLaserFixation::CBHLaserFixation(const CBHLaserFixation* other, QObject* parent,
                                   const char* name)
    : CBObject(parent, name)
{
    // With a null other the default value is kept.
    if (other)
        m_value = other->m_value;
}

int CBHLaserFixation::GetClassId()
{
    return ClassId::CBHLaserFixation;
}

bool CBHLaserFixation::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHLaserFixation))
        return false;
    if (ar.IsReading())
        ar >> m_value;
    else
        ar << m_value;
    EndObject(ar, ClassId::CBHLaserFixation);
    // The result reflects the stream state after EndObject, so a failed read or write gives false.
    return ar.IsOk();
}

CBHLaserFixation& CBHLaserFixation::operator=(const CBHLaserFixation& other)
{
    m_value = other.m_value;
    emit signalModified();
    return *this;
}

int CBHLaserFixation::GetValue() const
{
    return m_value;
}

void CBHLaserFixation::SetValue(int value)
{
    if (ChangeField(m_value, value))
        emit signalModified();
}

QString CBHLaserFixation::GetName(int value)
{
    switch (value)
    {
    case Fixation1:
        return GetTranslatedString(fixation1TextId);
    case Fixation2:
        return GetTranslatedString(fixation2TextId);
    default:
        return GetTranslatedString(unknownFixationTextId);
    }
}

QList<int> CBHLaserFixation::GetList()
{
    // Built once on the first call, and each call returns that same list.
    static const QList<int> list{Fixation1, Fixation2};
    return list;
}

QStringList CBHLaserFixation::GetNames()
{
    // The names follow GetList's order, so the name at index i belongs to the value at index i.
    return NamesOf(GetList(), &CBHLaserFixation::GetName);
}
