#pragma once

#include "CAxoDimLimit.h"

#include <memory>
#include <vector>

// The table of limits a conversion into an instrument tests a host train
// against, one limit a limit id.
class CAxoTrainLimits
{
public:
    CAxoTrainLimits();
    CAxoTrainLimits(const CAxoTrainLimits&) = delete;
    CAxoTrainLimits& operator=(const CAxoTrainLimits&) = delete;
    ~CAxoTrainLimits();

    // A limit with one range (in millimetres); it replaces the ranges and
    // value info of a limit of the same id. The limit stays the table's.
    CAxoDimLimit* AddDimLimit(int id, float minimum, float maximum, float threshold,
                              bool checkMinimum, bool checkMaximum);
    // The same with a second range in inches; checks use the first.
    CAxoDimLimit* AddDimLimit(int id, float minimum, float maximum, float minimumInch,
                              float maximumInch, float threshold, bool checkMinimum,
                              bool checkMaximum);
    // Null for an id the table does not hold.
    CAxoDimLimit* GetLimit(int id) const;
    int GetCount() const;

    // CAxoDimLimit::Check of the limit; an id the table does not hold answers
    // 0 and leaves the value as it is.
    int CheckLimit(float value, int id, float* out = nullptr) const;
    // The bounds; 0 for an id the table does not hold.
    float GetMin(int id) const;
    float GetMax(int id) const;

private:
    CAxoDimLimit* Store(std::unique_ptr<CAxoDimLimit> limit);

    std::vector<std::unique_ptr<CAxoDimLimit>> m_limits;
};
