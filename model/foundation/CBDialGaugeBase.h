#pragma once

class CBValue;

// The operations on the readings of one dial indicator: four values in
// millimetres at the positions 0 to 3 (quarter turns in rotation order).
// Positions 0 and 2 are the pair of orientation 1, positions 1 and 3 that of
// orientation 0. Every array passed here holds four values.
//
// Readings taken all round satisfy r0 + r2 = r1 + r3; a normalised set also
// starts at 0, which is how an indicator is zeroed at the first position.
class CBDialGaugeBase
{
public:
    static constexpr int POSITIONS = 4;

    virtual ~CBDialGaugeBase() = default;

    // Stores a, b, c, d (base unit) at the positions 0 to 3.
    static void SetReadings(CBValue* values, double a, double b, double c, double d);
    static void SetReadingsUndefined(CBValue* values);
    // False, and the readings untouched, when any of them is undefined.
    static bool Normalize(double& r0, double& r1, double& r2, double& r3);
    // Normalize on the values, which keep their readings when it fails.
    static bool NormalizeValues(CBValue* values);
    // The normalised readings whose pair of orientation 1 differs by x and
    // whose pair of orientation 0 differs by y (r3 - r1).
    static void SetFromTwo(CBValue* values, double x, double y);
    // Readings count as equal within 0.0001 mm, sign included.
    static bool AlmostEqual(double a, double b);
    static bool Matches(double a, double b, double c, double d, const CBValue* values);
    // Starts at 0 and normalisation would change nothing; readings that
    // cannot be normalised are not normalised.
    static bool IsNormalized(const CBValue* values);

protected:
    // The values already hold what SetFromTwo(values, x, y) would store.
    static bool MatchesTwo(const CBValue* values, double x, double y);
    // What a bracket's sag adds to the pair of orientation 1: it bends the
    // bracket at both positions. An undefined sag adds nothing.
    static double TwiceSag(double sag);
};
