#pragma once

#include "CAxoBearingPoint.h"
#include "CAxoChildListT.h"
#include "CAxoFixation.h"

// A bearing of a machine: whether it is a full bearing (every support point
// counts) and its support points, in the order added.
class CAxoBearing : public CAxoKindT<CAxoBearing, CAxoFixation, CAxoKind::Bearing>
{
public:
    void SetFullBearing(bool full);
    bool IsFullBearing() const;
    // The host renumbers the points here; the stand-in keeps no numbers.
    void UpdateNumbers();

    // Takes a free point (CAxoObject); CAxoError::ErrorInvalidObject, and the
    // point not taken, for one that is not. The host would sort the points
    // and tell its views on request; the stand-in keeps them in the order
    // added and has no views.
    int AddBearingPoint(CAxoBearingPoint* point, bool sort, bool notify);
    int GetBearingPointCount() const;
    CAxoBearingPoint* GetBearingPoint(int index) const;

    void Dump(CAxoDump& dump) const override;

private:
    bool m_fullBearing = false;
    CAxoChildListT<CAxoBearingPoint> m_points;
};
