/*
 * Gives the base editor object, which shows a file's path unchanged.
 */
#include "CMVEditorObject.h"

CMVEditorObject::~CMVEditorObject() = default;

CMVString CMVEditorObject::GetDisplayText(const CMVString& path, CFrameWnd* frame)
{
    // The frame is not used here.
    return path;
}
