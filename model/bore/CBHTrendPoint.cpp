/*
 * Stores one drift-check reading as a measured point with a timestamp and a collected flag.
 * Serialize writes the point's own frame and then a separate frame with the time and the flag.
 */
#include "CBHTrendPoint.h"

#include "CBArchive.h"
#include "CBClock.h"
#include "ClassIds.h"
#include "Undefined.h"

// The time is taken at construction, so a copy made later still carries the original's time only
// through operator=.
CBHTrendPoint::CBHTrendPoint(bool collected)
    : CBMeasuredPoint(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE,
                      UNDEFINED_DOUBLE),
      m_dateTime(CBClock::Now()), m_collected(collected)
{
}

CBHTrendPoint::CBHTrendPoint(const CBHTrendPoint* other) : CBHTrendPoint(false)
{
    if (other)
        *this = *other;
}

CBHTrendPoint::CBHTrendPoint(const CBHTrendPoint& other) : CBHTrendPoint(&other) {}

CBHTrendPoint& CBHTrendPoint::operator=(const CBHTrendPoint& other)
{
    CBMeasuredPoint::operator=(other);
    m_dateTime = other.m_dateTime;
    m_collected = other.m_collected;
    return *this;
}

int CBHTrendPoint::GetClassId()
{
    return ClassId::CBHTrendPoint;
}

bool CBHTrendPoint::Serialize(CBArchive& ar)
{
    // The base point goes first; if it fails, the trend frame is never opened, and reading and
    // writing keep the same order.
    if (!CBMeasuredPoint::Serialize(ar) || !ar.OpenObject(ClassId::CBHTrendPoint))
        return false;
    if (ar.IsReading())
        ar >> m_dateTime >> m_collected;
    else
        ar << m_dateTime << m_collected;
    ar.EndOfObject(ClassId::CBHTrendPoint);
    return ar.IsOk();
}

void CBHTrendPoint::Reset()
{
    CBMeasuredPoint::Reset();
    SetUndefined();
    m_dateTime = CBClock::Now();
    SetEnabled(false);
    m_collected = false;
}

const QDateTime& CBHTrendPoint::GetDateTime() const
{
    // The field is mutable so that this const getter can pass it to CBClock::MakeLocal; the
    // reference MakeLocal returns is handed on.
    return CBClock::MakeLocal(m_dateTime);
}

void CBHTrendPoint::SetDateTime(const QDateTime& dateTime)
{
    // Stored as given, with no conversion here.
    m_dateTime = dateTime;
}

bool CBHTrendPoint::IsCollectedInTrendScreen() const
{
    return m_collected;
}

void CBHTrendPoint::SetCollectedInTrendScreen(bool collected)
{
    m_collected = collected;
}
