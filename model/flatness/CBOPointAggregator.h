#pragma once

#include "CBValue.h"

#include <QList>
#include <QObject>
#include <QString>

class CBOPoint;

// A line of a grid: the points that share one coordinate (a row's Y, a
// column's X, a ring's diameter, a ray's angle). A new coordinate goes to
// every point and is announced with signalMoved, so that the grid re-sorts
// its lines; a point that is destroyed leaves the line. The line never owns
// its points and is never stored: the grids build their lines anew whenever
// they read, copy or add points.
class CBOPointAggregator : public QObject
{
    Q_OBJECT

public:
    explicit CBOPointAggregator(QObject* parent = nullptr, const char* name = nullptr);
    // A new empty line like the plain constructor: lines are built, not copied.
    CBOPointAggregator(const CBOPointAggregator* source, QObject* parent = nullptr,
                       const char* name = nullptr);
    // The points forget the line; they stay.
    ~CBOPointAggregator() override;
    // Only the coordinate.
    CBOPointAggregator& operator=(const CBOPointAggregator& other);

    // The line becomes points in the given order, neither sorted nor given
    // the coordinate; the points it held forget it. False when a point's
    // destruction could not be followed.
    virtual bool SetPoints(const QList<CBOPoint*>& points);
    virtual const QString& GetName() const;
    // Stores the name and lets every point rebuild its own name from it.
    virtual void SetName(const QString& name);
    // Links the point to this line; nothing for null.
    virtual void AttachPoint(CBOPoint* point) = 0;
    // Takes the point out of the line; it is not deleted.
    virtual void RemovePoint(CBOPoint* point);
    // Entry from goes to index to; nothing for a missing entry or from == to.
    void MovePoint(unsigned int from, unsigned int to);

    const QList<CBOPoint*>& GetPoints() const { return m_points; }

    CBValue& GetCoordinate() { return m_coordinate; }
    const CBValue& GetCoordinate() const { return m_coordinate; }
    // A value other than the held one becomes the coordinate of the line and
    // of every point; signalMoved follows.
    virtual void SetCoordinate(const CBValue& value);
    // The value the coordinate holds after SetCoordinate(value).
    virtual double HeldValue(const CBValue& value) const { return value.GetValue(); }
    // Sorts point in by its key (a row's X, a column's Y, a ring's angle,
    // a ray's diameter). With takeCoordinate the line takes the
    // point's value, else the point takes the line's. False for null, or
    // when the point's destruction could not be followed.
    bool AddPoint(CBOPoint* point, bool takeCoordinate);
    // As AddPoint, at index: where the crossing line the point comes with
    // stands among its own.
    bool InsertPoint(CBOPoint* point, int index, bool takeCoordinate);
    // The index of the first point whose key is not below key (not above
    // it on a line kept in descending order), else the count.
    int FindInsertIndex(double key) const;

signals:
    void signalMoved(CBOPointAggregator* self);

protected slots:
    void slotPointDestroyed(QObject* point);

protected:
    // The point's own value of the shared coordinate.
    virtual const CBValue* PointValue(CBOPoint* point) const = 0;
    // The point's value that orders the line.
    virtual const CBValue* SortKey(CBOPoint* point) const = 0;
    // Gives the point the shared coordinate through its setter.
    virtual void GivePoint(CBOPoint* point, const CBValue& value) = 0;
    virtual bool IsDescending() const { return false; }
    // The coordinate becomes value, every point gets it, signalMoved.
    void StoreCoordinate(const CBValue& value);
    // Equal numbers, or both not a number: a point hands its new value
    // back to its line, which must then see no change.
    static bool IsSameNumber(double a, double b);

    CBValue m_coordinate;

private:
    bool Follow(CBOPoint* point);
    void Forget(CBOPoint* point);

    QList<CBOPoint*> m_points;
    QString m_name;
};
