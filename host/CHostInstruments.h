#pragma once

#include "CMVStorage.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CMVStorageDevice;

// The connected instruments as the modules' storage classes find them: the
// storage of each class, created by name, lists one storage for each of its
// instruments, and the host owns them all, numbered in the order of the
// classes.
class CHostInstruments
{
public:
    // Throws CHostError when no storage of one of the classes can be created.
    explicit CHostInstruments(std::initializer_list<const char*> storageClasses);
    ~CHostInstruments();
    CHostInstruments(const CHostInstruments&) = delete;
    CHostInstruments& operator=(const CHostInstruments&) = delete;

    int GetCount() const;
    // The instrument's storage; index from 0.
    CMVStorageDevice& GetAt(int index) const;
    // The instrument's number among those of its kind, from 1.
    int GetNumberOfItsKind(int index) const;
    // Why none was found, as a sentence.
    std::wstring GetNoneReason() const;

private:
    std::vector<std::unique_ptr<CMVStorageDevice>> m_enumerating;
    CMVStorageList m_storages;
    std::vector<int> m_numbersOfTheirKind;
};
