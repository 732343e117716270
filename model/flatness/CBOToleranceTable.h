#pragma once

#include "CBObject.h"

#include <QList>
#include <QString>

class CBArchive;
class CBOGrid;
class CBOTolerance;

// The tolerances of one grid, in order; a new table holds one named
// "Default". Every change of a tolerance is passed on as the table's
// signalModified.
//
// In a file: frame 926000 holding an int32 count and each tolerance's frame.
class CBOToleranceTable : public CBObject
{
    Q_OBJECT

public:
    explicit CBOToleranceTable(QObject* parent = nullptr, const char* name = nullptr);
    ~CBOToleranceTable() override;
    // Copies of other's tolerances replace the own ones; the grid stays.
    CBOToleranceTable& operator=(const CBOToleranceTable& other);

    int GetClassId() override;
    // Reading replaces the tolerances by exactly the stored ones.
    bool Serialize(CBArchive& ar) override;

    int GetCount() const { return int(m_tolerances.size()); }
    // Null outside the table.
    CBOTolerance* GetTolerance(int index) const;
    // Appends a copy of tolerance, of the table's grid.
    CBOTolerance* AddTolerance(const CBOTolerance& tolerance);
    bool RemoveTolerance(int index);
    void RemoveAllButFirst();
    // The first index with that name, -1 when none.
    int FindTolerance(const QString& name) const;
    // The grid of the table and of every tolerance.
    void SetGrid(CBOGrid* grid);
    CBOGrid* GetGrid() const { return m_grid; }
    void Clear();

private:
    void Adopt(CBOTolerance* tolerance);

    CBOGrid* m_grid = nullptr;
    QList<CBOTolerance*> m_tolerances;
};
