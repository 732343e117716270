#pragma once

#include <QString>

#include <string>

class CMVHostApp;
struct SHostFileKind;

// The report command on a downloaded local copy: the report module's
// document ("CScrivantDoc", created by name) is started with the global
// setting "f" set to the copy, shown in the host's report frame, and its
// print-preview command (33964) runs; the page the preview keeps is the
// report.
class CHostReport
{
public:
    // Writes the report of the copy to the local file `out`; throws
    // CHostError, and writes nothing, when there is none.
    // kind: the copy's kind, null for a file of no kind the host knows.
    static void Write(CMVHostApp& app, const std::wstring& deviceFileName, const QString& localCopy,
                      const SHostFileKind* kind, const QString& out);
};
