#pragma once

#include "CBObject.h"

#include <QDateTime>
#include <QString>

class CBArchive;

// The base of every job root: who made and last changed the job, on which
// devices, when, and the units it was made with.
//
// In a file: frame 314000, also inside a derived root's frame, holding the
// job id, modifier, creator, creating and modifying device id (strings), the
// creation and modification dates, a reserved int32, the length unit code
// and the temperature unit code.
class CBMeasurementWork : public CBObject
{
    Q_OBJECT

public:
    // A new job: a fresh id, the settings' user and device, now, the
    // settings' units.
    explicit CBMeasurementWork(QObject* parent = nullptr, const char* name = nullptr);
    // A new job that then takes other's strings, dates and ints (other may
    // be null), without a signal.
    CBMeasurementWork(const CBMeasurementWork* other, QObject* parent = nullptr,
                      const char* name = nullptr);

    int GetClassId() override;
    // Writing stamps the modification date with now first.
    bool Serialize(CBArchive& ar) override;

    // Copies the strings, dates and ints and signals in any case.
    virtual CBMeasurementWork& operator=(const CBMeasurementWork& other);
    virtual QString GetTypeText() = 0;
    virtual QString GetTypeText(int type) = 0;
    // Without a settings instance: empty strings, mm and degrees Celsius.
    virtual void SetDefaults();

    QString& GetId();
    QString& GetModifierName();
    QString& GetCreatorName();
    QString& GetCreatingDeviceId();
    QString& GetModifyingDeviceId();
    QDateTime& GetCreationDate();
    QDateTime& GetModificationDate();

    int GetLengthUnitCode();
    void SetLengthUnitCode(int code);
    int GetTemperatureUnitCode();
    void SetTemperatureUnitCode(int code);

private:
    void CopyFields(const CBMeasurementWork& other);

    QString m_id;
    QString m_modifierName;
    QString m_creatorName;
    QString m_creatingDeviceId;
    QString m_modifyingDeviceId;
    // In UTC until asked for (see CBClock).
    QDateTime m_creationDate;
    QDateTime m_modificationDate;
    qint32 m_reserved = 0; // carried through the file only
    qint32 m_lengthUnitCode = 0;
    qint32 m_temperatureUnitCode = 0;
};
