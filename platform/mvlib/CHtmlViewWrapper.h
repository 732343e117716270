#pragma once

#include "CHtmlView.h"

class CMVApp;
class CMVModuleInstance;
class CMVSignedProperties;

// The host library's HTML view: a module's page whose texts come from the
// module's language texts. The page writes each text as an element
// `<mv:text text="key">`.
class CHtmlViewWrapper : public CHtmlView
{
    DECLARE_DYNAMIC(CHtmlViewWrapper)

public:
    // Reads the module's resource "LANGUAGE.TXT" (RT_HTML) into the texts:
    // from its language library when the host loaded one that has it, else
    // from the module itself. UTF-8 (a byte-order mark allowed), one
    // "key=text" line a text, the key up to the first "="; lines without a
    // key are skipped. FALSE when neither library has the resource. The
    // application is the host that loaded the language library; nothing more
    // is asked of it.
    static BOOL LoadLanguage(CMVApp* app, CMVModuleInstance* module, CMVSignedProperties& texts);

    // Replaces each text element of the current page by its key's text; a
    // key without a text shows as the key, so that a missing text is seen.
    void UpdateLanguageTags(const CMVSignedProperties& texts);
};
