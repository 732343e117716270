#pragma once

#include "CBClock.h"
#include "CBHistoryLink.h"
#include "CBObject.h"

#include <QDateTime>
#include <QString>

// Base of every shaft alignment measurement: its identity, when and how it
// was taken, who took it, whether it counts for the coupling result, the
// history labels it belongs to, and the operations through which couplings
// and converters read results without knowing the measurement kind.
//
// Every kind writes this base in the frame 302000, whatever its own class.
class CBBaseMeasurement : public CBObject
{
    Q_OBJECT

public:
    // Takes the next id of the process-wide counter.
    explicit CBBaseMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Copies what operator= copies, without its final signal; the counter is
    // not touched, and a null source leaves the id undefined (-1).
    CBBaseMeasurement(const CBBaseMeasurement* source, QObject* parent = nullptr,
                      const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    // Copies id, time, mode, reference type, selection and history links,
    // sets the coupling, and signals a change in any case. The operator name
    // stays.
    virtual CBBaseMeasurement& operator=(const CBBaseMeasurement& other);
    virtual int GetMeasurementId();
    // 1 dial gauge, 2 manual, 3 move, 4 Ostrel, 5 Tessary, 6 Wexfold; 0 here.
    virtual int GetMeasurementType();
    virtual int GetMeasurementMode();
    virtual void SetMeasurementMode(int mode);
    virtual int GetState();
    // Back to mode 0; id, time and links stay.
    virtual void Reset();
    virtual bool Check() = 0;
    virtual bool IsSensorMeasurement();
    virtual bool IsEllipseMeasurement();
    virtual int GetStateFlags(int which);
    // Offset (element 0) and angularity (element 1) of each orientation.
    virtual bool GetResults(double orientation0[2], double orientation1[2]);
    virtual bool GetAngularity(double& value, int orientation);
    virtual bool GetOffset(double& value, int orientation);
    // 0 below level 1, 1 at level 1, 2 at level 2.
    virtual int GetQualityClass(int criterion);
    virtual double GetQuality(int criterion);

    static int GetNextMeasurementId();
    static void SetNextMeasurementId(int id);

    int GetReferenceType() const;
    void SetReferenceType(int type);
    QDateTime& GetTime();
    // Always true.
    bool SetTime(const QDateTime& time);
    void SetTimeToNow();
    bool IsSelected() const;
    void SetSelected(bool selected);
    QString& GetOperatorName();
    // Not a change of the measurement: no signal.
    void SetOperatorName(const QString& name);

    void AddHistoryLink(int labelId);
    void RemoveHistoryLink(int labelId);
    // Linked while selected, unlinked otherwise.
    void UpdateHistoryLink(int labelId);
    // Selected exactly when linked.
    void SelectByHistoryLink(int labelId);
    bool HasHistoryLink(int labelId) const;
    // Linked to some label of the list (not only to marks).
    bool HasHistoryLinks() const;
    const CBHistoryLink& GetHistoryLink() const;

    // The coupling that holds the measurement; not owned, and forgotten when
    // it is destroyed.
    void SetCoupling(QObject* coupling);
    QObject* GetCoupling() const;

    // The quality with two decimals, or the undefined text.
    QString GetQualityText(int criterion);

signals:
    // For listeners; the model itself never emits it.
    void signalCouplingRecalculate();

private slots:
    void slotCouplingDestroyed();

private:
    static inline int s_nextMeasurementId = 0;

    int m_measurementId;
    int m_measurementMode = 0;
    int m_referenceType = 0;
    // In UTC until GetTime asks for it (see CBClock).
    QDateTime m_time = CBClock::Now();
    QString m_operatorName = QString(QLatin1String(""));
    bool m_selected = false;
    CBHistoryLink m_historyLink;
    QObject* m_coupling = nullptr;
};
