/*
 * Turns a flatness validator's error code into a message from the module's string table. A fixed
 * table pairs each validator code with a string id and is searched linearly. A code that is not in
 * the table falls back to the unknown-error text. GetText returns an empty text while no error
 * owns the object.
 */
#include "CAxoFlatnessErrorImpl.h"

#include "CAxoError.h"
#include "CBrevikValidator.h"
#include "CMVString.h"

namespace
{
struct SErrorText
{
    int code;
    unsigned stringId;
};

// Not in code order: the text of too few columns came last to the table.
constexpr SErrorText errorTexts[] = {
    {CBrevikValidator::ErrorTooManyPoints, 1331},
    {CBrevikValidator::ErrorTooManyRows, 1332},
    {CBrevikValidator::ErrorTooFewRows, 1333},
    {CBrevikValidator::ErrorTooManyColumns, 1334},
    {CBrevikValidator::ErrorTooFewColumns, 1343},
    {CBrevikValidator::ErrorTooManyCircles, 1335},
    {CBrevikValidator::ErrorTooFewCircles, 1336},
    {CBrevikValidator::ErrorTooManySegments, 1337},
    {CBrevikValidator::ErrorTooFewSegments, 1338},
    {CBrevikValidator::ErrorTooManyMeasurements, 1339},
    {CBrevikValidator::ErrorTooManyFixedPoints, 1340},
    {CBrevikValidator::ErrorTooFewFixedPoints, 1341},
};
// Used for any result code that has no row in the table above.
constexpr unsigned unknownErrorText = 1342;

unsigned StringIdOf(int code)
{
    for (const SErrorText& text : errorTexts)
    {
        if (text.code == code)
            return text.stringId;
    }
    return unknownErrorText;
}
} // namespace

CAxoFlatnessErrorImpl::~CAxoFlatnessErrorImpl() = default;

std::wstring CAxoFlatnessErrorImpl::GetText() const
{
    const CAxoError* error = GetError();
    if (!error)
        return {};
    CMVString text;
    // The id always comes from the table or from the fallback, so every owned error produces a
    // loaded string.
    text.LoadString(StringIdOf(error->ExGetResultCode()));
    return text;
}
