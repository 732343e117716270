/*
 * Runs the program's commands against one instrument. Run checks the parsed line against a static
 * command table and calls the member that entry names. The instrument is chosen lazily by
 * Instrument from the storages named in storageClasses, and is kept for the rest of the run.
 * Device files and conversions pass through a private temporary folder that TemporaryPath creates
 * on first use. The folder is registered with CSignalCleanup when it is made, and removed and
 * unregistered by the destructor.
 */
#include "CHostCommands.h"

#include "CBQuorvaneAxoFile.h"
#include "CErrorListAnswer.h"
#include "CHostCommandLine.h"
#include "CHostConversion.h"
#include "CHostEditor.h"
#include "CHostError.h"
#include "CHostFileFrames.h"
#include "CHostFileNaming.h"
#include "CHostFileText.h"
#include "CHostInstrument.h"
#include "CHostReport.h"
#include "CHostWelcome.h"
#include "CMVHostApp.h"
#include "CHostText.h"
#include "CLocalFile.h"
#include "CMVCommunicationFailure.h"
#include "CMVFileModel.h"
#include "CMVMetaValueList.h"
#include "CMVPath.h"
#include "CMVStorageDevice.h"
#include "CSignalCleanup.h"
#include "CUSBManager.h"
#include "HostStringIds.h"
#include "SHostFileKind.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// Names from the device or the user go through CHostText::Shown before they are printed.
std::wstring Shown(const QString& name)
{
    return CHostText::Shown(name).toStdWString();
}

std::wstring Shown(const std::wstring& name)
{
    return Shown(QString::fromStdWString(name));
}

// The storage classes that find the modules' instruments, in the order the
// host numbers them.
const std::initializer_list<const char*> storageClasses = {"CTolvaneStorage", "CBrevikStorage",
                                                           "CCaldrixStorage"};

// The options every command takes; the others belong to the commands that
// use them.
const char* const globalOptions[] = {"--instrument", "--settings", "--set"};

// The job strings a device file name is composed of, besides the user
// hierarchy and the name.
const wchar_t* const jobStrings[] = {L"company", L"plant", L"area", L"train"};

// The largest file a module writes, a bore / centerline job at the limits of
// the bore settings, is some 6.2 MB (bench_bore_file): a larger local file
// is none that an instrument takes.
constexpr qint64 maximumInstrumentFileSize = 8 * 1024 * 1024;

void SetMeta(CMVMetaValueList& metas, const wchar_t* name, const CMVString& text)
{
    CMVMetaValueList::GetMetaValue(metas, name)->SetText(text, -1);
}
} // namespace

const CHostCommands::SCommand* CHostCommands::Find(const QString& name)
{
    // Each entry gives the name, the exact argument count, the member to run and the options it
    // takes besides the global ones. The array is static, so the pointer Find returns stays valid.
    static const SCommand commands[] = {
        {"instruments", 0, &CHostCommands::Instruments, {}},
        {"files", 0, &CHostCommands::Files, {}},
        {"show", 1, &CHostCommands::Show, {}},
        {"get", 2, &CHostCommands::Get, {}},
        {"put", 1, &CHostCommands::Put, {"--answer"}},
        {"copy", 1, &CHostCommands::Copy, {"--answer"}},
        {"delete", 1, &CHostCommands::Delete, {}},
        {"report", 1, &CHostCommands::Report, {"--html"}},
        {"welcome", 0, &CHostCommands::Welcome, {"--html", "--report", "--online"}}};
    for (const SCommand& command : commands)
    {
        if (name == QLatin1String(command.name))
            return &command;
    }
    // Null for an unknown command. Check turns this into UnknownCommand before Run uses the
    // pointer.
    return nullptr;
}

bool CHostCommands::SCommand::Takes(const QString& option) const
{
    // Entries left out of an entry's options list are null, and the null test skips them.
    const auto same = [&option](const char* name) { return name && option == QLatin1String(name); };
    return std::any_of(std::begin(globalOptions), std::end(globalOptions), same) ||
           std::any_of(std::begin(options), std::end(options), same);
}

void CHostCommands::Check(const CHostCommandLine& line)
{
    const SCommand* command = Find(line.GetCommand());
    const std::wstring name = line.GetCommand().toStdWString();
    if (!command)
        throw CHostError(CHostText::Format(HostString::UnknownCommand, name.c_str()),
                         CHostError::Usage);
    // The count must match exactly: get needs two, show one and instruments none.
    if (line.GetArguments().size() != command->arguments)
        throw CHostError(CHostText::Format(HostString::WrongArguments, name.c_str()),
                         CHostError::Usage);
    for (const QString& option : line.GetOptions())
    {
        // Checked per occurrence. For example, "show --html x" parses but fails here with
        // OptionNotTaken.
        if (!command->Takes(option))
            throw CHostError(CHostText::Format(HostString::OptionNotTaken, name.c_str(),
                                               option.toStdWString().c_str()),
                             CHostError::Usage);
    }
    // report and welcome take --html as an option, but they cannot run without it.
    if ((command->run == &CHostCommands::Report || command->run == &CHostCommands::Welcome) &&
        line.GetHtml().isEmpty())
        throw CHostError(CHostText::Format(HostString::NoHtml, name.c_str()), CHostError::Usage);
}

CHostCommands::CHostCommands(CMVHostApp& app, const CHostCommandLine& line, QTextStream& out)
    : m_app(app), m_line(line), m_out(out), m_instruments(storageClasses)
{
    // Settings from --settings and --set are loaded at construction, before Check or any command
    // runs.
    m_app.GetReportServices().LoadSettings(line);
}

CHostCommands::~CHostCommands()
{
    // Nothing to remove when no temporary path was ever asked for.
    if (!m_temporary)
        return;
    // Encoded first, because the path is gone once the directory is reset.
    const QByteArray folder = QFile::encodeName(m_temporary->path());
    // The folder is deleted and dropped from the cleanup set in one step, so a signal arriving
    // between the two finds them in step.
    CSignalCleanup::Change(
        [this, &folder](CSignalCleanup::Paths& paths)
        {
            m_temporary.reset();
            paths.erase(folder);
        });
}

void CHostCommands::Run()
{
    // Check must come first: it ensures Find does not answer null here.
    Check(m_line);
    (this->*Find(m_line.GetCommand())->run)();
}

void CHostCommands::Instruments()
{
    // Without instruments, one line gives the reason and the command still succeeds.
    if (m_instruments.GetCount() == 0)
    {
        m_out << CHostText::Format(HostString::NoInstrumentLine,
                                   m_instruments.GetNoneReason().c_str())
              << '\n';
        return;
    }
    for (int i = 0; i < m_instruments.GetCount(); ++i)
    {
        CMVStorageDevice& storage = m_instruments.GetAt(i);
        CMVString freeSlots;
        // Probe fills freeSlots as well as answering the status.
        const QString status = CHostInstrument::Probe(storage, freeSlots);
        m_out << CHostText::Format(
            HostString::InstrumentLine, i + 1,
            CHostInstrument::NameOf(storage, m_instruments.GetNumberOfItsKind(i)).c_str(),
            storage.GetMetaText(nullptr, L"settings").c_str(), status.toStdWString().c_str());
        if (!freeSlots.empty())
            m_out << CHostText::Format(HostString::FreeSlotsSuffix, freeSlots.c_str());
        m_out << '\n';
    }
    // The storages make nothing of a device that cannot be used beside usable
    // ones; it is listed without a number, as it cannot be chosen.
    const std::wstring unusable =
        CMVCommunicationFailure::Describe(CMVCommunicationFailure::ReasonUnusable);
    for (const auto& [vendor, product] : CUSBManager::GetInstance().GetUnusableDevices())
        m_out << CHostText::Format(HostString::UnusableLine, unsigned(vendor), unsigned(product),
                                   unusable.c_str())
              << '\n';
}

void CHostCommands::Files()
{
    for (const CMVString& name : Instrument().ListFiles())
        m_out << CHostText::Shown(QString::fromStdWString(name)) << '\n';
}

void CHostCommands::Show()
{
    const QString fileName = m_line.GetArguments().at(0);
    CHostInstrument& instrument = Instrument();
    // The device file is found first and then downloaded to a temporary path. Its kind is judged
    // from both the device name and the local bytes.
    const QString local = Download(instrument.Find(fileName.toStdWString()));
    CHostConversion conversion(m_app, KindOf(fileName, local), fileName.toStdWString());
    conversion.ToHost(local);
    m_out << CHostFileText::Of(conversion);
}

void CHostCommands::Get()
{
    const QString fileName = m_line.GetArguments().at(0);
    const QString local = m_line.GetArguments().at(1);
    // Checked before anything is downloaded, so a local path that cannot be replaced fails without
    // reading the instrument.
    CLocalFile::RequireReplaceable(local);
    CHostInstrument& instrument = Instrument();
    // Through a copy of the host's own, so that the local path is reached by
    // its own bytes and written whole or not at all.
    const QString downloaded = Download(instrument.Find(fileName.toStdWString()));
    QFile copy(downloaded);
    if (!copy.open(QIODevice::ReadOnly))
        throw CHostError(CHostText::Format(HostString::NoTemporaryFolder));
    CLocalFile::Write(local, copy.readAll());
    m_out << CHostText::Format(HostString::Copied, Shown(fileName).c_str(), Shown(local).c_str())
          << '\n';
}

void CHostCommands::Put()
{
    const QString path = m_line.GetArguments().at(0);
    // A copy of the host's own is opened and written: the local path is
    // reached by its own bytes, and once.
    const QString local = TemporaryPath("local");
    QFile copy(local);
    // The read is bounded by maximumInstrumentFileSize, which is 8 MiB.
    const QByteArray bytes = CLocalFile::Read(path, maximumInstrumentFileSize, "put");
    // A short write or a failed flush is reported as having no temporary folder.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush())
        throw CHostError(CHostText::Format(HostString::NoTemporaryFolder));
    copy.close();
    // Only a file that opens as the kind it claims goes to the instrument,
    // and only the file: not what follows its end.
    const SHostFileKind& kind = KindOf(path, local);
    CHostConversion conversion(m_app, kind, path.toStdWString());
    // Kinds that other instruments hold are converted to the host, so they can be limit-tested
    // below. Other kinds are only opened to prove that they read.
    if (kind.IsHeldByOtherInstruments())
        conversion.ToHost(local);
    else
        conversion.Open(local);
    if (!CHostFileFrames::EndsWithItsRootFrame(local))
        throw CHostError(CHostText::Format(HostString::BytesAfterTheEnd, Shown(path).c_str(),
                                           CHostText::Load(kind.description).c_str()));

    CHostInstrument& instrument = Instrument();
    // A full instrument fails here, before the file is named or converted back.
    instrument.RequireFreeSlot();
    CMVMetaValueList metas;
    NameForPut(path, local, kind, metas);
    // LimitTested answers the converted copy only when an error list was answered; otherwise the
    // temporary copy goes as it is.
    const QString tested =
        kind.IsHeldByOtherInstruments()
            ? LimitTested(conversion, local,
                          CMVMetaValueList::GetMetaValue(metas, L"name")->ToString(false))
            : local;
    const CMVString written = instrument.Put(tested, metas, Shown(path));
    m_out << CHostText::Format(HostString::Written, Shown(written).c_str()) << '\n';
}

void CHostCommands::NameForPut(const QString& path, const QString& local, const SHostFileKind& kind,
                               CMVMetaValueList& metas)
{
    // The local file's name gives the first name. ReadJobStrings may then replace it with the
    // header's name.
    const CMVString localName = QFileInfo(path).fileName().toStdWString();
    SetMeta(metas, L"name", CHostConversion::NameOf(localName));
    ReadJobStrings(local, metas);
    const CMVString name = CMVMetaValueList::GetMetaValue(metas, L"name")->ToString(false);
    // Built after ReadJobStrings so that the header's name wins, and it carries the kind's
    // extension rather than the local file's.
    SetMeta(metas, L"fileName", CMVPath::AppendExtension(name, kind.extension));
    const CHostFileNaming naming(Instrument(), metas);
    const CMVString ownHierarchy = naming.HierarchyIn(localName);
    // The hierarchy comes from the local name and is mapped back to its original when the naming
    // knows one; otherwise it is kept as it is.
    SetMeta(metas, L"userHierarchy", naming.OriginalHierarchy(ownHierarchy).value_or(ownHierarchy));
}

QString CHostCommands::LimitTested(CHostConversion& conversion, const QString& local,
                                   const std::wstring& name)
{
    // The responder is installed only for this conversion and is removed when answer goes out of
    // scope.
    CErrorListAnswer answer(m_out, m_line.GetAnswer());
    const QString converted = TemporaryPath("converted");
    ToDevice(conversion, answer, converted, name);
    // With no list raised, the converted file is not used and the tested local copy is what goes
    // on.
    return answer.HasAnswered() ? converted : local;
}

void CHostCommands::ReadJobStrings(const QString& path, CMVMetaValueList& metas)
{
    // The job strings lie in the header's main part, which every kind has.
    CBQuorvaneAxoFile header;
    // A header that does not read leaves the local file's name and sets no job strings.
    if (!header.ReadHeader(path, false))
        return;
    const CBQuorvaneAxoFile::SHeader& strings = header.GetHeader();
    const std::pair<const wchar_t*, const QString*> jobs[] = {{L"company", &strings.company},
                                                              {L"plant", &strings.plant},
                                                              {L"area", &strings.area},
                                                              {L"train", &strings.train}};
    for (const auto& [name, text] : jobs)
        SetMeta(metas, name, text->toStdWString());
    // An empty name in the header keeps the name taken from the local file.
    if (!strings.name.isEmpty())
        SetMeta(metas, L"name", strings.name.toStdWString());
}

void CHostCommands::Copy()
{
    const QString fileName = m_line.GetArguments().at(0);
    const std::wstring deviceName = fileName.toStdWString();
    CHostInstrument& instrument = Instrument();
    // Refused before download and conversion if no slot is free.
    instrument.RequireFreeSlot();
    const CMVStorageItem& source = instrument.Find(deviceName);
    // The new name is made from the source's name and user hierarchy and the
    // converted file's job strings, so that it lands beside the source; the
    // storage keeps it free.
    CMVMetaValueList metas;
    SetMeta(metas, L"fileName", deviceName);
    SetMeta(metas, L"name", instrument.GetMetaText(source, L"name"));

    // Installed before the download, so lists raised by ToHost as well as ToDevice are answered.
    CErrorListAnswer answer(m_out, m_line.GetAnswer());
    const QString local = Download(source);
    CHostConversion conversion(m_app, KindOf(fileName, local), deviceName);
    conversion.ToHost(local);
    const QString converted = TemporaryPath("converted");
    // Named by the device file name, as the host names it.
    const CMVFileModel& file =
        ToDevice(conversion, answer, converted, CHostConversion::NameOf(deviceName));
    // Missing job strings are set empty.
    for (const wchar_t* job : jobStrings)
        SetMeta(metas, job, file.GetProperties().GetStringProperty(job, L""));
    // Computed after the job strings because the naming reads metas.
    SetMeta(metas, L"userHierarchy", CHostFileNaming(instrument, metas).HierarchyIn(deviceName));
    const CMVString written = instrument.Put(converted, metas, deviceName);
    m_out << CHostText::Format(HostString::Written, Shown(written).c_str()) << '\n';
}

void CHostCommands::Delete()
{
    const QString fileName = m_line.GetArguments().at(0);
    CHostInstrument& instrument = Instrument();
    instrument.Delete(instrument.Find(fileName.toStdWString()));
    m_out << CHostText::Format(HostString::Deleted, Shown(fileName).c_str()) << '\n';
}

void CHostCommands::Report()
{
    const QString fileName = m_line.GetArguments().at(0);
    // The report target is checked before anything is downloaded.
    CLocalFile::RequireReplaceable(m_line.GetHtml());
    const SReportCopy copy = DownloadForReport(fileName);
    CHostReport::Write(m_app, fileName.toStdWString(), copy.local, copy.kind, m_line.GetHtml());
    m_out << CHostText::Format(HostString::ReportWritten, Shown(fileName).c_str(),
                               Shown(m_line.GetHtml()).c_str())
          << '\n';
}

void CHostCommands::Welcome()
{
    const QString fileName = m_line.GetReport();
    // Without --report, the page is written with an empty name and no copy.
    const SReportCopy copy = fileName.isEmpty() ? SReportCopy{} : DownloadForReport(fileName);
    CHostWelcome::Write(m_app, fileName.toStdWString(), copy.local, copy.kind,
                        m_line.IsOnline(), m_line.GetHtml(), m_out);
    m_out << CHostText::Format(HostString::WelcomeWritten, Shown(m_line.GetHtml()).c_str())
          << '\n';
}

CHostCommands::SReportCopy CHostCommands::DownloadForReport(const QString& fileName)
{
    CHostInstrument& instrument = Instrument();
    const CMVStorageItem& item = instrument.Find(fileName.toStdWString());
    const QString download = TemporaryPath("report");
    // Downloaded without an extension first, then renamed to carry one. For example, report-3 with
    // device file job.abc and no editor extension becomes report-3.abc.
    instrument.Get(item, download);
    // The report document finds the editor by the copy's extension: that of
    // the kind's editor, else the device file's.
    const SHostFileKind* kind =
        SHostFileKind::Of(instrument.GetStorageClass(), fileName.toStdWString(), download);
    const CMVString editorExtension = kind ? CHostEditor::ExtensionOf(*kind) : CMVString();
    const QString local =
        download + QLatin1Char('.') +
        QString::fromStdWString(editorExtension.empty()
                                    ? CMVPath::GetExtension(fileName.toStdWString())
                                    : editorExtension);
    QFile downloaded(download);
    // A failed rename is reported with the local path and Qt's error text.
    if (!downloaded.rename(local))
        throw CHostError(CHostText::Format(HostString::LocalWriteFailed, Shown(local).c_str(),
                                           downloaded.errorString().toStdWString().c_str()));
    return {local, kind};
}

const CMVFileModel& CHostCommands::ToDevice(CHostConversion& conversion,
                                            const CErrorListAnswer& answer, const QString& path,
                                            const std::wstring& name)
{
    try
    {
        return conversion.ToDevice(path, name);
    }
    catch (const CHostError&)
    {
        // A conversion the user said No to is no failure of the converter.
        if (answer.IsDeclined())
            throw CHostError(CHostText::Format(HostString::ConversionDeclined,
                                               m_line.GetArguments().at(0).toStdWString().c_str()));
        // Any other CHostError passes on unchanged. The declined message names the command's first
        // argument.
        throw;
    }
}

CHostInstrument& CHostCommands::Instrument()
{
    // Chosen once per run; later calls reuse it.
    if (m_instrument)
        return *m_instrument;
    const int number = m_line.GetInstrument();
    // The line guarantees a number of at least 1, so only the count is checked here: first that
    // there is any instrument, then that the number is in range.
    if (m_instruments.GetCount() == 0)
        throw CHostError(
            CHostText::Format(HostString::NoInstrument, m_instruments.GetNoneReason().c_str()));
    if (number > m_instruments.GetCount())
        throw CHostError(
            CHostText::Format(HostString::NoSuchInstrument, number, m_instruments.GetCount()));
    // The number was checked to lie between 1 and the count, so number - 1 indexes the list.
    m_instrument = std::make_unique<CHostInstrument>(m_instruments.GetAt(number - 1), number,
                                                     m_instruments.GetNumberOfItsKind(number - 1));
    return *m_instrument;
}

const SHostFileKind& CHostCommands::KindOf(const QString& fileName, const QString& localCopy)
{
    const char* storageClass = Instrument().GetStorageClass();
    const SHostFileKind* kind = SHostFileKind::Of(storageClass, fileName.toStdWString(), localCopy);
    if (kind)
        return *kind;
    const int index = m_line.GetInstrument() - 1;
    // The error names the instrument by its number and device name, and says which kinds its
    // storage class takes.
    throw CHostError(CHostText::Format(
        HostString::NotTaken, index + 1,
        m_instruments.GetAt(index).GetMetaText(nullptr, L"deviceName").c_str(),
        m_instruments.GetNumberOfItsKind(index),
        CHostText::Load(SHostFileKind::TakenBy(storageClass)).c_str(), Shown(fileName).c_str()));
}

QString CHostCommands::TemporaryPath(const char* stem)
{
    // Made and added in one step: a signal between the two would leave it.
    if (!m_temporary)
        CSignalCleanup::Change(
            [this](CSignalCleanup::Paths& paths)
            {
                m_temporary = std::make_unique<QTemporaryDir>();
                // A folder that was not made is not registered, and the check below then throws on
                // this and every later call.
                if (m_temporary->isValid())
                    paths.insert(QFile::encodeName(m_temporary->path()));
            });
    if (!m_temporary->isValid())
        throw CHostError(CHostText::Format(HostString::NoTemporaryFolder));
    // One counter serves every stem, so each path is new. For example: download-1, then
    // converted-2.
    return m_temporary->filePath(
        QStringLiteral("%1-%2").arg(QLatin1String(stem)).arg(++m_temporaryFiles));
}

QString CHostCommands::Download(const CMVStorageItem& item)
{
    // Every download gets its own path, so earlier copies stay in place.
    const QString local = TemporaryPath("download");
    Instrument().Get(item, local);
    return local;
}
