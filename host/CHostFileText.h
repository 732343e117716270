#pragma once

#include <QString>

class CHostConversion;

// The text "show" prints of a file converted into a host document: the
// document's dump, for a flatness or straightness document whether its
// plane can go back to the instrument, then the file's properties, one
// "  key=value" a line.
class CHostFileText
{
public:
    static QString Of(const CHostConversion& conversion);
};
