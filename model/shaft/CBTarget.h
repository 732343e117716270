#pragma once

#include "CBBaseCoupling.h"
#include "CBObject.h"
#include "CBValue.h"

#include <QList>
#include <QMetaObject>
#include <QString>

class CBArchive;
class CBBaseMeasurement;

// The target alignment of one coupling. A short flexible coupling (type 0)
// takes targets for each of its two sides and combines them into the
// coupling target, which the CBBaseCoupling part holds; other types have the
// combined target only. The level argument of the CBBaseCoupling operations
// is the side here. Diameter and length follow the owning coupling until the
// user sets them.
//
// In a file it is a frame 320000: the CBBaseCoupling frame, the side, the
// side values (angle and offset of sides 0 and 1) and the two user flags.
class CBTarget : public CBObject, public CBBaseCoupling
{
    Q_OBJECT

public:
    enum ECouplingSide : int
    {
        Side0 = 0,      // one shaft end of the coupling
        Side1 = 1,      // the other shaft end
        SideCoupling = 2 // the whole coupling: both sides combined
    };

    explicit CBTarget(QObject* parent = nullptr, const char* name = nullptr);
    CBTarget(CBBaseCoupling* coupling, QObject* parent, const char* name);
    // Copies the CBBaseCoupling part, the side values, the user flags, the
    // side and the owner; a null other gives a new target.
    CBTarget(const CBTarget* other, QObject* parent, const char* name);
    ~CBTarget() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    virtual CBTarget& operator=(const CBTarget& other);
    virtual void TakeCouplingDiameter();
    virtual void TakeCouplingLength();

    using CBBaseCoupling::GetAngle;
    using CBBaseCoupling::GetFirstValue;
    using CBBaseCoupling::GetOffset;
    using CBBaseCoupling::GetSecondValue;
    bool GetFirstValue(double* out, int orientation, int side) override;
    bool GetSecondValue(double* out, int orientation, int side) override;
    int RaiseError(int errorCode, int messageId, const QString& where,
                   const QString& text) override;
    int GetLastError(bool clear) override;
    void SetResults(const CBBaseMeasurement* measurement) override;
    bool GetAngle(double* out, int orientation, int side) override;
    bool GetOffset(double* out, int orientation, int side) override;
    void OnValuesChanged() override;

    // Takes the coupling's type and format and follows its diameter and
    // length from now on; a null coupling only forgets the owner.
    void SetCoupling(CBBaseCoupling* coupling);
    // 0 for every coupling type but 0.
    int GetSide();
    void SetSide(int side);
    void SetCouplingDiameterByUser(double displayValue, const QString& text);
    void SetCouplingLengthByUser(double displayValue, const QString& text);
    void ClearUserGeometryFlags();
    // A pair in display units of the format, for one side or the whole
    // coupling. False for an unknown side or a pair that does not convert;
    // nothing changes then.
    bool SetTargetValues(double first, double second, int orientation, ECouplingSide side);
    // The side's pair in display units; false when a value the format has is
    // undefined or cannot be computed. Such a failure leaves no error behind.
    bool GetTargetValues(int orientation, double* first, double* second, int side);
    bool GetTargetTextsAndSigns(int orientation, QString& first, QString& second,
                                bool* firstNotNegative, bool* secondNotNegative, int side);
    // The combined target and the side values 0.0 with an empty text.
    void ResetTargets();

    static const QList<int>& GetCouplingSides();
    static QString GetSideText(int side);
    // The target diameter and length a coupling without either gets, as a
    // display value; undefined without a settings instance.
    static double GetDefaultTargetSize();

protected slots:
    void slotCouplingDiameterModified();
    void slotCouplingLengthModified();

private:
    void InitTarget();
    void CopyTarget(const CBTarget& other);
    void ReleaseCoupling();
    // The owner's value as a display value, or the default size when it has
    // none or 0.
    static double OwnerSize(const CBValue& value);
    // The combined values of the orientation, computed again from the sides.
    void CombineSides(int orientation);
    CBValue* SideAngle(int side);
    // The angle and offset of a type-0 target: the combined pair or one side's.
    bool GetAngleAndOffset(int orientation, int side, double& angle, double& offset);
    CBValue* SideOffset(int side);

    int m_side = Side0;
    CBBaseCoupling* m_owner = nullptr; // not owned
    bool m_diameterSetByUser = false;
    bool m_lengthSetByUser = false;
    CBValue m_angleSide0[2];
    CBValue m_offsetSide0[2];
    CBValue m_angleSide1[2];
    CBValue m_offsetSide1[2];
    QMetaObject::Connection m_diameterConnection;
    QMetaObject::Connection m_lengthConnection;
};
