#pragma once

#include "CAxoHollinLinkListT.h"
#include "CAxoHollinPlane.h"
#include "CAxoHollinPresetElement.h"

class CAxoHollinBore;

// A group of planes of a bore / centerline train: it points at planes of the
// train element's bores, which it does not own, and has a prefix for the
// names of the bores in it. The prefix is automatic until SetPrefix.
class CAxoHollinGroup
    : public CAxoKindT<CAxoHollinGroup, CAxoHollinPresetElement, CAxoKind::HollinGroup>
{
public:
    enum EGroupType : int
    {
        GroupTypeAll = 1,   // every plane: the preset line
        GroupTypeUpper = 2, // a line, named by letters (the default)
        GroupTypeLower = 3  // a lower group
    };

    CAxoHollinGroup();

    // The text, no longer automatic.
    void SetPrefix(const std::wstring& prefix);
    const CAxoNameValue& GetPrefix() const;

    // CAxoError::ErrorInvalidObject, and nothing added, for null and for a
    // plane the group holds already.
    int AddPlane(CAxoHollinPlane* plane);
    void RemoveAllPlanes();
    int GetPlaneCount() const override;
    CAxoHollinPlane* GetPlane(int index) const override;
    // The bores of the group's first and last plane; null without one.
    CAxoHollinBore* GetFirstBore() const;
    CAxoHollinBore* GetLastBore() const;

    void RemapLinks(const CAxoHollinLinkMap& map) override;
    void Dump(CAxoDump& dump) const override;

private:
    CAxoNameValue m_prefix{std::wstring(), true};
    CAxoHollinLinkListT<CAxoHollinPlane> m_planes;
};
