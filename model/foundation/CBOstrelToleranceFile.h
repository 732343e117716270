#pragma once

#include "CBQuorvaneAxoToleranceFile.h"

#include <QString>

// An Ostrel tolerance-table file in coupling terms: the file's codes turned
// into coupling types and formats, its rows into angles and offsets, as a
// tolerance table imports them.
class CBOstrelToleranceFile
{
public:
    CBOstrelToleranceFile();
    virtual ~CBOstrelToleranceFile();

    bool Load(const QString& fileName);
    // Replaces the file only when the whole table was written.
    bool Save(const QString& fileName);

    QString GetName() const;
    void SetName(const QString& name);
    QString GetDescription() const;
    void SetDescription(const QString& description);

    // The frequency code when it is 1 or 2, else 0.
    int GetFrequency() const;
    // 1 or 2; any other value is stored as 0.
    void SetFrequency(int frequency);
    bool IsType5() const;
    void SetType5(bool type5);

    // The coupling type of the file's code: 2 -> 3, 3 -> 1, 4 -> 2, any
    // other -> 0; and back, with type 0 as code 1 and an unknown type as 0.
    int GetCouplingType() const;
    void SetCouplingType(int type);
    // The coupling format of the file's code.
    int GetFormat() const;

    double GetDiameter() const;
    void SetDiameter(double diameter);
    double GetLength() const;
    void SetLength(double length);

    unsigned GetRowCount() const;
    void Resize(int count);
    // The row's rpm and its two levels' limits as angle (rad) and offset
    // (mm), converted from the file's format with its diameter and length;
    // rpm 0 and undefined limits first. False outside the table, for a
    // format the coupling type does not have, or for a level whose values do
    // not convert.
    bool GetRow(unsigned index, double& rpm, double& angle1, double& offset1, double& angle2,
                double& offset2) const;
    // Stores the row as given and sets the format code of the coupling
    // type's rows (angles only for universal joints and cardan shafts, whose
    // second values become 0); false outside the table and for the coupling
    // type code 2.
    bool SetRow(unsigned index, double rpm, double first1, double second1, double first2,
                double second2);

private:
    CBQuorvaneAxoToleranceFile m_file;
};
