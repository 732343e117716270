#pragma once

#include <unordered_map>

class CAxoHollinElement;

// The items of a bore / centerline train element and their counterparts in a
// copy, so that the copy's pointers can be turned from the original's items
// to its own.
class CAxoHollinLinkMap
{
public:
    void Add(const CAxoHollinElement& original, CAxoHollinElement& counterpart);
    // Null for null and for an item the map does not hold.
    CAxoHollinElement* Find(const CAxoHollinElement* original) const;

private:
    std::unordered_map<const CAxoHollinElement*, CAxoHollinElement*> m_counterparts;
};
