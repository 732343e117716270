#pragma once

#include "CBBaseCoupling.h"
#include "CBSensorBaseMeasurement.h"
#include "CBTarget.h"
#include "CBToleranceMaxValue.h"
#include "CBToleranceSlidingFriction.h"
#include "CBToleranceTable.h"
#include "CBTrainElement.h"
#include "CBValue.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

class CBArchive;
class CBBaseMeasurement;
class CBTolerance;
class CBTrain;

// The coupling between two machines of a train: its geometry, type and
// result format, the rpm, the sensor setup new measurements copy, the
// measurements taken on it, its targets and its three tolerances, and the
// results (measured, target, corrected) with their grading.
//
// In a file it is a frame 307000: the train element and coupling geometry
// frames, rpm, flags, the current measurement, the tolerance choice, the
// target and tolerance frames, the sensor setup, the measurement list and
// the sensor-to-spacer distance.
class CBCoupling : public CBTrainElement, public CBBaseCoupling
{
    Q_OBJECT

public:
    enum EMeasurementKind : int
    {
        MeasurementDialGauge = 1,
        MeasurementManual = 2,
        MeasurementMove = 3,
        MeasurementOstrel = 4,
        MeasurementTessary = 5,
        MeasurementWexfold = 6
    };

    enum EResultType : int
    {
        ResultMeasured = 1,
        ResultTarget = 2,
        ResultMeasuredMinusTarget = 3,
        ResultCorrection = 4,
        ResultMeasuredMinusCorrection = 5,
        ResultTargetWithThermalGrowth = 6,
        ResultMeasuredMinusTargetWithThermalGrowth = 7
    };

    // Most measurements a coupling holds, whatever the settings allow.
    static constexpr int MAX_MEASUREMENTS = 100;

    explicit CBCoupling(QObject* parent = nullptr, const char* name = nullptr);
    // A coupling of the train, starting at the train's default rpm.
    CBCoupling(CBTrain* train, QObject* parent, const char* name);
    // A null coupling copies nothing.
    CBCoupling(const CBCoupling* a_pCoupling, QObject* parent, const char* name);
    ~CBCoupling() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    using CBTrainElement::operator=;
    double GetLength() override;
    int GetElementType() override;
    int RaiseError(int errorCode, int messageId, const QString& where,
                   const QString& text) override;
    bool CheckBeforeResults(long* elementId) override;
    void DeleteAllMeasurements() override;
    virtual CBCoupling& operator=(const CBCoupling& other);
    virtual bool HasSelectedMeasurement();
    // One measurement's own result in the coupling's format.
    virtual bool GetMeasurementResult(int index, int orientation, QString& first, QString& second,
                                      double* firstValue, double* secondValue);
    virtual bool GetMeasurementResultSigns(int index, int orientation, QString& first,
                                           QString& second, bool* firstNotNegative,
                                           bool* secondNotNegative);
    // The measured result of a history label (-1: the selected measurements).
    virtual bool GetMeasuredResultTexts(int labelId, int orientation, QString& first,
                                        QString& second, double* firstValue, double* secondValue);
    virtual bool GetResultSigns(int labelId, int orientation, QString& first, QString& second,
                                bool* firstNotNegative, bool* secondNotNegative);
    virtual bool SerializeMeasurements(CBArchive& ar);

    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    int GetLastError(bool clear) override;

    using CBBaseCoupling::SetCouplingType;
    void SetCouplingType(ECouplingType type) override;
    bool SetCouplingFormat(ECouplingFormat format) override;
    bool GetResultTextsAndValues(int orientation, QString& first, QString& second,
                                 double* firstValue, double* secondValue,
                                 int resultType) override;
    bool GetResultTextsAndSigns(int orientation, QString& first, QString& second,
                                bool* firstNotNegative, bool* secondNotNegative,
                                int resultType) override;
    int GetMode() override;
    bool IsAvailable(const double* length, QString* message) override;
    void OnValuesChanged() override;

    CBValue& GetRpm();
    void SetRpm(double value, const QString& text);
    CBValue& GetDistFromSensorToCoupling();
    void SetDistFromSensorToCoupling(double value, const QString& text);
    CBValue& GetDistFromSensorToLaser();
    void SetDistFromSensorToLaser(double value, const QString& text);
    CBValue& GetDistFromSensorToSpacer();
    void SetDistFromSensorToSpacer(double value, const QString& text);
    int GetSensorPosition();
    void SetSensorPosition(int position);
    int GetLaserPosition();
    void SetLaserPosition(int position);
    CBSensorBaseMeasurement& GetSensorSetup();

    bool IsToleranceEnabled();
    void SetToleranceEnabled(bool enabled);
    bool IsTargetsEnabled();
    bool SetTargetsEnabled(bool enabled);
    int GetToleranceType();
    void SetToleranceType(int type);
    void SetToleranceEnabledAndType(bool enabled, int type);
    // The current tolerance: the maximum values for type 1, sliding friction
    // for 2, the table otherwise.
    CBTolerance& GetTolerance();
    CBToleranceTable& GetToleranceTable();
    CBToleranceMaxValue& GetToleranceMaxValue();
    CBToleranceSlidingFriction& GetToleranceSlidingFriction();
    CBTarget& GetTarget();
    bool GetKeepTableTolerance();
    void SetKeepTableTolerance(bool keep);
    int GetCurrentMeasurementMode();
    void SetCurrentMeasurementMode(int mode);
    int GetCurrentMeasurement();
    void SetCurrentMeasurement(int index);

    int GetMeasurementCount();
    CBBaseMeasurement* GetMeasurementAt(int index);
    CBBaseMeasurement* GetLastMeasurement();
    QString GetLastMeasurementName();
    QDateTime GetLastMeasurementTime();
    // Null when the limits are reached or the kind is unknown; a measurement
    // added by the user becomes the only selected and the current one.
    CBBaseMeasurement* AddMeasurement(int measurementKind, bool loading);
    CBBaseMeasurement* AddMeasurement(const CBBaseMeasurement* source, bool loading);
    bool DeleteMeasurementAt(int index);
    bool CopyMeasurements(const CBCoupling* other);
    bool CheckLimits();
    void DeselectAllMeasurements();
    bool CanSelectMeasurement(int index, bool checkNeighbours);
    void UpdateMeasurementLinks(int labelId);
    void SelectMeasurementsByLabel(int labelId);
    void RemoveMeasurementLinks(int labelId);

    // {offset, angle} of orientation 0 in out0 and of orientation 1 in out1.
    bool GetMeasuredResult(double out0[2], double out1[2], int labelId);
    bool GetTargetResult(double out0[2], double out1[2]);
    void ApplyMachineCorrection(double out0[2], double out1[2], int resultType);
    bool GetResult(int resultType, double out0[2], double out1[2]);

    // Gradings of a result: 0 within level 2, 1 within level 1, 2 outside
    // or not decidable. A vector tolerance judges both orientations together.
    int GetToleranceState(int orientation, int resultType);
    int GetFirstValueToleranceState(int orientation, int resultType);
    int GetSecondValueToleranceState(int orientation, int resultType);
    int GetVectorToleranceState(int orientation, int resultType);
    // Whether the result lies just beyond the acceptable limit, in a band as
    // wide as the two limits lie apart; false for vector tolerances.
    bool IsNearTolerance(int orientation, int resultType);
    // {offset limit, angle limit} of the current tolerance.
    bool GetToleranceLimits(double out[2], int orientation, int level);

    static bool ValidateRpm(const double* value, void* context, QString* message);
    static bool ValidateSpacerDistance(const double* value, void* context, QString* message);

private slots:
    void slotRPMChanged();
    void slotDistFromSensorToLaserChanged();
    void slotDistFromSensorToCouplingChanged();
    void slotDistFromSensorToSpacerChanged();
    void slotCouplingLengthChanged();

private:
    static constexpr int FLAG_TOLERANCE = 1;
    static constexpr int FLAG_TARGETS = 2;

    // named: the coupling takes the next "Coupling%1" name as a user name.
    void Init(bool named);
    std::array<CBTolerance*, 3> Tolerances();
    // Target, tolerances, sensor setup and measurements, in error order.
    QList<CBObject*> Parts();
    // Whether the flag changed.
    bool SetFlag(int flag, bool on);
    static void SetSigns(double first, double second, bool* firstNotNegative,
                         bool* secondNotNegative);
    // Sensor measurements with the setup's positions and without the
    // distance take the setup's (only those of onlyKind when it is not 0).
    void FillMissingDistance(CBValue* (CBSensorBaseMeasurement::*distance)(),
                             void (CBSensorBaseMeasurement::*setDistance)(double, const QString&),
                             int onlyKind);
    // Same sensor and laser positions as the setup.
    bool SameSetup(const CBSensorBaseMeasurement& measurement) const;
    void CopyFrom(const CBCoupling& other, const char* where);
    CBTrain* Train() const;
    // Whether the settings keep a sensor-to-spacer distance (bool key 13).
    static bool IsSpacerDistanceInUse();
    void UpdateDistFromSpacer();
    // The spacer distance after a read: derived or undefined when missing.
    void DeriveSpacerDistanceAfterRead();
    void SpacerDistanceOnTypeChange(ECouplingType oldType, ECouplingType newType);
    CBBaseMeasurement* CreateMeasurement(int kind);
    CBBaseMeasurement* CopyMeasurement(const CBBaseMeasurement* source);
    // Puts a new measurement into the list as AddMeasurement does.
    CBBaseMeasurement* Insert(CBBaseMeasurement* measurement, bool loading);
    // Texts and values of a pair {offset, angle} in the coupling's format.
    bool FormatResult(const double pair[2], QString& first, QString& second, double* firstValue,
                      double* secondValue);
    bool MeasurementPair(int index, int orientation, double pair[2]);
    // The orientation's angle and offset of the result; false when there is none.
    bool ResultOf(int orientation, int resultType, double& angle, double& offset);
    // The first and second values of the tolerance's format.
    void FormatPair(CBTolerance& tolerance, double angle, double offset, double& first,
                    double& second);

    CBValue m_rpm;
    int m_flags = 0;
    bool m_reserved = false;
    int m_currentMeasurement = 0;
    bool m_keepTableTolerance = false;
    int m_currentMeasurementMode = 1;
    CBSensorBaseMeasurement m_sensorSetup;
    QList<CBBaseMeasurement*> m_measurements; // owned
    CBTarget m_target;
    int m_toleranceType = CBTolerance::ToleranceTable;
    CBToleranceTable m_toleranceTable;
    CBToleranceMaxValue m_toleranceMaxValue;
    CBToleranceSlidingFriction m_toleranceSlidingFriction;
    CBValue m_distSensorToSpacer;
};
