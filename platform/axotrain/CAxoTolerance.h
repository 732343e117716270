#pragma once

#include "CAxoBaseCoupling.h"
#include "CAxoChildListT.h"
#include "CAxoTolElement.h"
#include "CAxoUnit.h"

#include <string>

// The tolerance of a coupling, and the root of a host tolerance document:
// its type and RPM, and the data of each of the three kinds. A table has its
// own coupling type, mode, diameter and distance, in whose mode its rows'
// pairs are given; a maximum-value tolerance has a coupling part and a pair
// of values in its mode; a sliding-friction tolerance a coupling part, an
// RPM and a velocity. Each kind keeps its data whatever the type.
class CAxoTolerance : public CAxoKindT<CAxoTolerance, CAxoObject, CAxoKind::Tolerance>
{
public:
    enum EToleranceType : int
    {
        ToleranceTable = 0,
        ToleranceMaxValue = 1,
        ToleranceSlidingFriction = 2
    };

    void SetToleranceType(int type);
    int GetToleranceType() const;
    CAxoValue& GetRPM();
    const CAxoValue& GetRPM() const;
    float GetRPM(bool base) const;
    void SetRPM(float rpm, bool base);

    // The table.
    void SetVector(bool vector);
    bool IsVector() const;
    void SetName(const std::wstring& name);
    const std::wstring& GetName() const;
    void SetComment(const std::wstring& comment);
    const std::wstring& GetComment() const;
    // How the table interpolates between rows: 0, 1 or 2.
    void SetInterpolationType(int type);
    int GetInterpolationType() const;
    CAxoBaseCoupling& GetTableCoupling();
    const CAxoBaseCoupling& GetTableCoupling() const;
    // Removes every row.
    void Empty();
    // Takes a free row (CAxoObject); CAxoError::ErrorInvalidObject, and the
    // row not taken, for one that is not.
    int AddTableItem(CAxoTolElement* item);
    int GetTableItemCount() const;
    CAxoTolElement* GetTableItem(int index) const;

    // The maximum values: the coupling part is copied from coupling.
    void SetValues(const CAxoBaseCoupling& coupling, float first, float second, bool base);
    CAxoBaseCoupling& GetMaxValueCoupling();
    const CAxoBaseCoupling& GetMaxValueCoupling() const;
    float GetFirstValue() const;
    float GetSecondValue() const;

    // The sliding friction: the coupling part is copied from coupling.
    void SetVelocity(const CAxoBaseCoupling& coupling, float rpm, float velocity, bool base);
    CAxoBaseCoupling& GetSlidingCoupling();
    const CAxoBaseCoupling& GetSlidingCoupling() const;
    float GetVelocityRPM() const;
    float GetVelocity() const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_type = ToleranceTable;
    CAxoValue m_rpm{CAxoSettings::UNDEFINED, CAxoUnit::TypeSpeed, CAxoValue::SizeDimension, 0};
    bool m_vector = false;
    std::wstring m_name;
    std::wstring m_comment;
    int m_interpolation = 0;
    CAxoBaseCoupling m_tableCoupling;
    CAxoChildListT<CAxoTolElement> m_items;
    CAxoBaseCoupling m_maxCoupling;
    float m_maxFirst = CAxoSettings::UNDEFINED;
    float m_maxSecond = CAxoSettings::UNDEFINED;
    CAxoBaseCoupling m_slidingCoupling;
    float m_slidingRpm = CAxoSettings::UNDEFINED;
    float m_velocity = CAxoSettings::UNDEFINED;
};
