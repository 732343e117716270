#pragma once

#include "CMVString.h"

class CFrameWnd;

// What an editor entry makes for one opened file: the host hands it to its
// document manager with the document. The base shows the path as it is.
class CMVEditorObject
{
public:
    CMVEditorObject() = default;
    virtual ~CMVEditorObject();
    CMVEditorObject(const CMVEditorObject&) = delete;
    CMVEditorObject& operator=(const CMVEditorObject&) = delete;

    // The text a title shows for the file at `path`.
    virtual CMVString GetDisplayText(const CMVString& path, CFrameWnd* frame);
};
