#pragma once

#include "CAxoError.h"
#include "CAxoErrorSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Keeps every error a check hands over.
class RecordingSink : public CAxoErrorSink
{
public:
    void ReceiveError(std::unique_ptr<CAxoError> error) override
    {
        m_errors.push_back(std::move(error));
    }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const auto& error : m_errors)
            codes.push_back(error->ExGetResultCode());
        return codes;
    }
    const std::vector<std::unique_ptr<CAxoError>>& Errors() const { return m_errors; }

private:
    std::vector<std::unique_ptr<CAxoError>> m_errors;
};

// Collects the validator's trace lines, each without its time stamp and
// severity, while the switch lets Info lines through.
class ValidatorTraceTest : public ::testing::Test
{
protected:
    ValidatorTraceTest();
    ~ValidatorTraceTest() override;

    // The messages written since the last call.
    std::vector<std::wstring> TakeLines();

private:
    std::wstring m_trace;
};
