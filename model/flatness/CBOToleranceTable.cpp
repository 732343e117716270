/*
 * Owns its tolerances as heap copies; Adopt wires each one to forward signalModified to the table
 * and gives it the table's grid. Adding copies the given tolerance, so the caller keeps its own,
 * while removing and clearing delete the objects.
 */
#include "CBOToleranceTable.h"

#include "CBArchive.h"
#include "CBOTolerance.h"
#include "ClassIds.h"

#include <utility>

namespace
{
// Each stored tolerance is at least a frame head.
constexpr qint64 minimalToleranceBytes = CBArchive::FRAME_HEAD_BYTES;
} // namespace

CBOToleranceTable::CBOToleranceTable(QObject* parent, const char* name) : CBObject(parent, name)
{
    // The table's grid is still null here, so the default tolerance starts without one.
    CBOTolerance first;
    first.SetName(QStringLiteral("Default"));
    AddTolerance(first);
}

CBOToleranceTable::~CBOToleranceTable()
{
    Clear();
}

CBOToleranceTable& CBOToleranceTable::operator=(const CBOToleranceTable& other)
{
    if (&other == this)
        return *this;
    Clear();
    // Each copy goes through Adopt and so gets this table's grid, not other's.
    for (const CBOTolerance* tolerance : other.m_tolerances)
        AddTolerance(*tolerance);
    return *this;
}

int CBOToleranceTable::GetClassId()
{
    return ClassId::CBOToleranceTable;
}

CBOTolerance* CBOToleranceTable::GetTolerance(int index) const
{
    return index >= 0 && index < m_tolerances.size() ? m_tolerances[index] : nullptr;
}

void CBOToleranceTable::Adopt(CBOTolerance* tolerance)
{
    connect(tolerance, &CBObject::signalModified, this, &CBObject::signalModified);
    tolerance->SetGrid(m_grid);
    m_tolerances.append(tolerance);
}

CBOTolerance* CBOToleranceTable::AddTolerance(const CBOTolerance& tolerance)
{
    auto* copy = new CBOTolerance(&tolerance);
    Adopt(copy);
    return copy;
}

bool CBOToleranceTable::RemoveTolerance(int index)
{
    if (!GetTolerance(index))
        return false;
    // The first tolerance can be removed too, which leaves an empty table.
    delete m_tolerances.takeAt(index);
    return true;
}

void CBOToleranceTable::RemoveAllButFirst()
{
    while (m_tolerances.size() > 1)
        delete m_tolerances.takeLast();
}

int CBOToleranceTable::FindTolerance(const QString& name) const
{
    for (int i = 0; i < m_tolerances.size(); ++i)
    {
        if (m_tolerances[i]->GetName() == name)
            return i;
    }
    return -1;
}

void CBOToleranceTable::SetGrid(CBOGrid* grid)
{
    m_grid = grid;
    for (CBOTolerance* tolerance : std::as_const(m_tolerances))
        tolerance->SetGrid(grid);
}

void CBOToleranceTable::Clear()
{
    // The member is already empty while the deletions run.
    qDeleteAll(std::exchange(m_tolerances, {}));
}

bool CBOToleranceTable::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOToleranceTable))
        return false;
    if (!CBObject::Serialize(ar))
        return false;
    bool whole = true;
    if (ar.IsReading())
    {
        // Reading replaces everything: a stored count of 0 leaves the table without even the
        // default tolerance.
        Clear();
        qint32 count = 0;
        ar >> count;
        whole = ar.CheckCount(count, minimalToleranceBytes, "CBOToleranceTable::Serialize");
        for (qint32 i = 0; whole && i < count; ++i)
        {
            auto* tolerance = new CBOTolerance();
            // A failed tolerance is deleted and ends the loop; those read before it stay in the
            // table.
            whole = tolerance->Serialize(ar);
            if (whole)
                Adopt(tolerance);
            else
                delete tolerance;
        }
    }
    else
    {
        ar << qint32(m_tolerances.size());
        for (CBOTolerance* tolerance : std::as_const(m_tolerances))
            whole = whole && tolerance->Serialize(ar);
    }
    EndObject(ar, ClassId::CBOToleranceTable);
    return whole && ar.IsOk();
}
