#pragma once

#include "CMVString.h"

#include <QString>

#include <string>
#include <vector>

class CHostError;
class CMVMetaValueList;
class CMVStorageDevice;
class CMVStorageItem;

// One instrument, connected while this lives, and its files by their
// device file names. Every failure throws CHostError with the instrument's
// reason; a device file name is never taken as a local path.
class CHostInstrument
{
public:
    // number: the instrument's number as the host shows it, from 1;
    // numberOfItsKind: its number among the instruments of its kind.
    CHostInstrument(CMVStorageDevice& storage, int number, int numberOfItsKind);
    ~CHostInstrument();
    CHostInstrument(const CHostInstrument&) = delete;
    CHostInstrument& operator=(const CHostInstrument&) = delete;

    // Connects the storage and disconnects it again: "connected", or why not;
    // freeSlots: the instrument's answer to "freeSlots" while connected,
    // empty when it gives none.
    static QString Probe(CMVStorageDevice& storage, CMVString& freeSlots);
    // The instrument's name as the host shows it: the device name it gave
    // while connected and its number among its kind ("Caldrix 1").
    static std::wstring NameOf(const CMVStorageDevice& storage, int numberOfItsKind);
    // The reason of the storage's "connectionFailure" meta as a sentence; no
    // instrument when it holds none.
    static std::wstring FailureOf(const CMVStorageDevice& storage);
    // The storage's answer to "freeSlots", asked as the host asks it, and 0
    // for a count below 0; empty when it gives none.
    static CMVString AskFreeSlots(CMVStorageDevice& storage);

    // The class of the instrument's storage, which tells the kinds of files
    // it holds.
    const char* GetStorageClass() const;

    // Throws CHostError when the instrument tells that it has no free program
    // slot for a new file.
    void RequireFreeSlot();

    // The device file names, listed anew.
    std::vector<CMVString> ListFiles();
    // The file of that name, from a new listing; valid until the next one.
    const CMVStorageItem& Find(const CMVString& fileName);
    CMVString GetMetaText(const CMVStorageItem& item, const wchar_t* name) const;
    // The device file name the instrument's scheme composes from the metas
    // (user hierarchy, job strings, "name", and the extension of "fileName"),
    // whether or not a file has it.
    CMVString ComposeName(const CMVMetaValueList& metas);
    // Copies the file to the local path, which is written whole or not at
    // all; a local path that cannot be written is named as the failure.
    void Get(const CMVStorageItem& item, const QString& localPath);
    // Writes the local file under a name that the storage makes from the
    // metas and that no file on the instrument has; answers that name. A
    // failure names the file as shownName; one for want of a free program
    // slot says so as RequireFreeSlot does.
    CMVString Put(const QString& localPath, CMVMetaValueList& metas,
                  const std::wstring& shownName);
    void Delete(const CMVStorageItem& item);

private:
    // The first item of a new listing; null when there is none.
    const CMVStorageItem* FirstItem();
    // The instrument's last failure as a sentence.
    std::wstring Reason() const;
    // The failure of a new file for want of a free program slot.
    CHostError NoFreeSlot(const CMVString& freeSlots) const;

    CMVStorageDevice& m_storage;
    const int m_number;
    const int m_numberOfItsKind;
};
