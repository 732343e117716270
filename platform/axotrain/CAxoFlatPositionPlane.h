#pragma once

#include "CAxoChildListT.h"
#include "CAxoFlatPlane.h"
#include "CAxoFlatPoint.h"
#include "CAxoValue.h"

#include <cstdint>
#include <string>
#include <vector>

// A flatness or straightness plane of points by row and column, which it
// owns: its type, its two extents, the dimension of each row and column,
// the offsets the names of rows and columns count from, its description,
// and two slots each of the tolerance and of the maximum result, which the
// host sets (undefined until set; the stand-in computes no results).
//
// Type 0 is a single line (one row), 1 a rectangular plane (rows along Y,
// columns along X; extents: the length along X, then the width along Y), 2
// a circular plane (rows are the rings, innermost first, columns the rays;
// extents: the angle, then the outer diameter).
class CAxoFlatPositionPlane
    : public CAxoKindT<CAxoFlatPositionPlane, CAxoFlatPlane, CAxoKind::FlatPositionPlane>
{
public:
    enum EPlaneType : int
    {
        PlaneTypeSingleLine = 0,
        PlaneTypeRectangular = 1,
        PlaneTypeCircular = 2
    };

    // EPlaneType (1 until set); any other type is kept as given.
    void SetType(int type);
    int GetType() const;

    // Replaces the content: rows x columns new points (not fixed, visible,
    // without description or measurements, target offset 0), every
    // dimension undefined, the extents as given and both name offsets 0. A
    // negative count counts as 0.
    void Create(int columns, int rows, const CAxoValue& firstExtent, const CAxoValue& secondExtent);
    int GetRowCount() const;
    int GetColumnCount() const;
    const CAxoValue& GetFirstExtent() const;
    const CAxoValue& GetSecondExtent() const;
    // Null outside the plane.
    CAxoFlatPoint* GetPoint(int row, int column) const;
    int GetFixedPointCount() const;

    // base: see CAxoObject. An index outside the plane is ignored on setting
    // and reads undefined.
    void SetRowDimension(int index, const CAxoValue& value, bool base);
    const CAxoValue& GetRowDimension(int index) const;
    void SetColumnDimension(int index, const CAxoValue& value, bool base);
    const CAxoValue& GetColumnDimension(int index) const;
    // Adds the offset to every defined dimension of rows (columns); an
    // undefined offset changes nothing.
    void AddRowDimensionOffset(const CAxoValue& offset);
    void AddColumnDimensionOffset(const CAxoValue& offset);

    // The number the first row's (column's) name counts from.
    void SetRowOffset(std::int32_t offset);
    std::int32_t GetRowOffset() const;
    void SetColumnOffset(std::int32_t offset);
    std::int32_t GetColumnOffset() const;

    void SetDescription(const std::wstring& description);
    const std::wstring& GetDescription() const;
    // Two slots, false and true.
    void SetTolerance(bool slot, const CAxoValue& value);
    const CAxoValue& GetTolerance(bool slot) const;
    void SetMaximumResult(bool slot, const CAxoValue& value);
    // The point where the maximum lies is the host's to find: point, when
    // not null, is set to null.
    const CAxoValue& GetMaximumResult(bool slot, CAxoFlatPoint** point) const;

    void Dump(CAxoDump& dump) const override;

private:
    static void AddOffset(std::vector<CAxoValue>& dimensions, const CAxoValue& offset);

    int m_type = PlaneTypeRectangular;
    int m_rowCount = 0;
    int m_columnCount = 0;
    CAxoValue m_firstExtent = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue m_secondExtent = CAxoValue::DIM_LEN_UNDEF;
    std::vector<CAxoValue> m_rowDimensions;
    std::vector<CAxoValue> m_columnDimensions;
    std::int32_t m_rowOffset = 0;
    std::int32_t m_columnOffset = 0;
    std::wstring m_description;
    CAxoValue m_tolerance[2] = {CAxoValue::RES_LEN_UNDEF, CAxoValue::RES_LEN_UNDEF};
    CAxoValue m_maximumResult[2] = {CAxoValue::RES_LEN_UNDEF, CAxoValue::RES_LEN_UNDEF};
    // Row by row.
    CAxoChildListT<CAxoFlatPoint> m_points;
};
