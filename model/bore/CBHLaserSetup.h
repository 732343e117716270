#pragma once

#include "CBClock.h"
#include "CBHMeasuringUnit.h"
#include "CBHTrendPoint.h"
#include "CBObject.h"
#include "CBValue.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CBArchive;
class CBHOverhaul;
class CBMeasuredPoint;

// One placement of the laser beam that serves as the reference line of a
// bore job: up to three units (laser, measuring sensor, control sensor) with
// their axial positions, the laser direction that follows from where laser
// and control sensor stand, the trend points of the laser-drift check with
// their reference, and the largest drift still accepted. Measurements refer
// to a setup by its id, which a process-wide counter hands out.
//
// A setup becomes measured with its first trend point and when a measurement
// is taken with it; from then on its type is locked and the direction no
// longer follows the unit positions.
//
// In a file: frame 800007 with id, selected flag, name, type, date-time,
// measured flag, the reference trend point behind a flag, the counted trend
// points, each unit behind a flag, the control-sensor flag, the direction
// and the drift limit's value frame.
class CBHLaserSetup : public CBObject
{
    Q_OBJECT

public:
    enum EType
    {
        Type1 = 1, // a fixed laser, optionally watched by a control sensor
        Type2 = 2  // a rotating laser: the rotating reference of the job
    };

    enum ELaserDirection
    {
        ControlSensorAhead = 0, // the control sensor stands further along the axis than the laser
        ControlSensorBehind = 1 // the opposite; sensor measurements negate their X
    };

    // A new id from the counter, created now.
    explicit CBHLaserSetup(int type, QObject* parent = nullptr, const char* name = nullptr);
    // A new id and no overhaul; everything else copied from other, without a
    // signal. Type 1 when other is null.
    CBHLaserSetup(const CBHLaserSetup* other, QObject* parent = nullptr,
                  const char* name = nullptr);
    ~CBHLaserSetup() override;

    // Everything of other, id and overhaul included; one signal.
    CBHLaserSetup& operator=(const CBHLaserSetup& other);
    // What a job template keeps of other: id, selection, date, name, units
    // and their settings as a measuring-free type 1 setup without trend points.
    void CopyAsTemplate(const CBHLaserSetup& other);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading replaces everything stored; a stored id at or above the
    // counter raises the counter above it.
    bool Serialize(CBArchive& ar) override;
    virtual int GetId() const;
    // The units' errors too when deep.
    void ClearError(bool deep) override;
    // The own error, else the first of laser, sensor and control sensor.
    int GetLastError(bool clear) override;

    bool IsSelected() const;
    void SetSelected(bool selected);
    const QString& GetName() const;
    void SetName(const QString& name);
    const QDateTime& GetDateTime() const;
    void SetDateTime(const QDateTime& dateTime);
    int GetType() const;
    bool IsType1() const;
    bool IsType2() const;
    int GetDirection() const;
    void SetDirection(int direction);
    bool IsMeasured() const;
    void SetMeasured(bool measured);
    CBValue& GetDriftErrorLimit();
    const CBValue& GetDriftErrorLimit() const;
    // The overhaul that holds the setup; not stored.
    QObject* GetOverhaul() const;
    void SetOverhaul(QObject* overhaul);

    CBHMeasuringUnit* GetLaser();
    const CBHMeasuringUnit* GetLaser() const;
    CBHMeasuringUnit* GetSensor();
    const CBHMeasuringUnit* GetSensor() const;
    CBHMeasuringUnit* GetControlSensor();
    const CBHMeasuringUnit* GetControlSensor() const;
    // Each creates its unit with its defaults unless it exists.
    void CreateLaser();
    void CreateSensor();
    // Also enables the control sensor.
    void CreateControlSensor();
    void RemoveLaser();
    void RemoveSensor();
    // Also disables the control sensor.
    void RemoveControlSensor();

    // The flag is set, the unit exists and the setup is of type 1.
    bool IsControlSensorEnabled() const;
    // Enabling creates the unit when missing; type 2 setups refuse it.
    void SetControlSensorEnabled(bool enabled);
    // Where a new control sensor goes (mm): 200 mm from the laser, 100 inch
    // outside the metric system.
    double GetDefaultControlSensorPosition() const;

    // Only an unmeasured setup without trend points changes its type.
    bool CanChangeType() const;
    // False for a type other than 1 and 2 or a setup that cannot change.
    bool SetType(int type);

    // Refused (false) unless X and Y are defined. The setup becomes
    // measured, and the first point also becomes the reference.
    bool AddTrendPoint(const CBHTrendPoint& point);
    // The same for a reading that was not collected on the trend screen,
    // taken now.
    bool AddTrendPoint(const CBMeasuredPoint& point);
    int GetTrendPointCount() const;
    // Null outside the list.
    CBHTrendPoint* GetTrendPoint(int index) const;
    CBHTrendPoint* GetLastTrendPoint() const;
    bool RemoveTrendPoint(const int& index);
    // The reference point stays, and so does the measured flag.
    void RemoveAllTrendPoints();
    // The trend points of other replace the own ones.
    bool CopyTrendPoints(const CBHLaserSetup& other);
    CBHTrendPoint* GetReferenceTrendPoint() const;
    // A copy of point, or none for null; a point without X or Y is ignored.
    void SetReferenceTrendPoint(const CBHTrendPoint* point);

    // The planes measured with the setup; -1 without an overhaul to count in.
    int GetMeasuredPlaneCount() const;

    static QString GetTypeName(int type);
    static QString GetDirectionName(int direction);
    static QList<int> GetTypeList();
    static QList<int> GetDirectionList();
    static QStringList GetTypeNames();
    static QStringList GetDirectionNames();

    // The validator of the drift limit: 0 to 5 mm (0.2 inch outside the
    // metric system), both ends included.
    static bool CheckDriftErrorLimit(const double* value, void* context, QString* message);

public slots:
    // While the control sensor is in use and the setup is not measured, the
    // direction follows the positions of laser and control sensor.
    void slotControlSensorChanged();

private:
    using UnitPtr = std::unique_ptr<CBHMeasuringUnit>;

    // The owner, when it is a job.
    const CBHOverhaul* OwningJob() const;
    void InitDriftErrorLimit();
    // A unit of this setup named after textId.
    UnitPtr NewUnit(int kinds, int textId);
    // A copy of unit for this setup, or none.
    UnitPtr CopyUnit(const UnitPtr& unit);
    // The direction follows the unit's position.
    void FollowPosition(CBHMeasuringUnit& unit);
    void RemoveUnit(UnitPtr& unit);
    void DeleteUnits();
    // Units and what goes with them, without a signal.
    void CopyEquipment(const CBHLaserSetup& other);
    // Reference and trend points, without a signal.
    void CopyTrend(const CBHLaserSetup& other);
    bool Read(CBArchive& ar);
    void Write(CBArchive& ar);
    bool ReadUnit(CBArchive& ar, UnitPtr& unit, void (CBHLaserSetup::*create)());
    void WriteUnit(CBArchive& ar, const UnitPtr& unit);
    QList<CBHMeasuringUnit*> Units() const;

    // The last id handed out.
    static inline int s_lastId = 100;

    QPointer<QObject> m_owner;
    bool m_selected = true;
    QString m_name;
    // In UTC until asked for (see CBClock).
    mutable QDateTime m_dateTime = CBClock::Now();
    std::unique_ptr<CBHTrendPoint> m_reference;
    std::vector<std::unique_ptr<CBHTrendPoint>> m_trendPoints;
    UnitPtr m_laser;
    UnitPtr m_sensor;
    UnitPtr m_controlSensor;
    int m_type;
    bool m_controlSensorEnabled = false;
    bool m_measured = false;
    int m_direction = ControlSensorAhead;
    int m_id = ++s_lastId;
    CBValue m_driftErrorLimit;
};
