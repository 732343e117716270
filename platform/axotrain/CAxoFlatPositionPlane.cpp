/*
 * Keeps a grid of flatness points row by row in one child list, with one dimension per row and one
 * per column held in separate vectors. Create sets the counts, resets the dimensions and name
 * offsets, and fills the list with new points, so GetPoint and the dimension accessors rely on
 * Create having sized everything to match. A point is found at row times column count plus column.
 * Tolerances and maximum results are two-slot arrays the host fills, and Dump writes the base
 * plane first, then the members, the dimensions and every point.
 */
#include "CAxoFlatPositionPlane.h"

#include "CAxoDump.h"

#include <algorithm>

namespace
{
// Reads one entry of a dimension vector and returns the shared undefined length constant for any
// index outside it, so callers never read past the end.
const CAxoValue& At(const std::vector<CAxoValue>& values, int index)
{
    if (index < 0 || index >= static_cast<int>(values.size()))
        return CAxoValue::DIM_LEN_UNDEF;
    return values[static_cast<std::size_t>(index)];
}

// Writes only inside the vector; an index outside it is dropped without notice, so this cannot add
// a dimension beyond the row or column count.
void SetAt(std::vector<CAxoValue>& values, int index, const CAxoValue& value)
{
    if (index >= 0 && index < static_cast<int>(values.size()))
        values[static_cast<std::size_t>(index)] = value;
}
} // namespace

void CAxoFlatPositionPlane::SetType(int type)
{
    m_type = type;
}

int CAxoFlatPositionPlane::GetType() const
{
    return m_type;
}

void CAxoFlatPositionPlane::Create(int columns, int rows, const CAxoValue& firstExtent,
                                   const CAxoValue& secondExtent)
{
    // Negative counts become 0, so the vectors and the point list below end up empty instead of
    // being sized from a negative number.
    m_columnCount = std::max(columns, 0);
    m_rowCount = std::max(rows, 0);
    m_firstExtent = firstExtent;
    m_secondExtent = secondExtent;
    m_rowDimensions.assign(static_cast<std::size_t>(m_rowCount), CAxoValue::DIM_LEN_UNDEF);
    m_columnDimensions.assign(static_cast<std::size_t>(m_columnCount), CAxoValue::DIM_LEN_UNDEF);
    m_rowOffset = 0;
    m_columnOffset = 0;
    // The old points go before the new ones are added, so the list holds only points of the new
    // grid.
    m_points.RemoveAll();
    // The product is taken in 64 bits so that two large int counts cannot overflow before the
    // loop; for example, 3 rows by 4 columns add 12 points.
    const std::int64_t pointCount = std::int64_t{m_rowCount} * m_columnCount;
    for (std::int64_t i = 0; i < pointCount; ++i)
        m_points.Add(CAxoFlatPoint::CreateInstance());
}

int CAxoFlatPositionPlane::GetRowCount() const
{
    return m_rowCount;
}

int CAxoFlatPositionPlane::GetColumnCount() const
{
    return m_columnCount;
}

const CAxoValue& CAxoFlatPositionPlane::GetFirstExtent() const
{
    return m_firstExtent;
}

const CAxoValue& CAxoFlatPositionPlane::GetSecondExtent() const
{
    return m_secondExtent;
}

CAxoFlatPoint* CAxoFlatPositionPlane::GetPoint(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return nullptr;
    // Points are stored row by row: with 4 columns, row 1 and column 2 is entry 1 * 4 + 2 = 6.
    return m_points.GetAt(row * m_columnCount + column);
}

int CAxoFlatPositionPlane::GetFixedPointCount() const
{
    int fixed = 0;
    for (int i = 0; i < m_points.GetCount(); ++i)
        fixed += m_points.GetAt(i)->IsFixed() ? 1 : 0;
    return fixed;
}

void CAxoFlatPositionPlane::SetRowDimension(int index, const CAxoValue& value, bool)
{
    SetAt(m_rowDimensions, index, value);
}

const CAxoValue& CAxoFlatPositionPlane::GetRowDimension(int index) const
{
    return At(m_rowDimensions, index);
}

void CAxoFlatPositionPlane::SetColumnDimension(int index, const CAxoValue& value, bool)
{
    SetAt(m_columnDimensions, index, value);
}

const CAxoValue& CAxoFlatPositionPlane::GetColumnDimension(int index) const
{
    return At(m_columnDimensions, index);
}

void CAxoFlatPositionPlane::AddRowDimensionOffset(const CAxoValue& offset)
{
    AddOffset(m_rowDimensions, offset);
}

void CAxoFlatPositionPlane::AddColumnDimensionOffset(const CAxoValue& offset)
{
    AddOffset(m_columnDimensions, offset);
}

void CAxoFlatPositionPlane::SetRowOffset(std::int32_t offset)
{
    m_rowOffset = offset;
}

std::int32_t CAxoFlatPositionPlane::GetRowOffset() const
{
    return m_rowOffset;
}

void CAxoFlatPositionPlane::SetColumnOffset(std::int32_t offset)
{
    m_columnOffset = offset;
}

std::int32_t CAxoFlatPositionPlane::GetColumnOffset() const
{
    return m_columnOffset;
}

void CAxoFlatPositionPlane::SetDescription(const std::wstring& description)
{
    m_description = description;
}

const std::wstring& CAxoFlatPositionPlane::GetDescription() const
{
    return m_description;
}

void CAxoFlatPositionPlane::SetTolerance(bool slot, const CAxoValue& value)
{
    // false picks slot 0 and true picks slot 1.
    m_tolerance[slot ? 1 : 0] = value;
}

const CAxoValue& CAxoFlatPositionPlane::GetTolerance(bool slot) const
{
    return m_tolerance[slot ? 1 : 0];
}

void CAxoFlatPositionPlane::SetMaximumResult(bool slot, const CAxoValue& value)
{
    m_maximumResult[slot ? 1 : 0] = value;
}

const CAxoValue& CAxoFlatPositionPlane::GetMaximumResult(bool slot, CAxoFlatPoint** point) const
{
    if (point)
        *point = nullptr;
    return m_maximumResult[slot ? 1 : 0];
}

void CAxoFlatPositionPlane::AddOffset(std::vector<CAxoValue>& dimensions, const CAxoValue& offset)
{
    if (offset.IsUndefined())
        return;
    for (CAxoValue& dimension : dimensions)
    {
        // Undefined dimensions stay undefined; a defined one of 100 in base units with an offset
        // of 5 becomes 105.
        if (dimension.IsDefined())
            dimension.SetValue(dimension.GetValue(true) + offset.GetValue(true), true);
    }
}

void CAxoFlatPositionPlane::Dump(CAxoDump& dump) const
{
    // The base plane's reference type is written first.
    CAxoFlatPlane::Dump(dump);
    dump.Integer(L"type", m_type);
    dump.Text(L"description", m_description);
    dump.Integer(L"rowCount", m_rowCount);
    dump.Integer(L"columnCount", m_columnCount);
    dump.Value(L"firstExtent", m_firstExtent);
    dump.Value(L"secondExtent", m_secondExtent);
    dump.Integer(L"rowOffset", m_rowOffset);
    dump.Integer(L"columnOffset", m_columnOffset);
    for (int slot = 0; slot < 2; ++slot)
    {
        dump.Value(CAxoDump::Indexed(L"tolerance", slot), m_tolerance[slot]);
        dump.Value(CAxoDump::Indexed(L"maximumResult", slot), m_maximumResult[slot]);
    }
    for (int r = 0; r < m_rowCount; ++r)
        dump.Value(CAxoDump::Indexed(L"rowDimension", r), GetRowDimension(r));
    for (int c = 0; c < m_columnCount; ++c)
        dump.Value(CAxoDump::Indexed(L"columnDimension", c), GetColumnDimension(c));
    for (int r = 0; r < m_rowCount; ++r)
    {
        // The loop bounds keep row and column inside the plane, so GetPoint does not return null
        // here.
        for (int c = 0; c < m_columnCount; ++c)
            dump.Object(*GetPoint(r, c), CAxoDump::Indexed(L"point", r, c).c_str());
    }
}
