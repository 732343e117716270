#pragma once

#include "CBOOrientation.h"
#include "CBOReferencePlane.h"
#include "CBOReferencePoint.h"
#include "CBOToleranceTable.h"
#include "CBObject.h"
#include "FlatnessTextIds.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CBArchive;
class CBOPoint;
class CBOPointAggregator;
class CBOResultsCalculator;
class CBValue;

// The measurement grid of a flatness or straightness job: its points, in
// the order they were added, with the tolerance table, the reference plane,
// the reference point and the orientation of the surface. The grid owns its
// points; its kinds arrange them in lines (rows and columns, rings and rays,
// positions) and, while auto naming is on, sort, name and measure the lines.
//
// In a file: frame 906000, directly inside the frame of the grid's kind,
// holding the name, the tolerance table, the uint32 selected tolerance, the
// reference plane, the reference point and the orientation.
class CBOGrid : public CBObject
{
    Q_OBJECT

public:
    explicit CBOGrid(QObject* parent = nullptr, const char* name = nullptr);
    // Name, tolerance table, selected tolerance and fixed-point count of
    // source (which may be null); the kinds copy the points.
    CBOGrid(const CBOGrid* source, QObject* parent = nullptr, const char* name = nullptr);
    // Deletes the points.
    ~CBOGrid() override;
    // The four items of the copy constructor; no signal.
    CBOGrid& operator=(const CBOGrid& other);

    int GetClassId() override;
    // Deep: also every point.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else the first of the points in list order.
    int GetLastError(bool clear) override;

    // 1 rectangular, 2 circular, 3 single line.
    virtual int GetGridType() = 0;
    // Switching it on arranges the whole grid again (RenameAll).
    virtual void SetAutoNaming(bool on);
    virtual int GetMaxFixedPoints();
    // Null when either index is outside the grid.
    virtual CBOPoint* GetPoint(int column, int row) = 0;
    virtual CBValue& GetWidth() = 0;
    virtual CBValue& GetLength() = 0;
    // Null outside the lists.
    virtual CBOPointAggregator* GetColumn(int index) = 0;
    virtual CBOPointAggregator* GetRow(int index) = 0;
    virtual unsigned int GetColumnCount() = 0;
    virtual unsigned int GetRowCount() = 0;
    // Shifts to zero, measures and names the lines; nothing in the base.
    virtual void RenameAll();

    const QString& GetName() const { return m_name; }
    // Stores the name and always signals.
    void SetName(const QString& name);
    bool IsAutoNaming() const { return m_autoNaming; }

    // The work that holds the grid, forgotten when that work goes.
    void SetWork(QObject* work);
    QObject* GetWork() const { return m_work; }

    const QList<CBOPoint*>& GetPoints() const { return m_points; }
    int GetPointCount() const { return int(m_points.size()); }
    void DeleteAllPoints();

    CBOToleranceTable& GetToleranceTable() { return m_toleranceTable; }
    const CBOToleranceTable& GetToleranceTable() const { return m_toleranceTable; }
    unsigned int GetSelectedTolerance() const { return m_selectedTolerance; }
    // False for the selected index or one outside the table.
    bool SetSelectedTolerance(unsigned int index);
    CBOReferencePlane& GetReferencePlane() { return m_referencePlane; }
    CBOReferencePoint& GetReferencePoint() { return m_referencePoint; }
    CBOOrientation& GetOrientation() { return m_orientation; }

    // The grid's results, made on the first call and owned by the grid.
    CBOResultsCalculator* GetResultsCalculator();
    // The results calculator when one was made; never makes one.
    CBOResultsCalculator* PeekResultsCalculator() const { return m_resultsCalculator.get(); }

    bool CanAddFixedPoint();
    int GetFixedCount() const { return m_fixedCount; }
    void IncrementFixedCount();
    void DecrementFixedCount();

    // The newest of the points' latest measurement times; null without one.
    QDateTime GetLatestMeasurementTime() const;

    // The spacing of new lines in display units: 10 in the imperial unit
    // systems, 100 otherwise.
    static double GetDefaultSpacing();

protected slots:
    void slotWorkDestroyed();

protected:
    // The grid takes point over.
    void AppendPoint(CBOPoint* point);
    // The point's changes become the grid's.
    void FollowPoint(CBOPoint* point);
    // Takes point out of the list and deletes it.
    void DeletePoint(CBOPoint* point);
    // The fixed-point count becomes the number of fixed points.
    void RecountFixedPoints();
    // A line of n new points that make creates, each followed by the grid,
    // handed to add; the points of a line add refuses are deleted. The
    // grid's signals are held back meanwhile, and signalModified follows an
    // added line unless they were held back already.
    bool AddPointLine(qint64 n, const std::function<CBOPoint*()>& make,
                      const std::function<bool(QList<CBOPoint*>&)>& add);
    // Reads n points that make creates, each followed by the grid, and
    // hands them to add as one line. A point that does not read, stands at
    // no finite place, or a line add refuses fails the read with the
    // archive's read error at where; the points are then deleted.
    bool ReadPointLine(CBArchive& ar, qint64 n, const std::function<CBOPoint*()>& make,
                       const std::function<bool(QList<CBOPoint*>&)>& add, const char* where);

    // The checks of the insert operations. Each answers whether it passes;
    // when not, message holds the refusal's text.
    // The points the grid would hold against the kind's most.
    static bool CheckPointCount(qint64 points, int most, QString& message);
    // The lines of one kind the grid would hold: at least one, at most most;
    // the kind's texts for too few and too many.
    static bool CheckLineCount(qint64 lines, int most, QString& message,
                               int noLineText = FlatnessTextId::NoLine,
                               int lineLimitText = FlatnessTextId::LineLimit);
    // A new line at coordinate v beside the extent e (display units) must
    // stay within the positive lengths; textId names the refusal.
    static bool CheckExtent(double v, double e, int textId, QString& message);

private:
    void Wire();

    QString m_name;
    QList<CBOPoint*> m_points;
    CBOToleranceTable m_toleranceTable;
    quint32 m_selectedTolerance = 0;
    CBOReferencePoint m_referencePoint;
    CBOReferencePlane m_referencePlane;
    CBOOrientation m_orientation;
    bool m_autoNaming = true;
    QObject* m_work = nullptr;
    std::unique_ptr<CBOResultsCalculator> m_resultsCalculator;
    int m_fixedCount = 0;
};
