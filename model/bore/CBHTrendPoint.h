#pragma once

#include "CBMeasuredPoint.h"

#include <QDateTime>

class CBArchive;

// One reading of the laser-drift check: a measured point with the time it was
// taken and whether it was collected on the trend screen.
//
// In a file: the point's frame 333000, then a sibling frame 800022 with the
// date-time and the collected flag.
class CBHTrendPoint : public CBMeasuredPoint
{
public:
    // Readings and angle undefined, taken now.
    explicit CBHTrendPoint(bool collected);
    // The point, date-time and flag of other; a new point not collected when
    // other is null.
    explicit CBHTrendPoint(const CBHTrendPoint* other);
    CBHTrendPoint(const CBHTrendPoint& other);

    // The point only.
    using CBMeasuredPoint::operator=;
    CBHTrendPoint& operator=(const CBHTrendPoint& other);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Readings and angle undefined, taken now, disabled, not collected.
    void Reset() override;

    const QDateTime& GetDateTime() const;
    void SetDateTime(const QDateTime& dateTime);
    bool IsCollectedInTrendScreen() const;
    void SetCollectedInTrendScreen(bool collected);

private:
    // In UTC until asked for (see CBClock).
    mutable QDateTime m_dateTime;
    bool m_collected;
};
