#pragma once

#include "CBHResultPlane.h"
#include "CBHResultXy.h"

#include <QList>
#include <QString>

class CBArchive;
class CBHLaserSetup;
class CBHMeasurementXy;

// A plane with the centre measurements taken at it, in the order they were
// added, and the plane's centre result from them. The plane owns its
// measurements; one deleted elsewhere leaves the list.
//
// Which measurements count: inside a plane a Move measurement counts only as
// the last one, and it hides every measurement before it.
//
// In a file: frame 800020 holding the result plane's frame 800019, the
// uint32 count of measurements and, for each, its kind code (int32) and its
// frame.
class CBHMeasurementPlane : public CBHResultPlane
{
    Q_OBJECT

public:
    explicit CBHMeasurementPlane(QObject* parent = nullptr, const char* name = nullptr);
    CBHMeasurementPlane(double innerDistance, QObject* parent = nullptr,
                        const char* name = nullptr);
    // The result plane of source, its measurable flag and copies of its
    // measurements; a new id and no element.
    CBHMeasurementPlane(const CBHMeasurementPlane* source, QObject* parent = nullptr,
                        const char* name = nullptr);
    ~CBHMeasurementPlane() override;

    int GetClassId() override;
    // The measurements too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading replaces the measurements; a kind code outside 0 to 5 fails
    // the read, since nothing tells how long its frame is.
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the first of the measurements.
    int GetLastError(bool clear) override;
    // A null element is ignored.
    void SetElement(CBHElement* element) override;

    using CBHResultPlane::Assign;
    // The result plane, measurable flag and copies of the measurements of other.
    virtual void Assign(const CBHMeasurementPlane& other);
    // Null when empty.
    virtual CBHMeasurementXy* GetLastMeasurement() const;
    // Null outside the list.
    virtual CBHMeasurementXy* GetMeasurement(int index) const;
    virtual CBHMeasurementXy* GetMeasurementAt(int index) const;
    virtual CBHMeasurementXy* FindLastMeasurementOfSetup(int setupId) const;
    // Adds a copy of measurement, linked to this plane and to measurement's
    // setup, which becomes measured; null for a kind outside 0 to 5. With
    // deselectOthers a Move or a selected copy deselects the measurements
    // before it, unless they belong to a rotating laser.
    virtual CBHMeasurementXy* AddMeasurement(const CBHMeasurementXy& measurement,
                                             bool deselectOthers);
    // Deletes the measurement at index. With removeLinked a carried-over Move
    // also takes the Moves of its setup and date-time out of the structure's
    // other planes (they are not deleted).
    virtual bool RemoveMeasurementAt(int index, bool removeLinked);
    // Takes measurement out of the list; it is not deleted.
    virtual bool TakeMeasurement(CBHMeasurementXy* measurement);
    // Deletes every measurement.
    virtual void RemoveAllMeasurements();
    // Position in the list, or -1.
    virtual int IndexOfMeasurement(const CBHMeasurementXy* measurement) const;
    virtual int GetMeasurementCountOfSetup(int setupId) const;
    virtual int GetMeasurementCount() const;
    virtual int GetSelectedCountOfSetup(int setupId) const;
    virtual int GetSelectedCount() const;
    // The list position of the n-th (from 0) measurement of the setup, or -1.
    virtual int GetMeasurementIndexOfSetup(int setupId, int n) const;
    // Whether a measurement of kind may be taken at this plane: by the
    // element's type and whether the job's laser rotates.
    virtual bool CanAddKind(int kind) const;
    // No measurements, measurable again.
    virtual void Reset();
    virtual bool HasSelectedMove() const;

    // A measurement linked to setup, selected unless includeUnselected.
    bool HasMeasurementOfSetup(const CBHLaserSetup* setup, bool includeUnselected) const;
    int GetSelectedCountOtherKinds(int kind) const;
    // A measurement at fromIndex or later is of kind.
    bool HasKindFrom(int kind, int fromIndex) const;
    // Copies of other's measurements replace the own ones.
    bool CopyListOfMeasurements(const CBHMeasurementPlane& other);

    bool IsMeasurable() const;
    void SetMeasurable(bool measurable);
    // The measurable flag, and the control sensor of the job's last setup
    // enabled when the plane reaches one.
    bool IsControlSensorUsable() const;
    // 1 for elements of types 0 to 4, 7 and 8; 3 for type 6 unless the laser
    // rotates; else 0.
    int GetMeasuringClass() const;
    bool HasMeasuringClassOne() const;

    // The mean of the selected measurements' spliced results, newest first,
    // up to the first Move; undefined for a type-0 plane or when none counts.
    CBHResultXy GetResult() const;
    // The same in the line of reference, over the measurements of the setups
    // connected to it.
    CBHResultXy GetResultInSetup(const CBHLaserSetup* reference) const;
    // Mode 1: of the job's last setup, or none at all without one; mode 2:
    // of the setups connected to setupId (the job's reference for -1); any
    // other mode: any. Selected ones only unless includeUnselected.
    bool HasMeasurements(int mode, bool includeUnselected, int setupId) const;

    // The mean fit deviation of the selected oval measurements that have
    // one; undefined when none has.
    double GetMeanOvalDeviation() const;
    QString GetMeanOvalDeviationText() const;
    // The mean quality of the selected measurements of the setup (of all
    // for -1); undefined when there are none.
    double GetMeanQuality(int criterion, int setupId) const;
    QString GetMeanQualityText(int criterion, int setupId) const;

protected slots:
    void slotMeasurementRemoved(QObject* object);

private:
    // Links a measurement made for this plane and appends it.
    void Adopt(CBHMeasurementXy* measurement);
    // Takes the Moves that move carried over to out of the other planes.
    void TakeLinkedMoves(CBHMeasurementXy& move);
    // The mean of the contributions of the measurements that count, walked
    // from the newest and stopping after the first Move, whether it counted
    // or not. Undefined for a type-0 plane or when no contribution is defined.
    template <typename Accepts, typename Contribution>
    CBHResultXy MeanResult(Accepts accepts, Contribution contribution) const;
    void DeleteMeasurements();
    bool ReadMeasurements(CBArchive& ar);
    // Null while the plane reaches no job.
    const CBHLaserSetup* JobsLastLaserSetup() const;
    // Whether the job's laser rotates; false while the plane reaches no job.
    bool IsRotating() const;
    // The setup and those the job's splice connects to it.
    QList<qint32> SetupsConnectedTo(int setupId) const;
    // The element's type; -1 without element.
    int ElementType() const;

    QList<CBHMeasurementXy*> m_measurements;
    bool m_measurable = true;
};
