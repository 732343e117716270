/*
 * Holds the reason, source and detail of the last failure; each Notify overwrites them and Restart
 * clears them, both also forwarding to the USB manager's backend, and Describe turns a reason
 * number into a sentence for the user.
 */
#include "CMVCommunicationFailure.h"

#include "CUSBBackend.h"
#include "CUSBManager.h"

void CMVCommunicationFailure::Restart(const std::wstring& text)
{
    m_reason = ReasonNone;
    m_source.clear();
    m_detail.clear();
    CUSBManager::GetInstance().GetBackend().FailureRestarted(text);
}

void CMVCommunicationFailure::Notify(int reason, const std::wstring& source,
                                     const std::wstring& detail)
{
    // A new failure replaces the previous one; only the latest is kept.
    m_reason = reason;
    m_source = source;
    m_detail = detail;
    CUSBManager::GetInstance().GetBackend().FailureNotified(reason, source, detail);
}

int CMVCommunicationFailure::GetReason() const
{
    return m_reason;
}

const std::wstring& CMVCommunicationFailure::GetSource() const
{
    return m_source;
}

const std::wstring& CMVCommunicationFailure::GetDetail() const
{
    return m_detail;
}

// Static, so it needs no failure object; GetProtocol uses it for the not-connected text.
std::wstring CMVCommunicationFailure::Describe(int reason)
{
    switch (reason)
    {
    // ReasonNone gives empty text, matching the cleared state after Restart.
    case ReasonNone:
        return L"";
    case ReasonNoDevice:
        return L"No instrument is connected.";
    case ReasonNoAnswer:
        return L"The instrument does not answer.";
    case ReasonNotConnected:
        return L"The instrument is not connected.";
    case ReasonNoDriver:
        return L"The USB driver is not installed.";
    case ReasonUnusable:
        return L"The connected instrument cannot be used.";
    case ReasonRefused:
        return L"The instrument refused the file operation.";
    case ReasonLost:
        return L"The instrument was disconnected.";
    case ReasonNoFreeName:
        return L"No free file name was found on the instrument.";
    case ReasonLocalFile:
        return L"A local file could not be read or written.";
    case ReasonNameTaken:
        return L"Another file took the name meanwhile.";
    case ReasonNameTooLong:
        return L"The instrument cannot hold a file name that long.";
    case ReasonNoFreeSlot:
        return L"The instrument has no free program slot.";
    // Any number without a case of its own, 9 among them, gets the general sentence.
    default:
        return L"The communication with the instrument failed.";
    }
}
