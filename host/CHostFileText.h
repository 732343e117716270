#pragma once

#include <QString>

class CHostConversion;

// The text "show" prints of a file converted into a host document: the
// document's dump, then the file's properties, one "  key=value" a line.
class CHostFileText
{
public:
    static QString Of(const CHostConversion& conversion);
};
