#pragma once

#include <QString>

// Texts are the same only with the same nullness: a null and an empty string
// are different bytes in a file.
inline bool SameText(const QString& a, const QString& b)
{
    return a == b && a.isNull() == b.isNull();
}
