#pragma once

#include <optional>

// The coupling formats of the instrument, as the host's couplings show their
// results through their coupling mode: pure functions of an angle a (rad), an
// offset o, a diameter D and a length L (mm). A value that a format does not
// have, or whose operands are not all there, is empty.
//
// | format | first value          | second value        |
// |--------|----------------------|---------------------|
// | 0      | a                    | none                |
// | 1      | D sin a              | none                |
// | 2      | a                    | o                   |
// | 3      | D sin a              | o                   |
// | 4      | o + a L / 2          | o - a L / 2         |
// | 5      | -D (o - a L / 2) / L | D (o + a L / 2) / L |
// | 6      | -(o - a L / 2) / L   | (o + a L / 2) / L   |
// | 7      | D sin a              | o + a L / 2         |
// | 8      | D sin a              | o - a L / 2         |
// | 9      | a                    | o + a L / 2         |
// | 10     | a                    | o - a L / 2         |
class CAxoCouplingFormula
{
public:
    using Number = std::optional<double>;

    struct SGeometry
    {
        Number diameter;
        Number length;
    };

    static constexpr int FORMAT_COUNT = 11;

    // The format of a host coupling mode (CAxoBaseCoupling::ECplMode); -1 for
    // a mode outside 1 to 11.
    static int FormatOfMode(int mode);
    // Whether the first (0) or second (1) value of the format is an angle.
    static bool IsAngle(int format, int value);
    // The geometry the format needs: a diameter for the gaps (above 0 for
    // formats 5, 7, 8), a length for the spacer formats 4 to 10 (above 0 for
    // formats 4 to 6).
    static bool IsGeometryComplete(int format, const SGeometry& geometry);

    static Number FirstValue(int format, Number angle, Number offset, const SGeometry& geometry);
    static Number SecondValue(int format, Number angle, Number offset, const SGeometry& geometry);

    // The angle and offset whose values are first and second, for a complete
    // geometry; the offset is empty for formats 0 and 1. False for an unknown
    // format, an incomplete geometry and a gap beyond what the diameter
    // allows.
    static bool AngleAndOffset(int format, double first, double second, const SGeometry& geometry,
                               double& angle, Number& offset);
};
