#pragma once

#include <QRegularExpression>
#include <QString>

// Helpers of the round-trip tests, which compare readable listings of an
// instrument train line by line.
namespace ListingCompare
{
// How deep a line stands: its leading blanks.
inline int Depth(const QString& line)
{
    int depth = 0;
    while (depth < line.size() && line.at(depth) == u' ')
        ++depth;
    return depth;
}

// The field a line names: what stands before its colon.
inline QString FieldName(const QString& line)
{
    return line.trimmed().section(u':', 0, 0);
}

// Seven significant digits are what a host float carries: numbers are
// compared at six.
inline QString RoundedNumbers(const QString& line)
{
    static const QRegularExpression number(QStringLiteral(R"((?<![\w:-])-?\d+\.\d+(e-?\d+)?)"));
    QString out;
    qsizetype last = 0;
    for (auto it = number.globalMatch(line); it.hasNext();)
    {
        const QRegularExpressionMatch match = it.next();
        out += line.mid(last, match.capturedStart() - last);
        out += QString::number(match.captured().toDouble(), 'g', 6);
        last = match.capturedEnd();
    }
    return out + line.mid(last);
}
} // namespace ListingCompare
