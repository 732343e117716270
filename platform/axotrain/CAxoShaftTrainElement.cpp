/*
 * Holds one train element: a machine copied in by value, a coupling slot that may be empty, two
 * side distances and a position. Dump writes the position, both distances and the machine, and
 * then the coupling only when one is set.
 */
#include "CAxoShaftTrainElement.h"

#include "CAxoDump.h"
#include "CAxoSettings.h"

void CAxoShaftTrainElement::SetMachine(const CAxoMachine& machine)
{
    m_machine = machine;
}

CAxoMachine& CAxoShaftTrainElement::GetMachine()
{
    return m_machine;
}

const CAxoMachine& CAxoShaftTrainElement::GetMachine() const
{
    return m_machine;
}

int CAxoShaftTrainElement::SetCoupling(CAxoCoupling* coupling)
{
    // The child slot does the taking and produces the result code returned here.
    return m_coupling.Set(coupling);
}

CAxoCoupling* CAxoShaftTrainElement::GetCoupling() const
{
    return m_coupling.Get();
}

void CAxoShaftTrainElement::SetDistance(float value, int side)
{
    // The value is always stored in base units, since this class has no display-unit setter for
    // distances.
    m_distance[side].SetValue(value, true);
}

const CAxoValue& CAxoShaftTrainElement::GetDistance(int side) const
{
    return m_distance[side];
}

const CAxoValue& CAxoShaftTrainElement::GetDistanceLeft() const
{
    return m_distance[CAxoSettings::SideLeft];
}

const CAxoValue& CAxoShaftTrainElement::GetDistanceRight() const
{
    return m_distance[CAxoSettings::SideRight];
}

void CAxoShaftTrainElement::SetPosition(int position)
{
    m_position = position;
}

int CAxoShaftTrainElement::GetPosition() const
{
    return m_position;
}

void CAxoShaftTrainElement::Dump(CAxoDump& dump) const
{
    dump.Integer(L"position", m_position);
    dump.Value(L"distanceLeft", GetDistanceLeft());
    dump.Value(L"distanceRight", GetDistanceRight());
    dump.Object(m_machine, L"machine");
    if (const CAxoCoupling* coupling = m_coupling.Get())
        dump.Object(*coupling, L"coupling");
}
