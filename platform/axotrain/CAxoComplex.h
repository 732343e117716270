#pragma once

// A complex number of the host's ellipse fits.
class CAxoComplex
{
public:
    CAxoComplex() = default;
    CAxoComplex(float real, float imag);

    void Set(float real, float imag);
    float Real() const;
    float Imag() const;

    bool operator==(const CAxoComplex&) const = default;

private:
    float m_real = 0.0f;
    float m_imag = 0.0f;
};
