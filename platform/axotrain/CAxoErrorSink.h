#pragma once

#include <memory>

class CAxoError;

// Where the host collects the errors a module's check finds (a validator of
// a flatness plane): it takes each new error and owns it from then on.
class CAxoErrorSink
{
public:
    virtual ~CAxoErrorSink() = default;

    virtual void ReceiveError(std::unique_ptr<CAxoError> error) = 0;
};
