#pragma once

#include "CBOMeasurement.h"

// The process-wide measurement-id counter as it was before the test, back
// when the guard goes.
class NextIdGuard
{
public:
    NextIdGuard() : m_nextId(CBOMeasurement::GetNextId()) {}
    ~NextIdGuard() { CBOMeasurement::SetNextId(m_nextId); }
    NextIdGuard(const NextIdGuard&) = delete;
    NextIdGuard& operator=(const NextIdGuard&) = delete;

private:
    int m_nextId;
};
