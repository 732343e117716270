/*
 * Forwards a byte channel's settings, writes and flushes to one USB connection, and reports each
 * failed write to a failure object. Both pointers are only held, never freed here. Every call
 * checks the connection first, so a channel built without one does nothing but fail its writes.
 */
#include "USBComEx.h"

#include "CMVCommunicationFailure.h"
#include "CUSBConnection.h"

USBComEx::USBComEx(CMVCommunicationFailure* failure, CUSBConnection* connection)
    : m_pFailure(failure), m_pConnection(connection)
{
}

void USBComEx::setTimeout(DWORD milliseconds)
{
    if (m_pConnection)
        m_pConnection->SetTimeout(milliseconds);
}

void USBComEx::setSendPacketSize(int bytes)
{
    if (m_pConnection)
        m_pConnection->SetPacketSize(CUSBConnection::Send, bytes);
}

void USBComEx::setReceivePacketSize(int bytes)
{
    if (m_pConnection)
        m_pConnection->SetPacketSize(CUSBConnection::Receive, bytes);
}

bool USBComEx::Write(const BYTE* bytes, int count)
{
    // Both a missing connection and a failed write end here, so a channel without a connection
    // also reports a lost link.
    if (m_pConnection && m_pConnection->Write(bytes, count))
        return true;
    if (m_pFailure)
        m_pFailure->Notify(CMVCommunicationFailure::ReasonLost, L"USBComEx::Write",
                           CMVCommunicationFailure::Describe(CMVCommunicationFailure::ReasonLost));
    return false;
}

void USBComEx::flushReceive()
{
    if (m_pConnection)
        m_pConnection->FlushReceive();
}

CUSBConnection* USBComEx::GetConnection() const
{
    return m_pConnection;
}
