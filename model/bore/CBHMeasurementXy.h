#pragma once

#include "CBHLaserSetup.h"
#include "CBHResultXy.h"
#include "CBObject.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class CBArchive;
class CBHMeasurementPlane;

// The centre measurement of a bore plane: the bore centre relative to the
// laser line of one laser setup, as the result X / Y (mm) with a third value
// for fits. The kinds compute the result in Calculate; the result member
// always holds the last calculation.
//
// The setup is not owned and not stored: the file keeps its id, and the
// plane links the setup again after loading.
//
// In a file: frame 800008 with the setup id, the date-time, the selected
// flag and the result's frame 800014. A kind opens its own frame around it.
class CBHMeasurementXy : public CBObject
{
    Q_OBJECT

public:
    enum EKind
    {
        KindManual = 0,
        KindOval = 1,
        KindMove = 2,
        KindAbsolute = 3,
        KindTwoPoints = 4,
        KindOrthodoxTurbine = 5
    };

    // Not selected, dated 1900-01-01 00:00 local time, without setup.
    explicit CBHMeasurementXy(QObject* parent = nullptr, const char* name = nullptr);
    // Selection, date-time, setup id and result of other, without a signal;
    // setup and plane stay unlinked.
    CBHMeasurementXy(const CBHMeasurementXy* other, QObject* parent = nullptr,
                     const char* name = nullptr);

    int GetClassId() override;
    // The result too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Reading unlinks the setup.
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the result's.
    int GetLastError(bool clear) override;

    virtual int GetKind() = 0;
    // 1 to 4 for the oval kind, 0 for the others.
    virtual int GetMeasurementMode() = 0;
    virtual QString GetKindName();
    virtual QString GetMeasurementModeName();
    virtual bool IsSensorMeasurement();
    // Result undefined, not selected, the date back to 1900-01-01 (the time
    // of day stays).
    virtual void Reset();
    // 0 (not acceptable), 1 (acceptable) or 2 (good) for a quality criterion.
    virtual int GetQualityLevel(int criterion) = 0;
    // The threshold quality of GetQualityLevel.
    virtual double GetQuality(int criterion);
    // Selection, date-time, setup and plane links and result of other.
    virtual void Assign(const CBHMeasurementXy& other);
    // Computes the result member from the kind's inputs.
    virtual void Calculate() = 0;

    // The stored flag; inside a plane a Move measurement counts as selected
    // only while it is the last one, and any other kind only while no Move
    // measurement follows it.
    bool IsSelected();
    // Answers whether the flag changed. Selecting a measurement that a later
    // Move measurement of its plane hides is refused.
    bool Select(bool selected);

    QDateTime& GetDateTime();
    // Answers whether it changed.
    bool SetDateTime(const QDateTime& dateTime);
    // Signals even when the time is the same.
    void SetDateTimeNow();

    int GetLaserSetupId() const;
    CBHLaserSetup* GetLaserSetup() const;
    // Also takes the id of a setup given.
    void SetLaserSetup(CBHLaserSetup* setup);
    // 0 without setup.
    int GetLaserSetupType() const;

    CBHMeasurementPlane* GetPlane() const;
    // A previous plane takes the measurement out of its list first.
    void SetPlane(CBHMeasurementPlane* plane);

    // Calculates first.
    CBHResultXy& GetResult();
    // The result in the line of reference; undefined while the setup is not
    // selected. The splice of the job that holds the setup works it out;
    // outside a job the result stays in its own line.
    CBHResultXy GetSplicedResult(const CBHLaserSetup* reference);
    // The spliced result as shown: mm with three decimals in the metric
    // system, mils with one otherwise; "---" while undefined.
    void GetResultTexts(QString& yText, QString& xText);
    // The quality cut to two decimals and shown with two; "---" while undefined.
    QString GetQualityText(int criterion);

protected:
    CBHResultXy m_result;

private:
    QPointer<CBHLaserSetup> m_laserSetup;
    QPointer<CBHMeasurementPlane> m_plane;
    // In UTC until asked for (see CBClock).
    QDateTime m_dateTime;
    bool m_selected = false;
    int m_laserSetupId = 0;
};
