#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <optional>
#include <utility>

// Small dense linear systems of the bore fits.
namespace LinearSolve
{
template <typename T, std::size_t N> using Vector = std::array<T, N>;
template <typename T, std::size_t N> using Matrix = std::array<Vector<T, N>, N>;

// A pivot this small against the largest entry is rounding noise of a
// singular system: its solution would be huge and meaningless.
inline constexpr double ZERO_PIVOT = 1e-12;

inline double Magnitude(double value)
{
    return std::abs(value);
}

// Pivoting compares complex entries by |re| + |im|.
inline double Magnitude(const std::complex<double>& value)
{
    return std::abs(value.real()) + std::abs(value.imag());
}

// Forward elimination with partial pivoting (the largest entry of the
// column). determinant becomes the product of the pivots; false at the first
// pivot that isZero refuses, before anything is divided by it.
template <typename T, std::size_t N, typename IsZero>
bool Eliminate(Matrix<T, N>& a, Vector<T, N>& b, T& determinant, IsZero isZero)
{
    determinant = T(1);
    for (std::size_t k = 0; k < N; ++k)
    {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < N; ++i)
        {
            if (Magnitude(a[i][k]) > Magnitude(a[pivot][k]))
                pivot = i;
        }
        std::swap(a[k], a[pivot]);
        std::swap(b[k], b[pivot]);
        determinant = determinant * a[k][k];
        if (isZero(a[k][k]))
            return false;
        for (std::size_t i = k + 1; i < N; ++i)
        {
            const T factor = a[i][k] / a[k][k];
            for (std::size_t j = k; j < N; ++j)
                a[i][j] = a[i][j] - factor * a[k][j];
            b[i] = b[i] - factor * b[k];
        }
    }
    return true;
}

// The solution of an eliminated system.
template <typename T, std::size_t N>
Vector<T, N> BackSubstitute(const Matrix<T, N>& a, const Vector<T, N>& b)
{
    Vector<T, N> x{};
    for (std::size_t i = N; i-- > 0;)
    {
        T sum = b[i];
        for (std::size_t j = i + 1; j < N; ++j)
            sum = sum - a[i][j] * x[j];
        x[i] = sum / a[i][i];
    }
    return x;
}

// Nothing for a singular system or one holding numbers that are not finite.
template <typename T, std::size_t N>
std::optional<Vector<T, N>> Gauss(Matrix<T, N> a, Vector<T, N> b)
{
    double scale = 0.0;
    for (const auto& row : a)
    {
        for (const T& entry : row)
            scale = std::max(scale, Magnitude(entry));
    }
    const auto isZero = [&](const T& pivot)
    { return !(Magnitude(pivot) > ZERO_PIVOT * scale) || !std::isfinite(scale); };
    T determinant;
    if (!Eliminate(a, b, determinant, isZero))
        return std::nullopt;
    return BackSubstitute(a, b);
}

// The single-precision solver of the conic fit: each row and its right side
// divided by the row's largest entry, then elimination. Answers the
// determinant, the product of the pivots; x is the solution when that is
// not 0, else all zeros.
template <std::size_t N>
float ScaledSingle(Matrix<float, N> a, Vector<float, N> b, Vector<float, N>& x)
{
    x.fill(0.0f);
    for (std::size_t i = 0; i < N; ++i)
    {
        float largest = 0.0f;
        for (const float entry : a[i])
            largest = std::max(largest, std::abs(entry));
        if (largest == 0.0f)
            continue;
        for (float& entry : a[i])
            entry = entry / largest;
        b[i] = b[i] / largest;
    }
    float determinant = 0.0f;
    if (!Eliminate(a, b, determinant, [](float pivot) { return pivot == 0.0f; }) ||
        determinant == 0.0f)
        return 0.0f;
    x = BackSubstitute(a, b);
    return determinant;
}
} // namespace LinearSolve
