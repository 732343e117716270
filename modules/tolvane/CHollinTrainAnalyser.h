#pragma once

#include "CAxoError.h"
#include "CAxoErrorImpl.h"
#include "CAxoListT.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CMVString.h"

class CAxoNameValue;
class CAxoObject;
class CAxoHollinGroup;
class CAxoHollinLaserSetup;
class CAxoHollinBore;
class CAxoHollinPlane;
class CAxoHollinPresetElement;
class CAxoHollinTrainElement;
class CAxoTrain;
class CAxoTrainLimits;

// Tests a host bore / centerline train against what the Tolvane instrument
// can hold: the limits of the table, the counts, the kinds of planes,
// measurements, bores, groups and laser setups it knows, and the device
// functions each item needs. Every finding goes into the given list; which of
// them reach the user is the engine's choice (CConverterPCToOstrelBrevikQuillet).
class CHollinTrainAnalyser
{
public:
    // Result codes of the train-level findings.
    enum ECode : int
    {
        CodeNoTrain = CAxoError::ErrorInvalidObject, // also: the element is no bore train's
        CodeSeveralElements = CAxoTolvaneErrorImpl::CodeSeveralElements,
        CodeNoElement = CAxoTolvaneErrorImpl::CodeNoElement,
        CodeFunction = CAxoTolvaneErrorImpl::CodeHollinFunction
    };

    // What a finding concerns; its number picks the text of an unsupported
    // function (Tolvane string 612 + detail).
    enum EDetail : int
    {
        DetailUserAxisNames = 1,
        DetailCoordinateSystem = 2,
        DetailPlaneType = 3,
        DetailCorrections = 4,
        DetailBoreDiameter = 5,
        DetailMeasurementMode = 6,
        DetailDialIndicator = 7,
        DetailPellox = 8,
        DetailTwoPoints = 9,
        DetailTurbine = 10,
        DetailExtendRange = 11,
        DetailEllipseApproximation = 12,
        DetailBoreCount = 13,
        DetailBoreType = 14,
        DetailLongBore = 15,
        DetailBoreTypes = 16,
        DetailUpperGroups = 18,
        DetailLowerGroups = 19,
        DetailGroupType = 20,
        DetailSetupType = 21,
        DetailRotatingLaser = 22,
        DetailControlSensor = 23,
        DetailPresetLine = 24
    };

    // The context of one finding; its own text is empty, since the engine
    // shows a finding through an entry of its own list.
    class CErrorImpl : public CAxoErrorImpl
    {
    public:
        std::wstring GetText() const override;

        int detail = 0;
        // The display name of the item the finding concerns.
        CMVString elementName;
        int functionId = 0;
        int limitId = 0;
    };

    // Records the findings of train into findings. False only for the
    // train-level findings: no train, no element, several elements, or an
    // element that is no bore / centerline element.
    bool Analyse(CAxoTrain* train, CAxoTrainLimits* limits, CAxoListT<CAxoError, 1>& findings);

private:
    void AnalysePlane(const CAxoHollinPlane& plane);
    void AnalyseBores();
    void AnalyseGroups();
    void AnalyseSetup(const CAxoHollinLaserSetup& setup);
    void CheckPresets(const CAxoHollinPresetElement& element);
    void CheckName(const CAxoNameValue& name, const CAxoObject* item);
    void CheckLimit(float value, int limitId, const CAxoObject* item);
    void Record(int code, int severity, int detail, int functionId, int limitId,
                const CAxoObject* item);
    // Its display name, or where that is empty its number counted from the
    // front, so that a finding always names its item.
    CMVString NameOf(const CAxoObject* item) const;

    CAxoTrain* m_train = nullptr;
    const CAxoHollinTrainElement* m_element = nullptr;
    CAxoTrainLimits* m_limits = nullptr;
    CAxoListT<CAxoError, 1>* m_findings = nullptr;
};
