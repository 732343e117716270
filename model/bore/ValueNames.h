#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The names of values in the order of their list, each by the name function
// of the values' class.
inline QStringList NamesOf(const QList<int>& values, QString (*name)(int))
{
    QStringList names;
    for (const int value : values)
        names.append(name(value));
    return names;
}
