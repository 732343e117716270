#pragma once

#include "CBOGeneralParameters.h"
#include "CBOMeasurementParameters.h"
#include "CBOResultsParameters.h"
#include "CBObject.h"

class CBArchive;

// The job parameters of a flatness or straightness work: results,
// measurement and general parameters. A change of any of them is a change
// of the whole.
//
// In a file: frame 909000 holding the process-wide next measurement id
// (int32), then the results, measurement and general parameters' frames.
// Reading sets the counter to the stored id, so that measurements made
// after a load continue the file's ids.
class CBOOmbrelParameters : public CBObject
{
    Q_OBJECT

public:
    explicit CBOOmbrelParameters(QObject* parent = nullptr, const char* name = nullptr);
    // The three parts of other, when given.
    CBOOmbrelParameters(const CBOOmbrelParameters* other, QObject* parent = nullptr,
                        const char* name = nullptr);

    int GetClassId() override;
    // The three parts too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the first of results, measurement, general.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;

    // Measurement, results and general parameters in that order; signals.
    CBOOmbrelParameters& operator=(const CBOOmbrelParameters& other);
    // Measurement parameters reset, results parameters to their defaults,
    // factor 1.0; the named values stay.
    void Reset();

    CBOResultsParameters& GetResultsParameters();
    const CBOResultsParameters& GetResultsParameters() const;
    CBOMeasurementParameters& GetMeasurementParameters();
    const CBOMeasurementParameters& GetMeasurementParameters() const;
    CBOGeneralParameters& GetGeneralParameters();
    const CBOGeneralParameters& GetGeneralParameters() const;

private:
    // The three parts' changes are the container's.
    void ConnectParts();

    CBOResultsParameters m_results;
    CBOMeasurementParameters m_measurement;
    CBOGeneralParameters m_general;
};
