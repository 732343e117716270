#pragma once

#include <cstdint>
#include <limits>
#include <string>

// The host library's settings: the undefined number and the user's decimal
// separator, with which the host writes value texts and reads typed ones.
class CAxoSettings
{
public:
    enum EOrientation : int
    {
        OrientationVertical = 0,
        OrientationHorizontal = 1
    };

    enum ESide : int
    {
        SideLeft = 0,
        SideRight = 1
    };

    // The host's undefined number, the float with the bits 0x7F7FC99E.
    static constexpr float UNDEFINED = 3.4e38f;
    // A time of the bore / centerline model that was never set. Times are
    // seconds since 1970 UTC, before 1970 negative.
    static constexpr std::int64_t NULL_TIME = std::numeric_limits<std::int64_t>::min();

    static CAxoSettings& GetInstance();

    // Every number from 3.4e38 up (infinity too) is undefined.
    static bool IsUndefined(float value);
    static bool IsDefined(float value);

    // The user's decimal separator, from the user's locale until set.
    wchar_t GetDecimalSeparator() const;
    void SetDecimalSeparator(wchar_t separator);

    // Reads a typed number: an optional sign, digits with at most one decimal
    // separator ("." or the user's), blanks around it allowed. ok is false,
    // and number unchanged, for anything else and for a number beyond the
    // float range.
    void CheckString(const std::wstring& text, float& number, bool& ok) const;

private:
    CAxoSettings();

    wchar_t m_decimalSeparator;
};
