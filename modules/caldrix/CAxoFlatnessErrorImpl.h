#pragma once

#include "CAxoErrorImpl.h"

#include <string>

// The text of a flatness plane's error (CBrevikValidator::EErrorCode), from
// the module's string table by the error's result code; a code without a
// text of its own reads "Unknown error.".
class CAxoFlatnessErrorImpl : public CAxoErrorImpl
{
public:
    ~CAxoFlatnessErrorImpl() override;

    // Empty until an error owns the object.
    std::wstring GetText() const override;
};
