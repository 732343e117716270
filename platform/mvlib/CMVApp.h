#pragma once

#include "CMVString.h"
#include "CWinApp.h"

class CDocument;
class CDynamicLib;
class CMVDocManager;
class CMVDocumentRegistry;
class CMVEditorList;
class CMVFileModel;
class CMVProperties;
class CMVUIService;
class CFrameWnd;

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

    // The services of the report module. Each answers as a host without
    // them: null, empty, nothing shown, E_NOTIMPL.
    // The host's global settings.
    virtual CMVProperties* GetGlobalSettings();
    virtual CMVDocManager* GetDocManager();
    virtual CMVEditorList* GetEditorList();
    // The name the host's user interface gives the document.
    virtual CMVString GetDocumentUIName(CDocument* document);
    // Shows the message to the user; answers the button chosen.
    virtual int ShowMessage(const CMVString& text, UINT type);
    // Saves the document to the path: negative when that failed.
    virtual HRESULT SaveDocument(const wchar_t* path, CDocument* document);
    // Opens the options page of that class (its page, with the flags) for
    // the document's user interface.
    virtual HRESULT OpenOptionsPage(CDocument* document, const CMVString& className, int page,
                                    int flags);
    // The user-interface service of the frame (not owned).
    virtual CMVUIService* GetUIService(CFrameWnd* frame);
};
