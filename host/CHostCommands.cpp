#include "CHostCommands.h"

#include "CBQuorvaneAxoFile.h"
#include "CErrorListAnswer.h"
#include "CHostCommandLine.h"
#include "CHostConversion.h"
#include "CHostEditor.h"
#include "CHostError.h"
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

#include <utility>

namespace
{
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
    static const SCommand commands[] = {{"instruments", 0, &CHostCommands::Instruments},
                                        {"files", 0, &CHostCommands::Files},
                                        {"show", 1, &CHostCommands::Show},
                                        {"get", 2, &CHostCommands::Get},
                                        {"put", 1, &CHostCommands::Put},
                                        {"copy", 1, &CHostCommands::Copy},
                                        {"delete", 1, &CHostCommands::Delete},
                                        {"report", 1, &CHostCommands::Report},
                                        {"welcome", 0, &CHostCommands::Welcome}};
    for (const SCommand& command : commands)
    {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

void CHostCommands::Check(const CHostCommandLine& line)
{
    const SCommand* command = Find(line.GetCommand());
    const std::wstring name = line.GetCommand().toStdWString();
    if (!command)
        throw CHostError(CHostText::Format(HostString::UnknownCommand, name.c_str()),
                         CHostError::Usage);
    if (line.GetArguments().size() != command->arguments)
        throw CHostError(CHostText::Format(HostString::WrongArguments, name.c_str()),
                         CHostError::Usage);
    if ((command->run == &CHostCommands::Report || command->run == &CHostCommands::Welcome) &&
        line.GetHtml().isEmpty())
        throw CHostError(CHostText::Format(HostString::NoHtml, name.c_str()), CHostError::Usage);
}

CHostCommands::CHostCommands(CMVHostApp& app, const CHostCommandLine& line, QTextStream& out)
    : m_app(app), m_line(line), m_out(out), m_instruments(storageClasses)
{
    m_app.GetReportServices().LoadSettings(line);
}

CHostCommands::~CHostCommands()
{
    if (!m_temporary)
        return;
    const QByteArray folder = QFile::encodeName(m_temporary->path());
    CSignalCleanup::Change(
        [this, &folder](CSignalCleanup::Paths& paths)
        {
            m_temporary.reset();
            paths.erase(folder);
        });
}

void CHostCommands::Run()
{
    Check(m_line);
    (this->*Find(m_line.GetCommand())->run)();
}

void CHostCommands::Instruments()
{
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
        const QString status = CHostInstrument::Probe(storage, freeSlots);
        m_out << CHostText::Format(HostString::InstrumentLine, i + 1,
                                   storage.GetMetaText(nullptr, L"deviceName").c_str(),
                                   m_instruments.GetNumberOfItsKind(i),
                                   storage.GetMetaText(nullptr, L"settings").c_str(),
                                   status.toStdWString().c_str());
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
    const QString local = Download(instrument.Find(fileName.toStdWString()));
    CHostConversion conversion(m_app, KindOf(fileName, local), fileName.toStdWString());
    conversion.ToHost(local);
    m_out << CHostFileText::Of(conversion);
}

void CHostCommands::Get()
{
    const QString fileName = m_line.GetArguments().at(0);
    const QString local = m_line.GetArguments().at(1);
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
    const QByteArray bytes = CLocalFile::Read(path, maximumInstrumentFileSize, "put");
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush())
        throw CHostError(CHostText::Format(HostString::NoTemporaryFolder));
    copy.close();
    // Only a file that opens as the kind it claims goes to the instrument.
    const SHostFileKind& kind = KindOf(path, local);
    CHostConversion(m_app, kind, path.toStdWString()).Open(local);

    // Named as the instrument names it: the user hierarchy from the local
    // name's scheme, the job strings and the name from the file's header.
    CHostInstrument& instrument = Instrument();
    instrument.RequireFreeSlot();
    CMVMetaValueList metas;
    instrument.ReadMetas(QFileInfo(path).fileName().toStdWString(), metas);
    ReadJobStrings(local, metas);
    const CMVString name = CMVMetaValueList::GetMetaValue(metas, L"name")->ToString(false);
    SetMeta(metas, L"fileName", CMVPath::AppendExtension(name, kind.extension));
    const CMVString written = instrument.Put(local, metas, Shown(path));
    m_out << CHostText::Format(HostString::Written, Shown(written).c_str()) << '\n';
}

void CHostCommands::ReadJobStrings(const QString& path, CMVMetaValueList& metas)
{
    CBQuorvaneAxoFile header;
    if (!header.ReadHeader(path, true))
        return;
    const CBQuorvaneAxoFile::SHeader& strings = header.GetHeader();
    const std::pair<const wchar_t*, const QString*> jobs[] = {{L"company", &strings.company},
                                                              {L"plant", &strings.plant},
                                                              {L"area", &strings.area},
                                                              {L"train", &strings.train}};
    for (const auto& [name, text] : jobs)
        SetMeta(metas, name, text->toStdWString());
    if (!strings.name.isEmpty())
        SetMeta(metas, L"name", strings.name.toStdWString());
}

void CHostCommands::Copy()
{
    const QString fileName = m_line.GetArguments().at(0);
    const std::wstring deviceName = fileName.toStdWString();
    CHostInstrument& instrument = Instrument();
    instrument.RequireFreeSlot();
    const CMVStorageItem& source = instrument.Find(deviceName);
    // The new name is made from the source's user hierarchy and name and the
    // converted file's job strings; the storage keeps it free.
    CMVMetaValueList metas;
    SetMeta(metas, L"fileName", deviceName);
    for (const wchar_t* name : {L"userHierarchy", L"name"})
        SetMeta(metas, name, instrument.GetMetaText(source, name));

    CErrorListAnswer answer(m_out, m_line.GetAnswer());
    const QString local = Download(source);
    CHostConversion conversion(m_app, KindOf(fileName, local), deviceName);
    conversion.ToHost(local);
    const QString converted = TemporaryPath("converted");
    const CMVFileModel& file = ToDevice(conversion, answer, converted);
    for (const wchar_t* job : jobStrings)
        SetMeta(metas, job, file.GetProperties().GetStringProperty(job, L""));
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
    if (!downloaded.rename(local))
        throw CHostError(CHostText::Format(HostString::LocalWriteFailed, Shown(local).c_str(),
                                           downloaded.errorString().toStdWString().c_str()));
    return {local, kind};
}

const CMVFileModel& CHostCommands::ToDevice(CHostConversion& conversion,
                                            const CErrorListAnswer& answer, const QString& path)
{
    try
    {
        return conversion.ToDevice(path);
    }
    catch (const CHostError&)
    {
        // A conversion the user said No to is no failure of the converter.
        if (answer.IsDeclined())
            throw CHostError(CHostText::Format(HostString::ConversionDeclined,
                                               m_line.GetArguments().at(0).toStdWString().c_str()));
        throw;
    }
}

CHostInstrument& CHostCommands::Instrument()
{
    if (m_instrument)
        return *m_instrument;
    const int number = m_line.GetInstrument();
    if (m_instruments.GetCount() == 0)
        throw CHostError(
            CHostText::Format(HostString::NoInstrument, m_instruments.GetNoneReason().c_str()));
    if (number > m_instruments.GetCount())
        throw CHostError(
            CHostText::Format(HostString::NoSuchInstrument, number, m_instruments.GetCount()));
    m_instrument = std::make_unique<CHostInstrument>(m_instruments.GetAt(number - 1), number);
    return *m_instrument;
}

const SHostFileKind& CHostCommands::KindOf(const QString& fileName, const QString& localCopy)
{
    const SHostFileKind* kind =
        SHostFileKind::Of(Instrument().GetStorageClass(), fileName.toStdWString(), localCopy);
    if (!kind)
        throw CHostError(
            CHostText::Format(HostString::UnknownKind, fileName.toStdWString().c_str()));
    return *kind;
}

QString CHostCommands::TemporaryPath(const char* stem)
{
    // Made and added in one step: a signal between the two would leave it.
    if (!m_temporary)
        CSignalCleanup::Change(
            [this](CSignalCleanup::Paths& paths)
            {
                m_temporary = std::make_unique<QTemporaryDir>();
                if (m_temporary->isValid())
                    paths.insert(QFile::encodeName(m_temporary->path()));
            });
    if (!m_temporary->isValid())
        throw CHostError(CHostText::Format(HostString::NoTemporaryFolder));
    return m_temporary->filePath(
        QStringLiteral("%1-%2").arg(QLatin1String(stem)).arg(++m_temporaryFiles));
}

QString CHostCommands::Download(const CMVStorageItem& item)
{
    const QString local = TemporaryPath("download");
    Instrument().Get(item, local);
    return local;
}
