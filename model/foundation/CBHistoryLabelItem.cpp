/*
 * Holds one history label's name, creation time and link id. The time is kept and archived exactly
 * as given, while GetTime, and through it GetDate and GetTimeOfDay, pass it through
 * CBClock::MakeLocal first.
 */
#include "CBHistoryLabelItem.h"

#include "CBArchive.h"
#include "CBClock.h"
#include "ClassIds.h"

CBHistoryLabelItem::CBHistoryLabelItem(const QString& name, const QDateTime& time, int linkId)
    : m_name(name), m_time(time), m_linkId(linkId)
{
}

// This non-const overload hands out a reference, which lets CBHistoryLabel::GetLabelText callers
// edit the name in place.
QString& CBHistoryLabelItem::GetName()
{
    return m_name;
}

QString CBHistoryLabelItem::GetName() const
{
    return m_name;
}

void CBHistoryLabelItem::SetName(const QString& name)
{
    m_name = name;
}

QDate CBHistoryLabelItem::GetDate() const
{
    return GetTime().date();
}

QTime CBHistoryLabelItem::GetTimeOfDay() const
{
    return GetTime().time();
}

QDateTime CBHistoryLabelItem::GetTime() const
{
    return CBClock::MakeLocal(m_time);
}

int CBHistoryLabelItem::GetLinkId() const
{
    return m_linkId;
}

void CBHistoryLabelItem::SetLinkId(int linkId)
{
    m_linkId = linkId;
}

int CBHistoryLabelItem::GetClassId() const
{
    return ClassId::CBHistoryLabelItem;
}

bool CBHistoryLabelItem::Serialize(CBArchive& ar)
{
    if (!ar.OpenObject(GetClassId()))
        return false;
    if (ar.IsReading())
        ar >> m_linkId >> m_name >> m_time;
    else
        ar << m_linkId << m_name << m_time;
    // The link id, name and time are read in the same order they are written.
    ar.EndOfObject(GetClassId());
    return ar.IsOk();
}
