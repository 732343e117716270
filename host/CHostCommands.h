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
    // Throws CHostError (Usage) for an unknown command, the wrong number of
    // arguments or an option the command does not use; called before
    // anything is loaded.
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
        // The options it uses beside the global ones; null past the last.
        const char* options[3];

        // Whether the command line may give it the option.
        bool Takes(const QString& option) const;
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

    // The metas of the local file to be put from the local path: named as the
    // instrument names it, the job strings and the name from the file's
    // header (the name from the local name when the header has none), the
    // user hierarchy that of its original on the instrument, so that a file
    // got and put back lands beside it, else the local name's.
    void NameForPut(const QString& path, const QString& local, const SHostFileKind& kind,
                    CMVMetaValueList& metas);
    // A file whose kind instruments of other kinds hold too may come from
    // one of them: it passes this instrument's limit test on its way back
    // from the host as a copy does, its findings shown and answered. The
    // local file when the test finds nothing, else the converted file.
    QString LimitTested(CHostConversion& conversion, const QString& local,
                        const std::wstring& name);
    // The header's job strings and name (when it has one) into the metas;
    // nothing for a file without a readable header.
    static void ReadJobStrings(const QString& path, CMVMetaValueList& metas);
    // Converts back into a device file of that name at the path; a failure
    // after the user declined the findings says so.
    const CMVFileModel& ToDevice(CHostConversion& conversion, const CErrorListAnswer& answer,
                                 const QString& path, const std::wstring& name);
    // The instrument the command line chose, connected on first use.
    CHostInstrument& Instrument();
    // The kind of the device file from the chosen instrument, its name and
    // local copy; throws, naming the kinds that instrument takes, for a kind
    // the host has not for it.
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
