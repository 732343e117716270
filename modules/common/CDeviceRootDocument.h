#pragma once

#include "CDeviceDocument.h"

#include <memory>

// A device document whose root is a Root of its own, made with no parent
// and no name, and made anew whenever the document is emptied.
template <class Root> class CDeviceRootDocument : public CDeviceDocument
{
protected:
    CDeviceRootDocument() : m_root(NewRoot()) {}

    Root& GetTypedRoot() { return *m_root; }
    CBObject* GetRoot() override { return m_root.get(); }
    void ResetRoot() override { m_root = NewRoot(); }

private:
    static std::unique_ptr<Root> NewRoot() { return std::make_unique<Root>(nullptr, nullptr); }

    std::unique_ptr<Root> m_root;
};
