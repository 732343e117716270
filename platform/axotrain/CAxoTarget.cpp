/*
 * Stores a pair of target values for each side and orientation on top of the base coupling data.
 * Dump writes the base coupling first, then both values for each side and orientation.
 */
#include "CAxoTarget.h"

#include "CAxoDump.h"

void CAxoTarget::SetTargets(int side, int orientation, float first, float second)
{
    m_first[side][orientation] = first;
    m_second[side][orientation] = second;
}

void CAxoTarget::GetTargets(int side, int orientation, float& first, float& second) const
{
    first = m_first[side][orientation];
    second = m_second[side][orientation];
}

void CAxoTarget::Dump(CAxoDump& dump) const
{
    CAxoBaseCoupling::Dump(dump);
    // m_first and m_second have the same shape, so the sizes of m_first drive the loops for both.
    for (int side = 0; side < m_first.Size(); ++side)
    {
        for (int o = 0; o < m_first[side].Size(); ++o)
        {
            dump.Number(CAxoDump::Indexed(L"targetFirst", side, o), m_first[side][o]);
            dump.Number(CAxoDump::Indexed(L"targetSecond", side, o), m_second[side][o]);
        }
    }
}
