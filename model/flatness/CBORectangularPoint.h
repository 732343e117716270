#pragma once

#include "CBOPoint.h"

// A point of a rectangular or single-line grid, placed by X (its column's
// coordinate) and Y (its row's). Named "column:row" after its lines.
//
// In a file: frame 917000 holding the point's frame, then Y, then X.
class CBORectangularPoint : public CBOPoint
{
    Q_OBJECT

public:
    CBORectangularPoint(CBOGrid* grid, QObject* parent = nullptr, const char* name = nullptr);
    // A point of grid with other's state, coordinates and line names; no lines.
    CBORectangularPoint(const CBORectangularPoint* other, CBOGrid* grid, QObject* parent = nullptr,
                        const char* name = nullptr);
    // Leaves its lines.
    ~CBORectangularPoint() override;
    // The point's state, coordinates and line names; the lines are left; signals.
    CBORectangularPoint& operator=(const CBORectangularPoint& other);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    CBValue* GetX() override { return &m_x; }
    CBValue* GetY() override { return &m_y; }
    // Shared undefined values: the point has neither.
    CBValue* GetAngle() override;
    CBValue* GetDiameter() override;
    // A different value is stored, signalled and handed to the column (row)
    // as its coordinate, which moves the whole line.
    void SetX(const CBValue& x);
    void SetY(const CBValue& y);
    void SetColumn(CBOPointAggregator* column);
    void SetRow(CBOPointAggregator* row);
    CBOPointAggregator* GetColumn() const { return m_column; }
    CBOPointAggregator* GetRow() const { return m_row; }
    void DetachAggregator(CBOPointAggregator* aggregator) override;
    void UpdateName() override;
    void OnAggregatorNameChanged(const QString& name, CBOPointAggregator* sender) override;

private:
    void CopyPlace(const CBORectangularPoint& other);

    CBValue m_x;
    CBValue m_y;
    CBOPointAggregator* m_column = nullptr;
    CBOPointAggregator* m_row = nullptr;
    QString m_columnName;
    QString m_rowName;
};
