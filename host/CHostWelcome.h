#pragma once

#include <QString>

#include <string>

class CMVHostApp;
class QTextStream;
struct SHostFileKind;

// The welcome command: a host frame with the host's menu shows the report
// module's welcome view ("CScrivantWelcomeView") over its report document
// ("CScrivantDoc"), with the module's toolbar extension
// ("CScrivantWelcomeViewToolbar"), all created by name. The page as the
// view leaves it is written to a local file, the module's other page
// resources (style sheet, pictures) in a folder of their own beside it
// (CLocalPage); the view's links, the merged menu and the toolbar's buttons
// are printed.
class CHostWelcome
{
public:
    // localCopy: the downloaded copy whose report the page offers (the
    // global setting "f"), empty for none; kind: its kind, null for none.
    // Throws CHostError, and writes no page, when the report document
    // cannot open the copy (the page would offer a report it cannot give);
    // throws CHostError when a class cannot be created or a file not
    // written.
    static void Write(CMVHostApp& app, const std::wstring& deviceFileName,
                      const QString& localCopy, const SHostFileKind* kind, bool online,
                      const QString& out, QTextStream& listing);
};
