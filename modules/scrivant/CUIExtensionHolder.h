#pragma once

#include "CMVString.h"
#include "CMVUIExtension.h"

#include <memory>

// Holds at most one host user-interface extension created by name; the
// extension is released before it is deleted, also when the holder goes.
class CUIExtensionHolder
{
public:
    CUIExtensionHolder() = default;
    ~CUIExtensionHolder();
    CUIExtensionHolder(const CUIExtensionHolder&) = delete;
    CUIExtensionHolder& operator=(const CUIExtensionHolder&) = delete;

    // Releases the previous extension, creates the class of that absolute
    // name and initialises it with (frame, 0): answers that result, or
    // E_FAIL when no extension could be created.
    HRESULT Create(const CMVString& absoluteName, CFrameWnd* frame);
    // Null without an extension.
    CMVUIExtension* Get() const;
    void Release();

private:
    std::unique_ptr<CMVUIExtension> m_extension;
};
