#pragma once

#include "CBEllipseMeasurement.h"

// The Tessary measurement (kind 5): keeps the readings and the ellipse of an
// instrument that evaluates them itself, so it never has results here.
//
// In a file: frame 335000 around the ellipse-measurement frame 342000.
class CBTessaryMeasurement : public CBEllipseMeasurement
{
    Q_OBJECT

public:
    explicit CBTessaryMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    CBTessaryMeasurement(const CBTessaryMeasurement* source, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetMeasurementType() override;
    int GetState() override;
    // Always false, raising nothing.
    bool Check() override;
    // Zeros and false.
    bool GetResults(double orientation0[2], double orientation1[2]) override;
    bool GetAngularity(double& value, int orientation) override;
    bool GetOffset(double& value, int orientation) override;

    virtual CBTessaryMeasurement& operator=(const CBTessaryMeasurement& other);
};
