#pragma once

#include <array>
#include <cstddef>
#include <utility>

// A fixed number of fields by index (orientations, sides, levels, feet). An
// index outside the array reads the fill value, and what is written there is
// dropped: it lands in a spare slot that is set back to the fill value on
// the next access.
template <class T, int N>
class CAxoArrayT
{
public:
    explicit CAxoArrayT(const T& fill)
        : m_items(Filled(fill, std::make_index_sequence<N + 1>()))
        , m_fill(fill)
    {
    }

    static constexpr int Size() { return N; }
    static constexpr bool IsIndex(int index) { return index >= 0 && index < N; }

    T& operator[](int index)
    {
        if (IsIndex(index))
            return m_items[static_cast<std::size_t>(index)];
        m_items[N] = m_fill;
        return m_items[N];
    }
    const T& operator[](int index) const
    {
        return IsIndex(index) ? m_items[static_cast<std::size_t>(index)] : m_fill;
    }

private:
    template <std::size_t... I>
    static std::array<T, N + 1> Filled(const T& fill, std::index_sequence<I...>)
    {
        return {{(static_cast<void>(I), fill)...}};
    }

    std::array<T, N + 1> m_items;
    T m_fill;
};
