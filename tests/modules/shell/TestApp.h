#pragma once

#include "CMVApp.h"

// The host's application object for the tests; it has no documents.
class TestApp : public CMVApp
{
public:
    CMVFileModel* GetFileModel(CDocument*) override { return nullptr; }
    CMVDocumentRegistry* GetDocumentRegistry() override { return nullptr; }
};

// A host that declines every language library.
class DecliningApp : public TestApp
{
public:
    BOOL LoadLanguageLibrary(HINSTANCE, const CMVString&, CDynamicLib*) override;
    int calls = 0;
};

// A host that tells the modules where the language files lie.
class LanguageFolderApp : public TestApp
{
public:
    CMVString GetLanguageFolder() override { return L"/opt/host/common/data"; }
};
