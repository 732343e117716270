#pragma once

#include "CMVString.h"
#include "CStringA.h"
#include "CUSBConnection.h"

#include <QByteArray>

#include <vector>

class CMVCommunicationFailure;
class USBComEx;

// The instrument's file protocol on a channel. Every request that fails
// answers false and tells the failure object (when there is one) why: the
// instrument refused it, or the instrument has gone. Once the instrument has
// gone the protocol stays lost; a channel without a connection fails every
// request, the handshake included.
class COlbrinFiler
{
public:
    // The two flags are protocol options that the instruments served here
    // leave off.
    COlbrinFiler(CMVCommunicationFailure* failure, USBComEx* channel, bool, bool);
    COlbrinFiler(const COlbrinFiler&) = delete;
    COlbrinFiler& operator=(const COlbrinFiler&) = delete;

    // The handshake: true, with the instrument's BIOS identifier, when the
    // instrument answers. The second argument asks for the full identifier,
    // the only form served here. A failed handshake tells nobody: the caller
    // decides whether to try again.
    bool GetBiosID(CStringA& text, bool);

    // Whether the instrument is still there; a probe that finds it gone makes
    // the protocol lost.
    bool IsAlive();
    bool IsLost() const;

    bool HasUserHierarchyLevel(bool& hasLevel);
    bool ListFiles(std::vector<CMVString>& names);
    bool HasFile(const CMVString& name, bool& exists);
    bool ReadFile(const CMVString& name, QByteArray& bytes);
    bool WriteFile(const CMVString& name, const QByteArray& bytes);
    bool DeleteFile(const CMVString& name);
    bool GetSlotsInUse(int& count);

private:
    CUSBConnection* Connection() const;
    // Sends one request to the instrument; true when it was done. Otherwise
    // tells the failure object, for the request named by source, what
    // happened to the file (empty for none).
    template <typename Request>
    bool Ask(const wchar_t* source, const CMVString& file, Request request)
    {
        CUSBConnection* connection = Connection();
        return Answered(connection ? request(*connection) : CUSBConnection::Lost, source, file);
    }
    bool Answered(CUSBConnection::EAnswer answer, const wchar_t* source, const CMVString& file);

    CMVCommunicationFailure* m_pFailure;
    USBComEx* m_pChannel;
    bool m_bLost = false;
};
