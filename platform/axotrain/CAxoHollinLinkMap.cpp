/*
 * Maps each original element's address to its counterpart in a copy, for the RemapLinks calls to
 * look up.
 */
#include "CAxoHollinLinkMap.h"

void CAxoHollinLinkMap::Add(const CAxoHollinElement& original, CAxoHollinElement& counterpart)
{
    // A second Add for the same original replaces the counterpart stored before.
    m_counterparts[&original] = &counterpart;
}

CAxoHollinElement* CAxoHollinLinkMap::Find(const CAxoHollinElement* original) const
{
    const auto found = m_counterparts.find(original);
    return found == m_counterparts.end() ? nullptr : found->second;
}
