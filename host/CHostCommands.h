#pragma once

#include "CHostInstruments.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class CErrorListAnswer;
class CHostCommandLine;
class CHostConversion;
class CMVFileModel;
class CMVMetaValueList;
class CHostInstrument;
class CMVHostApp;
class CMVStorageItem;
class QTextStream;
struct SHostFileKind;

// The commands of the stand-in host, run on the loaded module: each prints
// its result to the output and throws CHostError on failure. Files of the
// instrument are copied only to names the host makes in its own temporary
// folder, or to the local path the command line gives.
class CHostCommands
{
public:
    // Throws CHostError (Usage) for an unknown command or the wrong number
    // of arguments; called before anything is loaded.
    static void Check(const CHostCommandLine& line);

    // Lists the instruments through the module's storage.
    CHostCommands(CMVHostApp& app, const CHostCommandLine& line, QTextStream& out);
    ~CHostCommands();
    CHostCommands(const CHostCommands&) = delete;
    CHostCommands& operator=(const CHostCommands&) = delete;

    void Run();

private:
    struct SCommand
    {
        const char* name;
        int arguments;
        void (CHostCommands::*run)();
    };

    // The command of that name; null for none.
    static const SCommand* Find(const QString& name);

    void Instruments();
    void Files();
    void Show();
    void Get();
    void Put();
    void Copy();
    void Delete();
    void Report();
    void Welcome();

    // A device file downloaded for the report module: the local copy, named
    // with its kind's editor extension, and its kind (null for none).
    struct SReportCopy
    {
        QString local;
        const SHostFileKind* kind = nullptr;
    };
    SReportCopy DownloadForReport(const QString& fileName);

    // The header's job strings and name (when it has one) into the metas;
    // nothing for a file without a readable header.
    static void ReadJobStrings(const QString& path, CMVMetaValueList& metas);
    // Converts back into a device file at the path; a failure after the user
    // declined the findings says so.
    const CMVFileModel& ToDevice(CHostConversion& conversion, const CErrorListAnswer& answer,
                                 const QString& path);
    // The instrument the command line chose, connected on first use.
    CHostInstrument& Instrument();
    // The kind of the device file from the chosen instrument, its name and
    // local copy; throws for a kind the host has not for that instrument.
    const SHostFileKind& KindOf(const QString& fileName, const QString& localCopy);
    // A new path in the host's temporary folder.
    QString TemporaryPath(const char* stem);
    // Copies the instrument's file to a new temporary path and answers it.
    QString Download(const CMVStorageItem& item);

    CMVHostApp& m_app;
    const CHostCommandLine& m_line;
    QTextStream& m_out;
    CHostInstruments m_instruments;
    std::unique_ptr<CHostInstrument> m_instrument;
    // Made at the first temporary path.
    std::unique_ptr<QTemporaryDir> m_temporary;
    int m_temporaryFiles = 0;
};
