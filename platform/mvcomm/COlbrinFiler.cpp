/*
 * Wraps each file request to the instrument's connection in Ask, which sends the request when
 * there is a connection and hands the answer to Answered. Answered turns every answer but Done
 * into a failure reason, marks the protocol lost on Lost, and reports the reason with the request
 * and file name. A channel without a connection counts as Lost, so such a request also makes the
 * protocol lost. Connection answers null once the protocol is lost, so that state is never
 * cleared.
 */
#include "COlbrinFiler.h"

#include "CMVCommunicationFailure.h"
#include "USBComEx.h"

// The two flags are taken and not kept.
COlbrinFiler::COlbrinFiler(CMVCommunicationFailure* failure, USBComEx* channel, bool, bool)
    : m_pFailure(failure), m_pChannel(channel)
{
}

bool COlbrinFiler::GetBiosID(CStringA& text, bool)
{
    // Cleared first, so no earlier text survives a handshake that finds no connection.
    text.clear();
    CUSBConnection* connection = Connection();
    return connection && connection->GetBiosID(text);
}

bool COlbrinFiler::IsAlive()
{
    CUSBConnection* connection = Connection();
    // A probe that finds no connection marks the protocol lost as well.
    if (!connection || !connection->IsAlive())
        m_bLost = true;
    return !m_bLost;
}

bool COlbrinFiler::IsLost() const
{
    return m_bLost;
}

bool COlbrinFiler::HasUserHierarchyLevel(bool& hasLevel)
{
    hasLevel = false;
    return Ask(L"COlbrinFiler::HasUserHierarchyLevel", CMVString(),
               [&](CUSBConnection& connection) { return connection.HasUserHierarchyLevel(hasLevel); });
}

bool COlbrinFiler::ListFiles(std::vector<CMVString>& names)
{
    // Output arguments are reset before asking, so a request that never reaches a connection
    // answers empty.
    names.clear();
    return Ask(L"COlbrinFiler::ListFiles", CMVString(),
               [&](CUSBConnection& connection) { return connection.ListFiles(names); });
}

bool COlbrinFiler::HasFile(const CMVString& name, bool& exists)
{
    exists = false;
    return Ask(L"COlbrinFiler::HasFile", name,
               [&](CUSBConnection& connection) { return connection.HasFile(name, exists); });
}

bool COlbrinFiler::ReadFile(const CMVString& name, QByteArray& bytes)
{
    bytes.clear();
    return Ask(L"COlbrinFiler::ReadFile", name,
               [&](CUSBConnection& connection) { return connection.ReadFile(name, bytes); });
}

bool COlbrinFiler::WriteFile(const CMVString& name, const QByteArray& bytes)
{
    return Ask(L"COlbrinFiler::WriteFile", name,
               [&](CUSBConnection& connection) { return connection.WriteFile(name, bytes); });
}

bool COlbrinFiler::DeleteFile(const CMVString& name)
{
    return Ask(L"COlbrinFiler::DeleteFile", name,
               [&](CUSBConnection& connection) { return connection.DeleteFile(name); });
}

bool COlbrinFiler::GetSlotsInUse(int& count)
{
    count = 0;
    return Ask(L"COlbrinFiler::GetSlotsInUse", CMVString(),
               [&](CUSBConnection& connection) { return connection.GetSlotsInUse(count); });
}

CUSBConnection* COlbrinFiler::Connection() const
{
    return m_bLost || !m_pChannel ? nullptr : m_pChannel->GetConnection();
}

bool COlbrinFiler::Answered(CUSBConnection::EAnswer answer, const wchar_t* source,
                            const CMVString& file)
{
    if (answer == CUSBConnection::Done)
        return true;
    if (answer == CUSBConnection::Lost)
        m_bLost = true;
    // Taken, TooLong and Full each have their own reason; Refused and any other answer become
    // ReasonRefused.
    const int reason = answer == CUSBConnection::Lost    ? CMVCommunicationFailure::ReasonLost
                       : answer == CUSBConnection::Taken ? CMVCommunicationFailure::ReasonNameTaken
                       : answer == CUSBConnection::TooLong
                           ? CMVCommunicationFailure::ReasonNameTooLong
                       : answer == CUSBConnection::Full ? CMVCommunicationFailure::ReasonNoFreeSlot
                                                        : CMVCommunicationFailure::ReasonRefused;
    if (m_pFailure)
    {
        std::wstring detail = CMVCommunicationFailure::Describe(reason);
        // Example: a taken name for "a.txt" adds ' File: "a.txt".' after the reason's description.
        if (!file.empty())
            detail += L" File: \"" + file + L"\".";
        m_pFailure->Notify(reason, source, detail);
    }
    return false;
}
