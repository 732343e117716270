#pragma once

#include "CAxoArrayT.h"
#include "CAxoHollinLinkListT.h"
#include "CAxoHollinLinkT.h"
#include "CAxoKindT.h"
#include "CAxoSettings.h"

class CAxoHollinLaserSetup;
class CAxoHollinPlane;

// A splice of a bore / centerline train: the laser setup it joins to its
// reference setup, the method (1 to 3, 1 until set), the slope and offset of
// its two line transformations (0 and 1), and the planes it was taken on.
// Setups and planes belong to the train element; the item only points at
// them.
class CAxoHollinSpliceTableItem
    : public CAxoKindT<CAxoHollinSpliceTableItem, CAxoObject, CAxoKind::HollinSpliceTableItem>
{
public:
    void SetReferenceSetup(CAxoHollinLaserSetup* setup);
    CAxoHollinLaserSetup* GetReferenceSetup() const;
    void SetLaserSetup(CAxoHollinLaserSetup* setup);
    CAxoHollinLaserSetup* GetLaserSetup() const;
    void SetMethod(int method);
    int GetMethod() const;
    // A transformation other than 0 and 1 is ignored and reads undefined.
    void SetSlope(int transformation, float slope);
    float GetSlope(int transformation) const;
    void SetOffset(int transformation, float offset);
    float GetOffset(int transformation) const;

    // CAxoError::ErrorInvalidObject, and nothing added, for null and for a
    // plane the item holds already.
    int AddPlane(CAxoHollinPlane* plane);
    int GetPlaneCount() const;
    CAxoHollinPlane* GetPlane(int index) const;

    // After a copy of the train element: the counterparts of setups and
    // planes.
    void RemapLinks(const CAxoHollinLinkMap& map);
    void Dump(CAxoDump& dump) const override;

private:
    CAxoHollinLinkT<CAxoHollinLaserSetup> m_referenceSetup;
    CAxoHollinLinkT<CAxoHollinLaserSetup> m_laserSetup;
    int m_method = 1;
    CAxoArrayT<float, 2> m_slopes{CAxoSettings::UNDEFINED};
    CAxoArrayT<float, 2> m_offsets{CAxoSettings::UNDEFINED};
    CAxoHollinLinkListT<CAxoHollinPlane> m_planes;
};
