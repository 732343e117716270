#pragma once

// The type codes of the flatness grids: the code ahead of a grid's frame in
// a file, and what a grid's GetGridType answers.
namespace GridType
{
inline constexpr int Rectangular = 1;
inline constexpr int Circular = 2;
inline constexpr int SingleLine = 3;
} // namespace GridType
