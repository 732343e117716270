#pragma once

#include "CDocument.h"

class CBObject;
class CMVFileModel;
class CMVProperties;

namespace Diagnostics
{
class CSwitch;
}

// What the device documents of the modules share: one root object of
// the instrument model that is the whole file, opened from and saved to a
// local path (the host copies the file from and to the instrument), with the
// host's file model and document registry told. A document holds a module
// lock while it lives.
class CDeviceDocument : public CDocument
{
    DECLARE_DYNAMIC(CDeviceDocument)

public:
    ~CDeviceDocument() override;

    // Starts a new, empty root, so that a document used again never carries
    // the file it held into the next conversion or save.
    void DeleteContents() override;
    // An empty root (or none, see NewHoldsRoot), unmodified; the registry
    // is told.
    BOOL OnNewDocument() override;
    // Loads the file into a new root. FALSE at once when the file cannot be
    // opened; FALSE with the registry told of the failure, and the document
    // left modified, when it cannot be read.
    BOOL OnOpenDocument(const wchar_t* pathName) override;
    // The host file's properties into the header, then the whole file. A
    // failed save answers FALSE, keeps the document modified and tells the
    // registry nothing; the file at the path is then as it was.
    BOOL OnSaveDocument(const wchar_t* pathName) override;

protected:
    CDeviceDocument();

    // The host's file model of this document; null without a host.
    CMVFileModel* GetFileModel();
    // Null while the document holds no root.
    virtual CBObject* GetRoot() = 0;
    // Empties the document: a new root, or none.
    virtual void ResetRoot() = 0;
    // Gives an emptied document the root a new or opened file fills.
    virtual void StartRoot() {}
    // Whether a new document holds a root, or only an opened one does.
    virtual bool NewHoldsRoot() const { return true; }
    // After a new root is made or a file read into it.
    virtual void RootReady() {}
    // A root that failed to load: true when the registry is to hear of it.
    virtual bool DropFailedLoad() { return true; }
    // Whether the document neither opens nor saves without the host's file
    // model, whose properties are part of the file.
    virtual bool NeedsFileModel() const { return false; }
    // Before each operation reads, writes or starts a root (after the old
    // contents went): the settings the root's kind needs.
    virtual void RequireSettings() {}
    virtual void CopyPropertiesToHeader(const CMVProperties& properties) = 0;
    virtual void CopyHeaderToProperties(CMVProperties&) {}
    virtual Diagnostics::CSwitch& GetTraceSwitch() const = 0;
};
