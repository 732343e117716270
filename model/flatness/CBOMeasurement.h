#pragma once

#include "CBOResultXy.h"
#include "CBObject.h"

#include <QDateTime>
#include <QString>

class CBArchive;

// One reading taken at a flatness point. The kinds give its result pair;
// their type code also precedes each measurement in a point's stream.
//
// Every new measurement (not a copy) takes the next id of one process-wide
// counter, which the job parameters store and set again when read, so ids
// repeat across files. The counter wraps from INT_MAX to INT_MIN as a 32-bit
// field does.
//
// In a file: frame 912000 holding the id (int32), the time, the measurement
// text and the used-to-average flag (bool). A kind opens its frame around it.
class CBOMeasurement : public CBObject
{
    Q_OBJECT

public:
    enum EType
    {
        TypeSensor = 0,
        TypeManual = 1,
        TypeMove = 2
    };

    // The next id, time now, used to average.
    explicit CBOMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Id, time, text and flag of source (the counter does not move); the
    // defaults without one.
    CBOMeasurement(const CBOMeasurement* source, QObject* parent = nullptr,
                   const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    virtual int GetType() const = 0;
    // The id.
    virtual int GetIndex() const;
    virtual CBOResultXy GetResult() const = 0;
    virtual double GetPointValue() const;

    // Id, time, text and flag of other; signals.
    CBOMeasurement& operator=(const CBOMeasurement& other);

    const QDateTime& GetTime() const;
    // Stores a different time and signals; true.
    bool SetTime(const QDateTime& time);
    // The current date-time.
    void StampTime();
    const QString& GetMeasurementText() const;
    // No signal.
    void SetMeasurementText(const QString& text);
    bool IsUsedToAverage() const;
    // Signals a change.
    void SetUsedToAverage(bool used);
    // A sensor measurement, not a move one.
    bool IsSensorMeasurement() const;

    static int GetNextId();
    static void SetNextId(int id);

private:
    // The counter's value, which then moves on.
    static int TakeNextId();

    int m_id;
    // In UTC until asked for (see CBClock); the point compares it as it is.
    friend class CBOPoint;
    mutable QDateTime m_time;
    QString m_text;
    bool m_usedToAverage = true;

    static inline int s_nextId = 0;
};
