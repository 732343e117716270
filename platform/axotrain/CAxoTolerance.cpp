/*
 * Holds one tolerance document with the data of all three tolerance kinds side by side, each kept
 * whatever the type says. Table rows live in an owning child list. The maximum-value and
 * sliding-friction parts copy a coupling in by assignment and store their numbers unconverted.
 * Dump writes every part, whatever the type is.
 */
#include "CAxoTolerance.h"

#include "CAxoDump.h"

void CAxoTolerance::SetToleranceType(int type)
{
    m_type = type;
}

int CAxoTolerance::GetToleranceType() const
{
    return m_type;
}

CAxoValue& CAxoTolerance::GetRPM()
{
    return m_rpm;
}

const CAxoValue& CAxoTolerance::GetRPM() const
{
    return m_rpm;
}

float CAxoTolerance::GetRPM(bool base) const
{
    // Gives the speed in base units when base is true, otherwise in display units.
    return m_rpm.GetValue(base);
}

void CAxoTolerance::SetRPM(float rpm, bool base)
{
    m_rpm.SetValue(rpm, base);
}

void CAxoTolerance::SetVector(bool vector)
{
    m_vector = vector;
}

bool CAxoTolerance::IsVector() const
{
    return m_vector;
}

void CAxoTolerance::SetName(const std::wstring& name)
{
    m_name = name;
}

const std::wstring& CAxoTolerance::GetName() const
{
    return m_name;
}

void CAxoTolerance::SetComment(const std::wstring& comment)
{
    m_comment = comment;
}

const std::wstring& CAxoTolerance::GetComment() const
{
    return m_comment;
}

void CAxoTolerance::SetInterpolationType(int type)
{
    m_interpolation = type;
}

int CAxoTolerance::GetInterpolationType() const
{
    return m_interpolation;
}

CAxoBaseCoupling& CAxoTolerance::GetTableCoupling()
{
    return m_tableCoupling;
}

const CAxoBaseCoupling& CAxoTolerance::GetTableCoupling() const
{
    return m_tableCoupling;
}

void CAxoTolerance::Empty()
{
    // Clears the rows through the child list that owns them.
    m_items.RemoveAll();
}

int CAxoTolerance::AddTableItem(CAxoTolElement* item)
{
    // Returns whatever the child list's Add reports.
    return m_items.Add(item);
}

int CAxoTolerance::GetTableItemCount() const
{
    return m_items.GetCount();
}

CAxoTolElement* CAxoTolerance::GetTableItem(int index) const
{
    // There is no range check here, so the child list handles the index.
    return m_items.GetAt(index);
}

void CAxoTolerance::SetValues(const CAxoBaseCoupling& coupling, float first, float second, bool)
{
    // The coupling is copied by assignment. The base flag is unused, so both values are stored as
    // given.
    m_maxCoupling = coupling;
    m_maxFirst = first;
    m_maxSecond = second;
}

CAxoBaseCoupling& CAxoTolerance::GetMaxValueCoupling()
{
    return m_maxCoupling;
}

const CAxoBaseCoupling& CAxoTolerance::GetMaxValueCoupling() const
{
    return m_maxCoupling;
}

float CAxoTolerance::GetFirstValue() const
{
    return m_maxFirst;
}

float CAxoTolerance::GetSecondValue() const
{
    return m_maxSecond;
}

void CAxoTolerance::SetVelocity(const CAxoBaseCoupling& coupling, float rpm, float velocity, bool)
{
    // Works like SetValues: the coupling is copied by assignment, the numbers are stored as given,
    // and the base flag is unused.
    m_slidingCoupling = coupling;
    m_slidingRpm = rpm;
    m_velocity = velocity;
}

CAxoBaseCoupling& CAxoTolerance::GetSlidingCoupling()
{
    return m_slidingCoupling;
}

const CAxoBaseCoupling& CAxoTolerance::GetSlidingCoupling() const
{
    return m_slidingCoupling;
}

float CAxoTolerance::GetVelocityRPM() const
{
    return m_slidingRpm;
}

float CAxoTolerance::GetVelocity() const
{
    return m_velocity;
}

void CAxoTolerance::Dump(CAxoDump& dump) const
{
    dump.Integer(L"toleranceType", m_type);
    dump.Value(L"rpm", m_rpm);
    dump.Flag(L"vector", m_vector);
    dump.Text(L"name", m_name);
    dump.Text(L"comment", m_comment);
    dump.Integer(L"interpolationType", m_interpolation);
    dump.Object(m_tableCoupling, L"tableCoupling");
    // Rows are dumped without a name, in list order, between the table coupling and the
    // maximum-value part.
    for (const CAxoTolElement* item : m_items)
        dump.Object(*item);
    dump.Object(m_maxCoupling, L"maxValueCoupling");
    dump.Number(L"maxFirst", m_maxFirst);
    dump.Number(L"maxSecond", m_maxSecond);
    dump.Object(m_slidingCoupling, L"slidingCoupling");
    dump.Number(L"velocityRpm", m_slidingRpm);
    dump.Number(L"velocity", m_velocity);
}
