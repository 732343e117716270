#pragma once

#include "WindowsTypes.h"

#include <QString>

#include <string>

// A kind of instrument file the host handles: the storage class of the
// instruments that hold it, the device document that opens it, the host
// document it becomes, and the converter classes of both directions, all by
// class name.
struct SHostFileKind
{
    const char* storage;
    const wchar_t* extension;
    UINT description; // a host text
    const char* deviceDocument;
    const char* hostDocument;
    const char* toHost;
    const char* toDevice;

    // The kind of a file of an instrument whose storage is of that class,
    // from its local copy and its device file name: a file whose first frame
    // after the header is a bore / centerline job is a bore file whatever its
    // name; a Brevik instrument's file is a straightness file when its grid
    // is a single line, else a flatness file; any other file is of the kind
    // its extension names, in any case.
    // Null for none, and for a kind that instrument does not hold.
    static const SHostFileKind* Of(const char* storageClass, const std::wstring& deviceFileName,
                                   const QString& localCopy);
    // Whether instruments of another storage class hold files of this
    // extension too, which tells nothing of the kind of instrument that
    // wrote them.
    bool IsHeldByOtherInstruments() const;

    // The host text that names the kinds an instrument whose storage is of
    // that class takes; 0 for none.
    static UINT TakenBy(const char* storageClass);
};
