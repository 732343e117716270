#pragma once

#include "CAxoArrayT.h"
#include "CAxoKindT.h"
#include "CAxoMeasurementMode.h"
#include "CAxoSettings.h"

#include <ctime>
#include <string>

// The base of the host's shaft measurements: id, time (seconds since 1970),
// measurement mode, reference type, selection, the link to a history entry,
// the operator's name, and the result of each orientation as an angularity
// (mrad) and an offset (mm), undefined until set.
class CAxoBaseMeasurement
    : public CAxoKindT<CAxoBaseMeasurement, CAxoObject, CAxoKind::BaseMeasurement>
{
public:
    using EMeasurementMode = CAxoMeasurementMode::EMeasurementMode;
    using enum CAxoMeasurementMode::EMeasurementMode;

    // Where a measurement's offset was taken (see
    // CAxoBaseCoupling::OffsetCorrectionRef2Mid).
    enum EMeasReferenceType : int
    {
        ReferenceTypeNone = 0,
        ReferenceTypeEndA = 1,
        ReferenceTypeMiddle = 2,
        ReferenceTypeEndB = 3
    };

    void SetMeasurementID(int id);
    int GetMeasurementID() const;
    void SetTime(std::time_t time);
    std::time_t GetTime() const;
    void SetMeasurementMode(int mode);
    int GetMeasurementMode() const;
    void SetReferenceType(int type);
    int GetReferenceType() const;
    void Select(bool selected);
    bool IsSelected() const;
    // -1 without a link.
    void SetHistoryLinkID(int id);
    int GetHistoryLinkID() const;
    void SetOperatorName(const std::wstring& name);
    const std::wstring& GetOperatorName() const;

    // An orientation other than 0 and 1 is ignored and reads undefined.
    void SetAngularity(int orientation, float mrad);
    float GetAngularity(int orientation) const;
    void SetOffset(int orientation, float mm);
    float GetOffset(int orientation) const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_id = -1;
    std::time_t m_time = 0;
    int m_mode = MeasurementModeNone;
    int m_referenceType = ReferenceTypeNone;
    bool m_selected = false;
    int m_historyLinkId = -1;
    std::wstring m_operatorName;
    CAxoArrayT<float, 2> m_angularity{CAxoSettings::UNDEFINED};
    CAxoArrayT<float, 2> m_offset{CAxoSettings::UNDEFINED};
};
