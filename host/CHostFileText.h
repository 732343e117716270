#pragma once

#include <QString>

class CHostConversion;

// The text "show" prints of a file converted into a host document: the
// document's dump, for a flatness or straightness document whether its
// plane can go back to the instrument, then the file's properties, one
// "  key=value" a line. Every text the file brings is shown as "files"
// shows names (CHostText::Shown), so that none breaks a line or reaches
// the terminal as a control sequence.
class CHostFileText
{
public:
    static QString Of(const CHostConversion& conversion);
};
