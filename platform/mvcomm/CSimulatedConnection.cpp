/*
 * Carries each protocol request to the simulated instrument and writes one line per request on the
 * bus, naming the request, the connection number, its arguments and the answer or result. Requests
 * that answer an EAnswer pass the instrument's answer back unchanged after recording it. The
 * handshake and the alive probe record their own results. Write and the settings calls only
 * record: Write reports the bytes as hex and fails once the instrument is gone.
 */
#include "CSimulatedConnection.h"

#include "CSimulatedInstrument.h"
#include "CSimulatedUSB.h"

namespace
{
QString Quoted(const CMVString& name)
{
    return QStringLiteral(" \"%1\"").arg(QString::fromStdWString(name));
}

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}
} // namespace

CSimulatedConnection::CSimulatedConnection(CSimulatedUSB& bus, CSimulatedInstrument& instrument,
                                           int id)
    : m_bus(bus), m_instrument(instrument), m_id(id)
{
}

int CSimulatedConnection::GetId() const
{
    return m_id;
}

void CSimulatedConnection::SetTimeout(DWORD milliseconds)
{
    m_bus.Record(QStringLiteral("timeout %1 %2").arg(m_id).arg(milliseconds));
}

void CSimulatedConnection::SetPacketSize(EDirection direction, int bytes)
{
    m_bus.Record(QStringLiteral("packets %1 %2 %3")
                     .arg(m_id)
                     .arg(direction == Send ? QStringLiteral("send") : QStringLiteral("receive"))
                     .arg(bytes));
}

bool CSimulatedConnection::Write(const BYTE* bytes, int count)
{
    // A null buffer is recorded as zero bytes, whatever the count.
    const QByteArray sent(reinterpret_cast<const char*>(bytes), bytes ? count : 0);
    const bool present = m_instrument.IsPresent();
    // Example: the two bytes 0x01 and 0xFF on connection 2 record "write 2 2 bytes 01ff -> sent".
    m_bus.Record(QStringLiteral("write %1 %2 bytes %3 -> %4")
                     .arg(m_id)
                     .arg(sent.size())
                     .arg(QString::fromLatin1(sent.toHex()),
                          present ? QStringLiteral("sent") : QStringLiteral("lost")));
    return present;
}

void CSimulatedConnection::FlushReceive()
{
    m_bus.Record(QStringLiteral("flush %1").arg(m_id));
}

bool CSimulatedConnection::GetBiosID(CStringA& text)
{
    // The instrument decides whether this attempt answers; the text is set only then.
    const bool answered = m_instrument.AnswerHandshake();
    if (answered)
        text = m_instrument.GetSettings().biosId;
    Record("bios", {},
           answered ? QStringLiteral("\"%1\"").arg(QString::fromStdString(text))
                    : QStringLiteral("no answer"));
    return answered;
}

bool CSimulatedConnection::IsAlive()
{
    Record("alive", {}, YesNo(m_instrument.IsPresent()));
    return m_instrument.IsPresent();
}

CUSBConnection::EAnswer CSimulatedConnection::HasUserHierarchyLevel(bool& hasLevel)
{
    // Answered here without an instrument request, so it is not counted by the instrument's Serve;
    // an absent instrument records "no".
    hasLevel = m_instrument.IsPresent() && m_instrument.GetSettings().userHierarchyLevel;
    return Record("levels", {}, m_instrument.IsPresent() ? Done : Lost, YesNo(hasLevel));
}

CUSBConnection::EAnswer CSimulatedConnection::ListFiles(std::vector<CMVString>& names)
{
    const EAnswer answer = m_instrument.ListFiles(names);
    // The file count is recorded whatever the answer.
    return Record("list", {}, answer, QStringLiteral("%1 files").arg(names.size()));
}

CUSBConnection::EAnswer CSimulatedConnection::HasFile(const CMVString& name, bool& exists)
{
    const EAnswer answer = m_instrument.HasFile(name, exists);
    return Record("has", Quoted(name), answer, YesNo(exists));
}

CUSBConnection::EAnswer CSimulatedConnection::ReadFile(const CMVString& name, QByteArray& bytes)
{
    const EAnswer answer = m_instrument.ReadFile(name, bytes);
    return Record("read", Quoted(name), answer, QStringLiteral("%1 bytes").arg(bytes.size()));
}

CUSBConnection::EAnswer CSimulatedConnection::WriteFile(const CMVString& name,
                                                        const QByteArray& bytes)
{
    const EAnswer answer = m_instrument.WriteFile(name, bytes);
    // Example: storing 12 bytes as "a.txt" on connection 1 records 'store 1 "a.txt" 12 bytes ->
    // done'.
    return Record("store", Quoted(name) + QStringLiteral(" %1 bytes").arg(bytes.size()), answer,
                  QStringLiteral("done"));
}

CUSBConnection::EAnswer CSimulatedConnection::DeleteFile(const CMVString& name)
{
    const EAnswer answer = m_instrument.DeleteFile(name);
    return Record("delete", Quoted(name), answer, QStringLiteral("done"));
}

CUSBConnection::EAnswer CSimulatedConnection::GetSlotsInUse(int& count)
{
    const EAnswer answer = m_instrument.GetSlotsInUse(count);
    return Record("slots", {}, answer, QString::number(count));
}

void CSimulatedConnection::Record(const char* request, const QString& arguments,
                                  const QString& result)
{
    // Arguments start with their own space (see Quoted), so a request without them records, for
    // example, "list 1 -> 3 files".
    m_bus.Record(QStringLiteral("%1 %2%3 -> %4")
                     .arg(QString::fromLatin1(request))
                     .arg(m_id)
                     .arg(arguments, result));
}

CUSBConnection::EAnswer CSimulatedConnection::Record(const char* request, const QString& arguments,
                                                     EAnswer answer, const QString& done)
{
    // Done records the caller's result text; every other answer records its own word, and any
    // answer not named here records "lost".
    Record(request, arguments,
           answer == Done      ? done
           : answer == Refused ? QStringLiteral("refused")
           : answer == Taken   ? QStringLiteral("taken")
           : answer == TooLong ? QStringLiteral("too long")
           : answer == Full    ? QStringLiteral("full")
                               : QStringLiteral("lost"));
    return answer;
}
