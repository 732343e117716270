#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Helpers of the round-trip tests, which compare readable listings of an
// instrument train line by line.
namespace ListingCompare
{
// Fields the shared shaft walk and writer do not carry back (or carry
// through a map that is not its own inverse), so that they come back as the
// host's default.
inline const QStringList& SharedNotCarried()
{
    static const QStringList fields = {
        QStringLiteral("shim mode"),      // the host keeps no shim mode to give back
        QStringLiteral("current label"),  // the host keeps none: the fixed first label is current
        QStringLiteral("measured"),       // the host keeps no measured flag of a soft foot
        QStringLiteral("dimension mode"), // the host's flange has no dimension mode
        QStringLiteral("equation"),       // the host's sliding friction knows one equation
        QStringLiteral("reference type"), // 0 and 3 have no host type; a move measurement takes 1
        QStringLiteral("measurements"),   // the count: kinds the module does not convert are dropped
    };
    return fields;
}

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
