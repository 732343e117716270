#pragma once

#include "CBClock.h"
#include "CBOResultXy.h"
#include "CBObject.h"
#include "CBValue.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBArchive;
class CBOGrid;
class CBOMeasurement;
class CBOMeasurementParameters;
class CBOPointAggregator;

// One measuring position of a flatness grid: its name, whether it takes
// part in the evaluation (used) and holds the reference plane (fixed), a
// target offset and the measurements taken there, whose marked ones give
// the point's average. The grid owns its points; a point owns its
// measurements.
//
// In a file: frame 915000 with the name, the hand-named, used and fixed
// flags, the offset, a uint32 count and per measurement its int32 type code
// (0 sensor, 1 manual, 2 move) and its frame.
class CBOPoint : public CBObject
{
    Q_OBJECT

public:
    CBOPoint(CBOGrid* grid, QObject* parent = nullptr, const char* name = nullptr);
    // A point of grid that then takes other's state (other may be null).
    CBOPoint(const CBOPoint* other, CBOGrid* grid, QObject* parent = nullptr,
             const char* name = nullptr);
    // Un-fixes itself first, so that the grid's count of fixed points drops.
    ~CBOPoint() override;

    // Copies of other's measurements replace the own ones; name, flags
    // (fixed without the grid's limit), offset, running id, average and
    // latest time are copied; no signal.
    CBOPoint& operator=(const CBOPoint& other);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading replaces the measurements; an unknown measurement type code
    // fails the read with the archive's read error. Writing leaves the
    // measurements out while the work omits them.
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the first of the measurements.
    int GetLastError(bool clear) override;

    virtual CBValue* GetX() = 0;
    virtual CBValue* GetY() = 0;
    virtual CBValue* GetAngle() = 0;
    virtual CBValue* GetDiameter() = 0;
    // Clears the link to aggregator, whichever of the point's lines it is.
    virtual void DetachAggregator(CBOPointAggregator* aggregator) = 0;
    // Rebuilds the name from the lines' names.
    virtual void UpdateName();
    // A line of the point was named: the point's name follows unless it
    // was named by hand.
    virtual void OnAggregatorNameChanged(const QString& name, CBOPointAggregator* sender) = 0;

    const QString& GetName() const { return m_name; }
    // A name set here stays until ClearManualName.
    void SetName(const QString& name);
    void ClearManualName();
    bool IsNameSetByHand() const { return m_nameSetByHand; }

    bool IsUsed() const { return m_used; }
    // A point taken out of the evaluation is un-fixed too.
    void SetUsed(bool used);
    bool IsFixed() const { return m_fixed; }
    // False, with a record, beyond the grid's fixed points or for a point
    // that is not used.
    bool SetFixed(bool fixed);
    bool CanFix();

    const CBValue& GetOffset() const { return m_offset; }
    void SetOffset(const CBValue& offset);
    bool HasOffset() const;

    // 2 the average, 3 (0, offset), else the average less (0, offset).
    CBOResultXy GetResult(int mode) const;
    const CBOResultXy& GetAverage() const { return m_average; }
    const QDateTime& GetLatestTime() const { return CBClock::MakeLocal(m_latestTime); }
    int GetId() const { return m_id; }
    CBOGrid* GetGrid() const { return m_grid; }
    // The measurement parameters of the grid's work; null without either.
    CBOMeasurementParameters* GetMeasurementParameters() const;

    int GetMeasurementCount() const { return int(m_measurements.size()); }
    // Null outside the list.
    CBOMeasurement* GetMeasurement(int index) const;
    // False, with a record, once the point holds the most measurements
    // a point may hold.
    bool CanAddMeasurement();
    int GetRemainingMeasurements() const;
    // Appends a copy of m. Without check the copy keeps its flag and time.
    // With check it is refused beyond the limit, else stamped now and marked:
    // exclusive, or where the averaging rule refuses it beside the marked
    // ones, it is the only marked one.
    CBOMeasurement* AddMeasurement(const CBOMeasurement& m, bool check, bool exclusive);
    bool RemoveMeasurementAt(int index);
    // No recalculation, no signal.
    void ClearMeasurements();
    bool IsMeasurementUsedToAverage(int index) const;
    bool HasMeasurementUsedToAverage() const;
    bool IsUsedMeasurementMoved() const;
    // Marks or unmarks a measurement for the average. A move measurement is
    // averaged only alone, sensor and manual ones only with no move
    // measurement between them: a refusal answers false with a record.
    bool SetMeasurementUsedToAverage(int a_iIndex, bool a_bSetToAvg);
    bool SetMeasurementUsedToAverage(CBOMeasurement* measurement, bool setToAvg);
    void CalculateAverage();
    void UpdateLatestTime();

protected slots:
    void slotMeasurementChange();

protected:
    // The name the lines give: stored without the hand-named flag, no signal.
    void SetAutomaticName(const QString& name) { m_name = name; }
    // The stored names of the point's two lines after sender was named
    // name; the other line's name is fetched while it is still unknown.
    // False when sender is neither line or the name did not change.
    static bool FollowLineName(const QString& name, CBOPointAggregator* sender,
                               CBOPointAggregator* first, QString& firstName,
                               CBOPointAggregator* second, QString& secondName);

private:
    void Adopt(CBOMeasurement* measurement);
    void DeleteMeasurements();
    // The message id that refuses marking the measurement at index beside
    // the marked ones (0 when allowed); with includeSelf its own mark counts.
    int MarkingRefusal(int index, bool includeSelf) const;
    bool ReadMeasurements(CBArchive& ar);
    bool WriteMeasurements(CBArchive& ar);
    bool AreMeasurementsOmitted() const;

    QString m_name;
    bool m_nameSetByHand = false;
    bool m_used = true;
    bool m_fixed = false;
    CBValue m_offset;
    int m_id;
    CBOResultXy m_average;
    // In UTC until asked for (see CBClock).
    mutable QDateTime m_latestTime;
    QList<CBOMeasurement*> m_measurements;
    CBOGrid* m_grid;
};
