#pragma once

#include "CBBaseCoupling.h"
#include "CBObject.h"
#include "CBQuorvaneAxoFile.h"

#include <QList>
#include <QString>

class CBArchive;
class CBCoupling;
class QIODevice;

// What a coupling's result is judged against: limits at two levels, level 2
// the tighter (excellent) and level 1 the wider (acceptable). The level
// argument of the CBBaseCoupling operations is that level here. Type,
// diameter and length come from the owning coupling when there is one; the
// limits live in the CBBaseCoupling part and in the derived classes.
// A tolerance table is also the root of a file, so every tolerance carries a
// file header.
//
// In a file it is a frame 321000 inside the derived class's frame: the
// CBBaseCoupling frame, then the vector flag.
class CBTolerance : public CBObject, public CBBaseCoupling
{
    Q_OBJECT

public:
    enum EToleranceType : int
    {
        ToleranceTable = 0,          // limits by speed, CBToleranceTable
        ToleranceMaxValue = 1,       // fixed limits, CBToleranceMaxValue
        ToleranceSlidingFriction = 2 // an angle limit from a sliding velocity
    };

    explicit CBTolerance(QObject* parent = nullptr, const char* name = nullptr);
    // Starts as a copy of the coupling's CBBaseCoupling part.
    CBTolerance(CBCoupling* coupling, QObject* parent, const char* name);
    // The CBBaseCoupling part, owner and vector flag of other; a null other
    // gives a new tolerance.
    CBTolerance(const CBTolerance* other, QObject* parent, const char* name);
    ~CBTolerance() override;

    int GetClassId() override;
    bool CheckHeader(QIODevice* device, bool reading) override;
    bool Serialize(CBArchive& ar) override;
    // The CBBaseCoupling part and the vector flag; the owner stays.
    virtual CBTolerance& operator=(const CBTolerance& other);
    virtual int GetToleranceType() = 0;
    // Orientation 0's limits of the level in display units.
    virtual bool GetLimitValues(double* first, double* second, int level);
    virtual bool GetLimitTexts(QString& first, QString& second, int level);

    using CBBaseCoupling::SetCouplingType;
    ECouplingType GetCouplingType() override;
    ECouplingFormat GetCouplingFormat() override;
    int RaiseError(int errorCode, int messageId, const QString& where,
                   const QString& text) override;
    int GetLastError(bool clear) override;
    double GetCouplingDiameterValue() override;
    CBValue& GetCouplingDiameter() override;
    CBValue& GetCouplingLength() override;
    void OnValuesChanged() override;

    // Takes the coupling's type and format; the coupling is not owned.
    void SetCoupling(CBCoupling* coupling);
    bool IsVector() const;
    void SetVector(bool vector);
    // The owner's RPM; undefined without an owner.
    double GetRpm();
    CBQuorvaneAxoFile& GetFileHeader();

    static const QList<int>& GetToleranceTypes();
    static QString GetToleranceTypeText(int type);

private:
    void InitTolerance();

    CBCoupling* m_owner = nullptr; // not owned
    bool m_vector = false;
    CBQuorvaneAxoFile m_fileHeader;
};
