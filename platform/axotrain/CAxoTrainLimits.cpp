/*
 * Holds the limits in a vector of owned pointers, keyed by limit id. Both AddDimLimit forms build
 * a limit and pass it to Store, which keeps each id unique. Lookups search the vector linearly.
 * CheckLimit, GetMin and GetMax answer neutral values for an id the table does not hold.
 */
#include "CAxoTrainLimits.h"

#include "CAxoError.h"
#include "CAxoSettings.h"

CAxoTrainLimits::CAxoTrainLimits() = default;

CAxoTrainLimits::~CAxoTrainLimits() = default;

CAxoDimLimit* CAxoTrainLimits::AddDimLimit(int id, float minimum, float maximum, float threshold,
                                           bool checkMinimum, bool checkMaximum)
{
    // The inch bounds are set to UNDEFINED.
    return AddDimLimit(id, minimum, maximum, CAxoSettings::UNDEFINED, CAxoSettings::UNDEFINED,
                       threshold, checkMinimum, checkMaximum);
}

CAxoDimLimit* CAxoTrainLimits::AddDimLimit(int id, float minimum, float maximum,
                                           float minimumInch, float maximumInch, float threshold,
                                           bool checkMinimum, bool checkMaximum)
{
    return Store(std::make_unique<CAxoDimLimit>(id, minimum, maximum, minimumInch, maximumInch,
                                                threshold, checkMinimum, checkMaximum));
}

CAxoDimLimit* CAxoTrainLimits::GetLimit(int id) const
{
    // Because Store keeps ids unique, at most one limit can match.
    for (const auto& limit : m_limits)
    {
        if (limit->GetId() == id)
            return limit.get();
    }
    return nullptr;
}

int CAxoTrainLimits::GetCount() const
{
    return static_cast<int>(m_limits.size());
}

int CAxoTrainLimits::CheckLimit(float value, int id, float* out) const
{
    if (const CAxoDimLimit* limit = GetLimit(id))
        return limit->Check(value, out);
    // For an unknown id the value is passed through unchanged and the check reports ErrorOK.
    if (out)
        *out = value;
    return CAxoError::ErrorOK;
}

float CAxoTrainLimits::GetMin(int id) const
{
    const CAxoDimLimit* limit = GetLimit(id);
    // A 0 from this call cannot be told apart from a limit whose bound really is 0.
    return limit ? limit->GetMin() : 0.0f;
}

float CAxoTrainLimits::GetMax(int id) const
{
    const CAxoDimLimit* limit = GetLimit(id);
    return limit ? limit->GetMax() : 0.0f;
}

CAxoDimLimit* CAxoTrainLimits::Store(std::unique_ptr<CAxoDimLimit> limit)
{
    for (auto& existing : m_limits)
    {
        if (existing->GetId() == limit->GetId())
        {
            // In place, so that a pointer to the earlier limit stays valid.
            *existing = *limit;
            return existing.get();
        }
    }
    // A new id is appended to the end. Each limit lives in its own heap allocation, so pointers
    // handed out earlier survive vector growth.
    m_limits.push_back(std::move(limit));
    return m_limits.back().get();
}
