/*
 * Counts each language library offered to the host and then declines it.
 */
#include "TestApp.h"

BOOL DecliningApp::LoadLanguageLibrary(HINSTANCE, const CMVString&, CDynamicLib*)
{
    ++calls;
    return FALSE;
}
