/*
 * Owns at most one user-interface extension made by class name. Create releases the previous one
 * and keeps the new object only if it is a CMVUIExtension, then initializes it with the frame;
 * Release calls the extension's Release before deleting it.
 */
#include "CUIExtensionHolder.h"

#include "CMVClassList.h"

CUIExtensionHolder::~CUIExtensionHolder()
{
    Release();
}

HRESULT CUIExtensionHolder::Create(const CMVString& absoluteName, CFrameWnd* frame)
{
    Release();
    std::unique_ptr<CObject> created(CMVClassList::CreateInstance(absoluteName, false));
    auto* extension = dynamic_cast<CMVUIExtension*>(created.get());
    if (!extension)
        return E_FAIL;
    created.release();
    m_extension.reset(extension);
    return m_extension->Init(frame, 0);
}

CMVUIExtension* CUIExtensionHolder::Get() const
{
    return m_extension.get();
}

void CUIExtensionHolder::Release()
{
    if (!m_extension)
        return;
    m_extension->Release();
    m_extension.reset();
}
