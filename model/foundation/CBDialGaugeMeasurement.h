#pragma once

#include "CBBaseMeasurement.h"
#include "CBDialGaugeBase.h"
#include "CBDialGaugeDoubleReversed.h"
#include "CBDialGaugeSetup.h"
#include "CBValue.h"
#include "Undefined.h"

#include <QString>

#include <array>

// An alignment measurement taken with two mechanical dial indicators read at
// four positions (kind 1). With the set-up's geometry and method the eight
// readings give angularity (radians) and offset (mm) of both orientations;
// SetResults goes the other way.
//
// In a file: frame 330000 around the base frame 302000, then the readings of
// the first and of the second indicator (value arrays of four) and the
// set-up's frame 349000. The calculator is not stored.
class CBDialGaugeMeasurement : public CBBaseMeasurement, public CBDialGaugeBase
{
    Q_OBJECT

public:
    static constexpr int MEASUREMENT_TYPE = 1;
    // Mode and reference type of a new measurement.
    static constexpr int DEFAULT_MODE = 5;
    static constexpr int DEFAULT_REFERENCE_TYPE = 1;
    // GetState answers.
    static constexpr int STATE_INCOMPLETE = 2;
    static constexpr int STATE_COMPLETE = 3;
    // GetStateFlags of a complete measurement.
    static constexpr int STATE_FLAG_COMPLETE = 4;

    explicit CBDialGaugeMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Set-up, readings and base part of source (which may be null), without
    // a signal; the calculator has no parent and no name.
    CBDialGaugeMeasurement(const CBDialGaugeMeasurement* source, QObject* parent = nullptr,
                           const char* name = nullptr);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading stores the fields without signals.
    bool Serialize(CBArchive& ar) override;
    // Own error first, then the set-up's.
    void ClearError(bool deep) override;
    int GetLastError(bool clear) override;
    int GetMeasurementType() override;
    // 3 when Check passes, else 2 and the error Check raised is taken back.
    int GetState() override;
    // Every reading undefined; set-up, mode and the base fields stay.
    void Reset() override;
    bool Check() override;
    int GetStateFlags(int which) override;
    // Undefined and false while either orientation has none.
    bool GetAngularity(double& value, int orientation) override;
    bool GetOffset(double& value, int orientation) override;

    // Set-up, readings and base part; signals in any case. A null other
    // changes nothing.
    virtual CBDialGaugeMeasurement& operator=(const CBDialGaugeMeasurement* other);
    // Readings that give these results (angles in radians; an undefined
    // offset counts as 0). False, and every reading undefined, when the
    // set-up is incomplete, an angularity is undefined or the method is not
    // 1 to 5.
    virtual bool SetResults(double angularity0, double angularity1, double offset0, double offset1);

    // Raises 300006 with every reason found (the last one's message id) and
    // answers false; with readingsOnly the set-up is not checked.
    bool Check(bool readingsOnly);

    int GetMethod() const;
    void SetMethod(int method);
    // Forwarders to the set-up; null for an index outside it.
    CBValue* GetSetupDistance(int index);
    void SetSetupDistance(int index, double value, const QString& text);
    CBValue* GetSag(int index);
    void SetSag(int index, double value, const QString& text);

    // Null for a position outside 0 to 3; the setters then do nothing.
    CBValue* GetFirstGaugeReading(int position);
    CBValue* GetSecondGaugeReading(int position);
    void SetFirstGaugeReading(int position, double value, const QString& text);
    void SetSecondGaugeReading(int position, double value, const QString& text);

    CBDialGaugeSetup* GetSetup();
    void CopySetup(const CBDialGaugeMeasurement* other);
    void CopySetupFrom(const CBDialGaugeSetup* setup);
    bool IsSetupComplete() const;
    // The set-up's Reset, and reference type 1.
    void ResetSetup();

    // Check(true), then each indicator's readings normalised unless they are.
    bool NormalizeReadings();
    bool AreReadingsNormalized() const;
    bool HasReadings() const;
    // Undefined readings become 0 with an empty text; signals in any case.
    void FillUndefinedReadings();

private:
    using Readings = std::array<CBValue, POSITIONS>;

    // Per orientation; undefined where there is no result.
    struct SResults
    {
        double angularity[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
        double offset[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    };

    // Mode and reference type of a new measurement, without a signal.
    void SetDefaults();
    void InitReadings();
    void ConnectReadings();
    void SetReading(Readings& readings, int position, double value, const QString& text);
    // Both orientations by the method; undefined where there is no result.
    SResults ComputeResults();
    SResults ComputeRimAndFace();
    SResults ComputeDoubleReversed();
    // The result of orientation, when both orientations have one.
    static bool Answer(const double results[2], double& value, int orientation);

    CBDialGaugeSetup m_setup;
    Readings m_first;
    Readings m_second;
    CBDialGaugeDoubleReversed m_calculator;
};
