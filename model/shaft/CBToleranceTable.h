#pragma once

#include "CBTolerance.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBArchive;
class CBOstrelToleranceFile;

// Limits by speed: rows of an rpm with the angle and offset limits of both
// levels, looked up at the owning coupling's rpm by steps or by linear
// interpolation. A table of its own is the root of a tolerance-table file
// (the measurement-file header with user strings, then this frame).
//
// In a file it is a frame 324000: the tolerance frame, the table flag, a
// reserved int32, the key, the rows (uint32 count, five doubles each), time,
// name, comment, interpolation type, owner kind and the vector flag again.
class CBToleranceTable : public CBTolerance
{
    Q_OBJECT

public:
    // Angles in rad, offsets in mm; level 2 is the tighter limit.
    struct STableRow
    {
        double rpm = 0.0;
        double angle1 = 0.0;
        double offset1 = 0.0;
        double angle2 = 0.0;
        double offset2 = 0.0;
    };

    struct STableKeyAndName
    {
        QString name;
        QString key;
    };

    enum EInterpolationType : int
    {
        InterpolationSteps = 1,
        InterpolationLinear = 2
    };

    enum EOwnerKind : int
    {
        OwnerStandalone = 1,
        OwnerCoupling = 2
    };

    explicit CBToleranceTable(QObject* parent = nullptr, const char* name = nullptr);
    CBToleranceTable(CBCoupling* coupling, QObject* parent, const char* name);
    // The tolerance part and the table of other; a null other gives a new
    // standalone table.
    CBToleranceTable(const CBToleranceTable* other, QObject* parent, const char* name);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetToleranceType() override;

    virtual CBToleranceTable& operator=(const CBToleranceTable& other);
    // Refuses a null table and one of another coupling type, keeping the
    // rows; copies everything but the owner kind.
    virtual bool CopyTable(const CBToleranceTable* other);
    // The built-in rows of the kind at the settings' mains frequency, with
    // the built-in key, time and name.
    virtual bool CreateDefaultTable(int kind);
    // False for an unknown coupling type, without change.
    virtual bool CreateDefaultTableForCouplingType();
    // False, without change, for a file of another coupling type; else the
    // file's rows, name and description under a new key.
    virtual bool ImportOstrelToleranceFile(const CBOstrelToleranceFile* file);

    using CBBaseCoupling::GetAngle;
    using CBBaseCoupling::GetOffset;
    using CBBaseCoupling::SetCouplingType;
    // Also loads the type's built-in table.
    void SetCouplingType(ECouplingType type) override;
    // The limit of the level at the owner's rpm.
    bool GetAngle(double* out, int orientation, int level) override;
    // False, out untouched, for couplings without an offset limit.
    bool GetOffset(double* out, int orientation, int level) override;

    QString GetKey();
    void SetKey(const QString& key);
    QDateTime& GetTime();
    void SetTime(const QDateTime& time);
    QString GetName();
    void SetName(const QString& name);
    QString GetComment();
    void SetComment(const QString& comment);
    int& GetInterpolationType();
    void SetInterpolationType(const int& type);
    bool IsLinearInterpolation();
    int& GetOwnerKind();
    void SetOwnerKind(const int& kind);
    bool IsCouplingTable();
    bool IsStandaloneTable();
    bool GetTableFlag();
    void SetTableFlag(bool flag);

    QList<STableRow>& GetRows();
    int GetRowCount();
    bool AddRow(const STableRow& row);
    bool RemoveRow(unsigned index);
    bool SetRow(unsigned index, const STableRow& row);
    bool SetRows(const QList<STableRow>& rows);
    void ClearRows();

    // Rows with rpm <= -1 never count as below, rows with rpm >= 1e8 never
    // as above; -1 when there is none. The first row wins on ties.
    int FindRowBelow(double rpm, bool inclusive);
    int FindRowAbove(double rpm, bool inclusive);
    int IndexOfLowestRpm();
    int IndexOfHighestRpm();

    // The row's rpm and its limits of level 2 and level 1 in the table's
    // format, in display units; false outside the table.
    bool GetRowValues(int index, double* rpm, double* first2, double* second2, double* first1,
                      double* second1);
    bool GetRowTexts(int index, QString& rpm, QString& first2, QString& second2, QString& first1,
                     QString& second1);
    bool GetLimitValuesBothLevels(double* first2, double* second2, double* first1,
                                  double* second1);
    bool GetLimitTextsBothLevels(QString& first2, QString& second2, QString& first1,
                                 QString& second1);

    // 2 when every rpm is a multiple of 60, else 1 when of 50, else 0.
    int GetFrequencyClass();
    // The name with the mains frequency in front when it does not show one.
    QString GetDisplayName();

    // "<device id>-<seconds since 1970>-<counter>"; the counter restarts at
    // 1000000 whenever the seconds field of the clock has moved on.
    static QString GenerateKey();
    static QString GenerateKey(const QDateTime& now);
    static const QList<STableKeyAndName>& GetDefaultTableKeys();

private:
    void Init();
    void CopyTableFields(const CBToleranceTable& other);
    // The limit of one column at the owner's rpm.
    bool LookUp(double* out, double STableRow::*column);

    bool m_tableFlag = false;
    qint32 m_reserved = 0;
    int m_interpolationType = InterpolationLinear;
    int m_ownerKind = 0;
    QString m_key;
    // In UTC until asked for (see CBClock).
    QDateTime m_time;
    QString m_name;
    QString m_comment;
    QList<STableRow> m_rows;
};
