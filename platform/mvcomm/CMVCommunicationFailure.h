#pragma once

#include <string>

// Why the last communication of a storage failed, for the host to show. A
// new try begins with Restart, which clears the failure; Notify records one.
// Both are also told to the USB manager's backend, so that a simulated bus
// can record them.
class CMVCommunicationFailure
{
public:
    // The reasons. The device modules pass 5 to 10 themselves; the others come
    // from this library's file operations.
    enum EReason
    {
        ReasonNone = 0,
        ReasonNoDevice = 5,     // no instrument is connected
        ReasonNoAnswer = 6,     // the instrument did not answer the handshake
        ReasonNotConnected = 7, // no instrument of the storage's kind, or no connection
        ReasonNoDriver = 8,     // the USB driver is missing
        ReasonUnusable = 10,    // instruments are connected, but none can be used
        ReasonRefused = 11,     // the instrument refused a file operation
        ReasonLost = 12,        // the instrument went away
        ReasonNoFreeName = 13,  // every file name tried is taken on the instrument
        ReasonLocalFile = 14,   // a local file could not be read or written
        ReasonNameTaken = 15,   // another writer took the new file's name meanwhile
        ReasonNameTooLong = 16, // the instrument cannot hold a file name that long
        ReasonNoFreeSlot = 17   // the instrument has no free program slot for a new file
    };

    // Clears the failure before a new try; the text names what is tried.
    void Restart(const std::wstring& text = L"");
    // Records a failure: its reason, where it happened and what went wrong.
    void Notify(int reason, const std::wstring& source, const std::wstring& detail);

    int GetReason() const;
    const std::wstring& GetSource() const;
    const std::wstring& GetDetail() const;

    // A sentence that says what the reason means; empty for ReasonNone.
    static std::wstring Describe(int reason);

private:
    int m_reason = ReasonNone;
    std::wstring m_source;
    std::wstring m_detail;
};
