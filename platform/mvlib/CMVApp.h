#pragma once

#include "CMVString.h"
#include "CWinApp.h"

class CDocument;
class CDynamicLib;
class CMVDocumentRegistry;
class CMVFileModel;

// The host's application object, which the module libraries reach as the
// module state's current application.
class CMVApp : public CWinApp
{
public:
    // Loads the library "<module><name>" beside the module (the module's file
    // name with the name before its extension: "MVDevTolvane.so" and "Lang"
    // give "MVDevTolvaneLang.so") and fills handle and path of the library
    // object. Non-zero exactly when a library was loaded; FALSE when none is
    // there or it does not load, or when the library object already holds one.
    virtual BOOL LoadLanguageLibrary(HINSTANCE module, const CMVString& name, CDynamicLib* library);
    // The folder below which the instrument model's language files lie
    // ("<folder>/english/..."). Every module library carries its own copy of
    // the model, so each takes the folder from here when it attaches. Empty
    // (the stand-in's answer) leaves each model with its default.
    virtual CMVString GetLanguageFolder();

    virtual CMVFileModel* GetFileModel(CDocument* document) = 0;
    virtual CMVDocumentRegistry* GetDocumentRegistry() = 0;
};
