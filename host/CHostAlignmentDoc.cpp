/*
 * Defaults for documents without a plane: GetPlane answers null and the plane operations answer
 * FALSE.
 */
#include "CHostAlignmentDoc.h"

IMPLEMENT_DYNAMIC(CHostAlignmentDoc, CMVHostDocument)

void CHostAlignmentDoc::NotifyConverted() {}

void CHostAlignmentDoc::DeleteContents()
{
    // Reset before the base clears the rest, so GetTrain then answers a new, empty object.
    ResetObject();
    CMVHostDocument::DeleteContents();
}

CAxoFlatPositionPlane* CHostAlignmentDoc::GetPlane()
{
    return nullptr;
}

void CHostAlignmentDoc::SetValidator(CRestrictionValidator*) {}

BOOL CHostAlignmentDoc::SplitPlane(CAxoFlatPositionPlane*, CRestrictionValidator*, DWORD)
{
    return FALSE;
}

BOOL CHostAlignmentDoc::ReducePlane(const wchar_t*, CAxoFlatPositionPlane*, LPVOID, DWORD)
{
    return FALSE;
}
