#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <functional>

class CBOPoint;
class CBOPointAggregator;
class CBValue;

// The two kinds of line of a grid that cross each other (rows and columns,
// rays and rings), each kept sorted by its coordinate in an order of its own.
// Entry r of line c of one kind is the point where line c meets line r of
// the other kind. The lists own their lines.
class GridLines
{
public:
    // Whether coordinate a stands before b among the lines of kind.
    using Order = bool (*)(int kind, double a, double b);

    // What a grid tells its lines about itself when it adds a line.
    struct SLineMaker
    {
        // Whether a point is of the grid's kind.
        std::function<bool(CBOPoint*)> accepts;
        // A new empty line of kind, connected to the grid.
        std::function<CBOPointAggregator*(int kind)> newLine;
        // The point's value of the coordinate that lines of kind share.
        std::function<const CBValue*(int kind, CBOPoint* point)> coordinateOf;
        // The coordinate of crossing line k of n that a first line makes
        // with default spacing.
        std::function<void(int kind, qsizetype k, qsizetype n, CBValue& coordinate)> spaced;
        // The grid takes a point over.
        std::function<void(CBOPoint* point)> adopt;
        // The kind whose new lines announce their place to the grid.
        int announced;
    };

    explicit GridLines(Order before) : m_before(before) {}
    ~GridLines();
    GridLines(const GridLines&) = delete;
    GridLines& operator=(const GridLines&) = delete;

    static int Crossing(int kind) { return 1 - kind; }

    QList<CBOPointAggregator*>& operator[](int kind) { return m_lines[kind]; }
    const QList<CBOPointAggregator*>& operator[](int kind) const { return m_lines[kind]; }
    // Null outside the list.
    CBOPointAggregator* Line(int kind, qsizetype index) const;
    // Entry entry of line index; null when either is missing.
    CBOPoint* Point(int kind, qsizetype index, qsizetype entry) const;
    // The coordinate of line index, or the shared undefined value.
    const CBValue& Coordinate(int kind, qsizetype index) const;
    // The display coordinate of an existing line.
    double Display(int kind, qsizetype index) const;
    void DeleteAll(int kind);

    // Where a new line goes among lines of its coordinate: before them, as
    // an edit places it, or after them, so that lines read or copied in
    // their stored order keep it (names follow places).
    enum class EEqual
    {
        Before,
        After
    };

    // The points of a new line of kind: one per crossing line, or count
    // (at least one) while there is none. False for a count other than 0
    // and the crossing lines'.
    bool NewLineSize(int kind, unsigned int count, unsigned int& n) const;
    // A line of points made by the caller, which the grid takes over,
    // sorted in by the coordinate the line takes from its first point,
    // which all of them take; each point stands at the line's place in its
    // crossing line. A first line makes the crossing lines, one per point:
    // at the points' coordinates, or spaced as the maker says. False for no
    // points, a point of another kind or another count than the crossing
    // lines'.
    bool Add(int kind, QList<CBOPoint*>& points, bool defaultSpacing, const SLineMaker& maker,
             EEqual equal = EEqual::Before);
    // The index the line that Add added last went to.
    int LastAdded() const { return m_lastAdded; }
    // -1 without lines; else the first line that does not stand before
    // value, or the count.
    int Find(int kind, double value) const;
    // The first line that value stands before, or the count.
    int FindAfterEqual(int kind, double value) const;
    // Moves line index with its points; its index afterwards, -1 without it.
    int SetCoordinate(int kind, int index, const CBValue& value);
    // Moves a line whose coordinate changed to its place, and its points
    // with it in every crossing line. from is its index before, to after;
    // false when the line is not listed.
    bool Resort(int kind, CBOPointAggregator* line, int& from, int& to);
    // Names the lines of kind from from to to that exist.
    void Name(int kind, qint64 from, qint64 to, const std::function<QString(qint64)>& name);
    // Deletes line index, which exists, and hands each of its points to
    // deletePoint; the last line of a kind takes the crossing lines along.
    // Answers whether the line stood at either end.
    bool Remove(int kind, qsizetype index, const std::function<void(CBOPoint*)>& deletePoint);

    // The headings of a debug listing: by the lines of kind 0 (rows,
    // rays), by those of kind 1 (columns, rings), the two point values
    // listed and the names.
    struct SDumpTexts
    {
        const char* byLine0;
        const char* byLine1;
        const char* value1;
        const char* value2;
        const char* names;
    };
    // Writes with qDebug the coordinates and names of the lines of kind 1,
    // one line per line of kind 0 with its name and coordinate, then each
    // point value once through the lines of either kind, then the names.
    void Dump(const SDumpTexts& texts, const std::function<double(CBOPoint*)>& value1,
              const std::function<double(CBOPoint*)>& value2) const;

private:
    Order m_before;
    int m_lastAdded = 0;
    QList<CBOPointAggregator*> m_lines[2];
};
