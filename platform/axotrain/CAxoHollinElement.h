#pragma once

#include "CAxoKindT.h"
#include "CAxoLifeToken.h"
#include "CAxoNameValue.h"

class CAxoHollinLinkMap;
class CAxoHollinPlane;

// An item of the host's bore / centerline model that has a name and that
// groups, measurements, presets and splice items may point at: a laser
// setup, a bore, a group or a plane. Each has an id (-1 until set), a name
// and a type, whose values are its class's. Its planes are those that make
// it up: a bore's own, the planes a group points at; a plane or a laser setup
// has none.
class CAxoHollinElement : public CAxoKindT<CAxoHollinElement, CAxoObject, CAxoKind::HollinElement>
{
public:
    void SetID(int id);
    int GetID() const;
    void SetName(const std::wstring& name);
    void SetAutoName(bool autoName);
    CAxoNameValue& GetName();
    const CAxoNameValue& GetName() const;
    void SetType(int type);
    int GetType() const;

    virtual int GetPlaneCount() const;
    // Null outside 0 to GetPlaneCount() - 1.
    virtual CAxoHollinPlane* GetPlane(int index) const;
    // The plane's index among this element's planes; -1 when it is not one.
    int GetPlaneIndex(const CAxoHollinPlane* plane) const;
    // The plane's index among this element's planes of its type; -1 when it
    // is not one of them.
    int GetPlaneTypeIndex(const CAxoHollinPlane* plane) const;
    // Whether element lies in this one: a plane that is one of its planes,
    // another element with at least one plane among them. False for null.
    bool IsInGroup(const CAxoHollinElement* element) const;

    // After a copy of the train element: turns its pointers from the
    // original's items to their counterparts.
    virtual void RemapLinks(const CAxoHollinLinkMap& map);

    // What the pointers to this item watch (CAxoHollinLinkT).
    const CAxoLifeToken& GetLifeToken() const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_id = -1;
    CAxoNameValue m_name;
    int m_type = 0;
    CAxoLifeToken m_lifeToken;
};
