/*
 * Stores a real and an imaginary part as floats, with no arithmetic of its own.
 */
#include "CAxoComplex.h"

CAxoComplex::CAxoComplex(float real, float imag)
    : m_real(real)
    , m_imag(imag)
{
}

void CAxoComplex::Set(float real, float imag)
{
    m_real = real;
    m_imag = imag;
}

float CAxoComplex::Real() const
{
    return m_real;
}

float CAxoComplex::Imag() const
{
    return m_imag;
}
