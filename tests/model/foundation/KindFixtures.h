#pragma once

#include "CBBaseCoupling.h"
#include "CBEllipseMeasurement.h"
#include "SensorMeasurementFixtures.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>

// The shape of the shaft model's coupling as the measurements see it: a
// QObject that is also a coupling.
class TestCoupling : public QObject, public CBBaseCoupling
{
public:
    using QObject::QObject;
};

// Angularity and offset of both orientations.
struct Alignment
{
    double angularity0;
    double angularity1;
    double offset0;
    double offset1;
};

// Adds one reading per angle (degrees) that an ellipse with this alignment
// and sensor constant fits exactly. The fit's figures are read off
// P(theta) = A e^(i theta) + B e^(-i theta) + centre, with the stored point
// w = (value4 - value2) + i value2: the angularities are -Re P / k at 90
// and at 0 degrees, the offsets half the imaginary spans between 90 and 270
// and between 0 and 180 degrees.
inline void AddReadingsOf(CBEllipseMeasurement& m, const Alignment& k, double sensorConstant,
                          std::initializer_list<double> angles)
{
    using Complex = std::complex<double>;
    constexpr double pi = 3.141592653589793;
    const Complex difference(k.offset0, k.angularity0 * sensorConstant); // A - B
    const Complex sum(-k.angularity1 * sensorConstant, k.offset1);       // A + B
    const Complex a = (sum + difference) * 0.5;
    const Complex b = (sum - difference) * 0.5;
    const Complex centre(0.03, -0.02);
    for (const double degrees : angles)
    {
        const double theta = degrees * pi / 180.0;
        const Complex z(std::cos(theta), std::sin(theta));
        const Complex w = a * z + b * std::conj(z) + centre;
        ASSERT_NE(m.AddMeasuredPoint(0.7, w.imag(), -0.2, w.real() + w.imag(), degrees), nullptr);
    }
}

// A default ellipse-measurement frame around the given sensor-base frame:
// basement angle 0, no offset mode, a zero offset point, an empty ellipse.
inline QByteArray DefaultEllipseMeasurementFrame(const QByteArray& sensorBase)
{
    using namespace SensorMeasurementBytes;
    return Frame(ClassId::CBEllipseMeasurement, HexBytes()
                                                    .raw(sensorBase)
                                                    .be64(Bits::Zero)
                                                    .u8(0)
                                                    .raw(ZeroPointFrame())
                                                    .raw(EmptyEllipseFrame()));
}
