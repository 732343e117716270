#pragma once

#include "CAxoChildListT.h"
#include "CAxoHollinPlane.h"
#include "CAxoHollinPresetElement.h"

// A bore of a bore / centerline train: its type (1 to 9, 3 until set), the
// gauge orientation, its shape, diameter and length (mm), and its planes,
// which it owns in the order added.
class CAxoHollinBore
    : public CAxoKindT<CAxoHollinBore, CAxoHollinPresetElement, CAxoKind::HollinBore>
{
public:
    // Where the support points of the bore's planes count.
    enum EShape : int
    {
        ShapeHalf = 0,    // a half shell: the lower half
        ShapeCircular = 1 // all around
    };

    CAxoHollinBore();
    // A copy of the bore with copies of its planes, which it owns.
    CAxoHollinBore(const CAxoHollinBore& other);
    CAxoHollinBore& operator=(const CAxoHollinBore&) = delete;

    void SetGaugeOrientation(int orientation);
    int GetGaugeOrientation() const;
    void SetShape(int shape);
    int GetShape() const;
    // base: see CAxoObject.
    void SetDiameter(float value, bool base);
    const CAxoValue& GetDiameter() const;
    void SetLength(float value, bool base);
    const CAxoValue& GetLength() const;

    // Takes a free plane (CAxoObject) at the end and becomes its bore;
    // CAxoError::ErrorInvalidObject, and the plane not taken, for one that
    // is not.
    int AddPlane(CAxoHollinPlane* plane);
    void RemoveAllPlanes();
    int GetPlaneCount() const override;
    CAxoHollinPlane* GetPlane(int index) const override;

    void RemapLinks(const CAxoHollinLinkMap& map) override;
    void Dump(CAxoDump& dump) const override;

private:
    int m_gaugeOrientation = 0;
    int m_shape = ShapeHalf;
    CAxoValue m_diameter = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_length = CAxoValue::DIM_LEN_UNDEF;
    CAxoChildListT<CAxoHollinPlane> m_planes;
};
