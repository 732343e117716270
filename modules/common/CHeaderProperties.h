#pragma once

class CBQuorvaneAxoFile;
class CMVProperties;

// The exchange between a measurement-file header and the host file's
// properties: "name", "user", "company", "plant", "area", "train",
// "comment", "url", "user.2" to "user.8" for the strings, and "timeMeas" for
// the time, in seconds since 1970 written in radix 10. 0 seconds stands for
// a header without a time, which is how such a header stores it.
class CHeaderProperties
{
public:
    // Before a shaft file or a tolerance table is saved: each non-empty
    // string property into its field (an empty or missing one leaves the
    // field as it was), and the time always, from "timeMeas" with the
    // default 0.
    static void ToHeader(const CMVProperties& properties, CBQuorvaneAxoFile& header);
    // Before a bore / centerline file is saved: every string property into
    // its field, an empty or missing one as an empty field, and the time
    // from "timeMeas" with the current time as default.
    static void AllToHeader(const CMVProperties& properties, CBQuorvaneAxoFile& header);
    // When a shaft file has been converted into the host, or a bore /
    // centerline file opened: every string into its property, empty ones
    // too; "timeMeas" only from a header with a time.
    static void FromHeader(const CBQuorvaneAxoFile& header, CMVProperties& properties);
    // When a tolerance table has been converted into the host: as
    // FromHeader, but an empty name leaves the host's "name" as it was.
    static void TableFromHeader(const CBQuorvaneAxoFile& header, CMVProperties& properties);
};
