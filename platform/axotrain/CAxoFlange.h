#pragma once

#include "CAxoArrayT.h"
#include "CAxoBolt.h"
#include "CAxoChildListT.h"
#include "CAxoFixation.h"

// A flange of a machine: its shape and bolt pattern, the direction it is
// seen from, the shaft centre (x 0, y 1, mm), the flange size and bolt
// distance of each orientation (mm), whether its outline is true to its size
// in each orientation, the bolt-arrangement flag, and its bolts. A bolt
// circle that changes (a new flange size or bolt distance) removes the bolts,
// as the host regenerates them: set the sizes before adding bolts.
class CAxoFlange : public CAxoKindT<CAxoFlange, CAxoFixation, CAxoKind::Flange>
{
public:
    // 0 round, 1 rectangular, 2 diamond.
    void SetFlangeShape(int shape);
    int GetFlangeShape() const;
    // 0 ellipse, 1 rectangle, 2 rhombus.
    void SetBoltPattern(int pattern);
    int GetBoltPattern() const;
    void SetBoltArrangement(bool arranged);
    bool IsBoltArrangement() const;
    void SetViewDirection(bool fromFront);
    bool GetViewDirection() const;

    // An axis or orientation other than 0 and 1 is ignored and reads
    // undefined (true for IsTrueShape).
    void SetShaftPosition(float value, int axis);
    const CAxoValue& GetShaftPosition(int axis) const;
    void SetFlangeSize(float value, int orientation);
    const CAxoValue& GetFlangeSize(int orientation) const;
    float GetFlangeSize(int orientation, bool base) const;
    void SetBoltDistance(float value, int orientation);
    const CAxoValue& GetBoltDistance(int orientation) const;
    float GetBoltDistance(int orientation, bool base) const;
    void SetTrueShape(int orientation, bool trueShape);
    bool IsTrueShape(int orientation) const;

    // Takes a free bolt (CAxoObject); CAxoError::ErrorInvalidObject, and the
    // bolt not taken, for one that is not.
    int AddBolt(CAxoBolt* bolt);
    int GetBoltCount() const;
    CAxoBolt* GetBolt(int index) const;
    void RemoveAllBolts();

    void Dump(CAxoDump& dump) const override;

private:
    // Stores the value; a real change removes the bolts.
    void SetBoltCircle(CAxoValue& field, float value);

    int m_shape = 0;
    int m_boltPattern = 0;
    bool m_boltArrangement = false;
    bool m_viewDirection = false;
    CAxoArrayT<CAxoValue, 2> m_shaftPosition{CAxoValue::DIM_LEN_UNDEF};
    CAxoArrayT<CAxoValue, 2> m_flangeSize{CAxoValue::DIM_LEN_UNDEF};
    CAxoArrayT<CAxoValue, 2> m_boltDistance{CAxoValue::DIM_LEN_UNDEF};
    CAxoArrayT<bool, 2> m_trueShape{true};
    CAxoChildListT<CAxoBolt> m_bolts;
};
