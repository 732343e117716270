#pragma once

#include "CBBaseEllipse.h"

// The bore model's ellipse fit through the readings of a sensor turning
// inside a bore: reading 1 (tangential) and reading 2 (radial) at each
// rotation angle, w = reading 1 + i reading 2. Four algorithms find the bore
// centre relative to the rotation axis and the shape of the trace:
//   0 the first harmonic with tangential readings synthesised from a fit of
//     the radial ones, 1 the first harmonic, 2 a conic through the wall
//     points (computed partly in single precision, as the instrument does),
//     3 the first harmonic with the centre taken directly;
// any other algorithm fits nothing. Only enabled points take part.
//
// Centre, semi-axes, extents and axis angle are -999.666 while the fit is
// not calculated; a fit result whose fractional part is below 1e-7 is cut
// to its integer part. A fit that fails raises an error on the ellipse
// (message id 0, with a text) and leaves no result; too few points are no
// failure and leave centre and deviation undefined.
//
// In a file: frame 800013 holding the ellipse frame 347000, the algorithm
// (int), centre X, centre Y, the two semi-axes, the two extents and the axis
// angle (doubles) and a flag written true and ignored when read.
class CBHEllipse : public CBBaseEllipse
{
    Q_OBJECT

public:
    enum EAlgorithm
    {
        AlgorithmSynthesised = 0, // harmonic fit of synthesised tangential readings
        AlgorithmHarmonic = 1,    // harmonic fit of the readings
        AlgorithmConic = 2,       // conic fit of the wall points
        AlgorithmDirect = 3       // harmonic fit, centre taken directly
    };

    // Parameter types of GetParameter.
    enum EParameter
    {
        ParameterCentreRe = 0,
        ParameterCentreIm = 1,
        ParameterARe = 2,
        ParameterAIm = 3,
        ParameterBRe = 4,
        ParameterBIm = 5,
        ParameterSemiAxis1 = 6,
        ParameterSemiAxis2 = 7,
        ParameterExtentX = 8,
        ParameterExtentY = 9,
        ParameterAxisAngle = 10,
        ParameterCentreX = 11,
        ParameterCentreY = 12
    };

    explicit CBHEllipse(QObject* parent = nullptr, const char* name = nullptr);
    // Points, fit and algorithm of other, when it is not null.
    explicit CBHEllipse(const CBHEllipse* other, QObject* parent = nullptr,
                        const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // No points and no fit; algorithm 0.
    void Clear() override;
    // Calculate(0).
    bool Calculate() override;
    // Reading 2.
    double GetPointX(const CBMeasuredPoint* point) override;
    // Algorithms 1 and 3: reading 1; the others the fitted trace's real part
    // at the point's angle (-999.666 while not calculated).
    double GetPointY(const CBMeasuredPoint* point) override;
    // Algorithm 2: reading 2 less the conic model's reading at the point's
    // angle; the others the base's distance. -999.666 while not calculated.
    double GetDeviation(const CBMeasuredPoint* point) override;
    // The model's reading 2 at an angle in degrees; -999.666 while not
    // calculated.
    double GetValueAt(double angleDeg) override;
    // Fits unless calculated. Needs the larger of minPoints and 5 (conic) or
    // 3 enabled points; with minPoints 0 the oval measurement's point count
    // of quality level 1. False when the fit fails.
    virtual bool Calculate(int minPoints);
    // No coefficients (real parts -999.666), no deviation, the seven values
    // -999.666; not calculated.
    virtual void ResetFit();
    // Algorithms 2 and 3 with a fit: the angle in [0, pi] in radians where
    // the trace's axes lie; else -999.666.
    virtual double FindAxisAngle();

    // The base's part, the algorithm and the seven values; signals.
    CBHEllipse& operator=(const CBHEllipse& other);

    int GetAlgorithm() const;
    // A different algorithm clears the fit.
    bool SetAlgorithm(int algorithm);
    double GetCentreX() const;
    double GetCentreY() const;
    // Null pointers are skipped; all -999.666 while not calculated. Answers
    // whether the fit is calculated.
    bool GetAxes(double* semiAxis1, double* semiAxis2, double* extentX, double* extentY,
                 double* angle) const;
    // EParameter; -999.666 while not calculated or for another type.
    double GetParameter(int type) const;

private:
    // The enabled points a fit needs with minPoints asked for.
    int RequiredPoints(int minPoints) const;
    // False, with the error raised, when an angle or a reading the algorithm
    // uses is not a number.
    bool CheckReadings();
    bool Fit();
    bool FitHarmonics(bool synthesise, bool direct);
    // Least squares of reading 2 = c cos t + s sin t + k; false when the
    // angles do not determine it.
    bool FitRadialHarmonic(double& s, double& c) const;
    void ComputeAxes();
    bool FitConic();
    // The conic's reading 2 at angle t (radians), in single precision.
    float ConicReading(double t) const;
    void SetUndefined();

    int m_algorithm = AlgorithmSynthesised;
    double m_centreX;
    double m_centreY;
    double m_semiAxis1;
    double m_semiAxis2;
    double m_extentX;
    double m_extentY;
    double m_axisAngle; // radians
};
