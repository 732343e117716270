#pragma once

#include "CBEllipseMeasurement.h"

// The Ostrel measurement (kind 4): an ellipse measurement whose fit gives
// the coupling results. The sensor sits 18.48 mm behind the point its
// distance to the coupling is measured from; the results account for it.
//
// In a file: frame 331000 around the ellipse-measurement frame 342000.
class CBOstrelMeasurement : public CBEllipseMeasurement
{
    Q_OBJECT

public:
    explicit CBOstrelMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    CBOstrelMeasurement(const CBOstrelMeasurement* source, QObject* parent = nullptr,
                        const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetMeasurementType() override;
    // 1 below three enabled points; 3 with enough points over more than the
    // required angle range; else 2.
    int GetState() override;
    // Offset (fit offset plus angularity times the corrected distance) and
    // angularity of each orientation, unnegated and without a coupling;
    // zeros and false when the fit or an input is missing.
    bool GetResults(double orientation0[2], double orientation1[2]) override;
    // The fit's angularity, negated for laser position 1.
    bool GetAngularity(double& value, int orientation) override;
    // The fit's offset carried to the owning coupling; false without one.
    bool GetOffset(double& value, int orientation) override;
    double GetSensorDistanceCorrection() override;

    virtual CBOstrelMeasurement& operator=(const CBOstrelMeasurement& other);

    // 0 is kept as 1 and answers false.
    bool SetSensorConstant(double constant);

private:
    // Fits when needed, then Check.
    bool IsEvaluable();
};
