/*
 * Installs a CSimulatedUSB as the USB manager's backend for the lifetime of one SimulatedBus and
 * removes it again in the destructor. Each added instrument gets its own numbered folder inside a
 * temporary directory, filled with the given files. Read returns a folder's files so that tests
 * can compare them afterwards.
 */
#include "SimulatedBus.h"

#include "CUSBManager.h"

#include <QDir>
#include <QFile>

SimulatedBus::SimulatedBus()
{
    // The manager takes ownership of the backend, so m_bus is a borrowed pointer that is valid
    // only until the destructor replaces the backend.
    auto bus = std::make_unique<CSimulatedUSB>();
    m_bus = bus.get();
    CUSBManager::GetInstance().SetBackend(std::move(bus));
}

SimulatedBus::~SimulatedBus()
{
    CUSBManager::GetInstance().SetBackend(nullptr);
}

CSimulatedUSB* SimulatedBus::operator->() const
{
    return m_bus;
}

CSimulatedInstrument& SimulatedBus::Add(WORD vendor, WORD product, const Files& files,
                                        SSimulatedInstrument settings)
{
    settings.vendor = vendor;
    settings.product = product;
    // The counter is incremented first, so the folders are named instrument1, instrument2 and so
    // on, and no two instruments share one.
    settings.folder = MakeFolder(QStringLiteral("instrument%1").arg(++m_folders));
    for (const auto& [name, content] : files)
    {
        QFile file(QDir(settings.folder).filePath(name));
        // A file that cannot be opened is skipped without any report.
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    return m_bus->AddInstrument(settings);
}

QString SimulatedBus::MakeFolder(const QString& name)
{
    QDir(m_root.path()).mkpath(name);
    return Path(name);
}

QString SimulatedBus::Path(const QString& name) const
{
    return QDir(m_root.path()).filePath(name);
}

SimulatedBus::Files SimulatedBus::Read(const QString& folder)
{
    Files files;
    const QDir dir(folder);
    // Hidden and system files are listed too, but subfolders are not read.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files[name] = file.readAll();
    }
    return files;
}

// GoogleTest uses these overloads in failure messages; the text is printed as UTF-8 between
// quotes.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
