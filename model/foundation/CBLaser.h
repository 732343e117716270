#pragma once

#include "CBObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// The laser transmitter of a measuring unit: its type and serial number.
class CBLaser : public CBObject
{
    Q_OBJECT

public:
    // Laser types, known by number; each has a name of its own.
    enum ELaserType
    {
        LaserType0 = 0,
        LaserType1 = 1,
        LaserType2 = 2, // the long-range laser
        LaserType3 = 3,
        LaserType4 = 4,
        LaserType5 = 5,
        LaserType6 = 6
    };

    explicit CBLaser(QObject* parent = nullptr, const char* name = nullptr);
    // Takes the source's fields without a signal; source may be null.
    CBLaser(const CBLaser* source, QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // Frame 353000; reading stores the fields as they are, without signals.
    bool Serialize(CBArchive& ar) override;

    // Type 0 through its setter; the serial number becomes null silently.
    virtual void Reset();

    // Takes the type silently and the serial number through its setter, then
    // signals a change in any case.
    CBLaser& operator=(const CBLaser& other);

    int GetLaserType() const;
    void SetLaserType(int type);
    QString GetSerialNumber() const;
    void SetSerialNumber(const QString& serialNumber);
    // Millimetres.
    double GetRange() const;

    QString GetLaserTypeText() const;
    // A type without a name of its own gets the text for an unknown type.
    static QString GetLaserTypeText(int type);
    // The types offered for choice, in the order they are offered.
    static QList<int> GetLaserTypes();
    static QStringList GetLaserTypeTexts();

signals:
    void signalLaserTypeChanged(int type);
    void signalLaserSerialNumberChanged(const QString& serialNumber);

private:
    int m_laserType = LaserType0;
    QString m_serialNumber;
};
