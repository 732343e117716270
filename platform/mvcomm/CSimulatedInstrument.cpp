#include "CSimulatedInstrument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

CSimulatedInstrument::CSimulatedInstrument(const SSimulatedInstrument& settings)
    : m_settings(settings), m_handshakeFailuresLeft(settings.handshakeFailures),
      m_slotsInUse(settings.slotsInUse)
{
}

const SSimulatedInstrument& CSimulatedInstrument::GetSettings() const
{
    return m_settings;
}

bool CSimulatedInstrument::IsPresent() const
{
    return m_present;
}

void CSimulatedInstrument::Unplug()
{
    m_present = false;
}

bool CSimulatedInstrument::AnswerHandshake()
{
    if (!m_present || m_handshakeFailuresLeft == SSimulatedInstrument::NEVER)
        return false;
    if (m_handshakeFailuresLeft > 0)
    {
        --m_handshakeFailuresLeft;
        return false;
    }
    return true;
}

CUSBConnection::EAnswer CSimulatedInstrument::ListFiles(std::vector<CMVString>& names)
{
    if (!Serve())
        return CUSBConnection::Lost;
    const QDir folder(m_settings.folder);
    if (m_settings.folder.isEmpty() || !folder.exists())
        return CUSBConnection::Refused;
    const QStringList entries = folder.entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QString& entry : entries)
        names.push_back(entry.toStdWString());
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::HasFile(const CMVString& name, bool& exists)
{
    if (!Serve())
        return CUSBConnection::Lost;
    if (!IsValidName(name))
        return CUSBConnection::Refused;
    exists = !ExistingFile(name).isEmpty();
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::ReadFile(const CMVString& name, QByteArray& bytes)
{
    if (!Serve())
        return CUSBConnection::Lost;
    const QString path = ExistingFile(name);
    if (m_settings.failRead || path.isEmpty())
        return CUSBConnection::Refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CUSBConnection::Refused;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? CUSBConnection::Done : CUSBConnection::Refused;
}

CUSBConnection::EAnswer CSimulatedInstrument::WriteFile(const CMVString& name,
                                                        const QByteArray& bytes)
{
    if (!Serve())
        return CUSBConnection::Lost;
    if (m_settings.failWrite || !IsValidName(name) || m_settings.folder.isEmpty())
        return CUSBConnection::Refused;
    const QFileInfo target(QDir(m_settings.folder), QString::fromStdWString(name));
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return CUSBConnection::Refused;
    const bool added = !target.exists();
    QSaveFile file(target.filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return CUSBConnection::Refused;
    if (added && m_slotsInUse != SSimulatedInstrument::NEVER)
        ++m_slotsInUse;
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::DeleteFile(const CMVString& name)
{
    if (!Serve())
        return CUSBConnection::Lost;
    const QString path = ExistingFile(name);
    if (m_settings.failDelete || path.isEmpty() || !QFile::remove(path))
        return CUSBConnection::Refused;
    if (m_slotsInUse != SSimulatedInstrument::NEVER)
        --m_slotsInUse;
    return CUSBConnection::Done;
}

CUSBConnection::EAnswer CSimulatedInstrument::GetSlotsInUse(int& count)
{
    count = 0;
    if (m_slotsInUse != SSimulatedInstrument::NEVER)
    {
        if (!Serve())
            return CUSBConnection::Lost;
        count = m_slotsInUse;
        return CUSBConnection::Done;
    }
    std::vector<CMVString> names;
    const CUSBConnection::EAnswer answer = ListFiles(names);
    count = static_cast<int>(names.size());
    return answer;
}

bool CSimulatedInstrument::IsValidName(const CMVString& name)
{
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(std::wstring(L"/\\\0", 3)) == CMVString::npos;
}

bool CSimulatedInstrument::Serve()
{
    if (m_present && m_settings.vanishAfter != SSimulatedInstrument::NEVER &&
        m_served >= m_settings.vanishAfter)
        m_present = false;
    if (!m_present)
        return false;
    ++m_served;
    return true;
}

QString CSimulatedInstrument::ExistingFile(const CMVString& name) const
{
    if (!IsValidName(name) || m_settings.folder.isEmpty())
        return {};
    const QFileInfo file(QDir(m_settings.folder), QString::fromStdWString(name));
    return file.isFile() && !file.isSymLink() ? file.filePath() : QString();
}
