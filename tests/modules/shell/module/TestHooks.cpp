/*
 * Exports the module's string table and test-only hooks that reach into the module's own model:
 * its instance, a warning, its language folder and its two singletons.
 */
#include "TestHooks.h"

#include "AfxStringResource.h"
#include "CBBusinessSettings.h"
#include "CILanguage.h"
#include "CITranslator.h"
#include "CMVModuleInstance.h"
#include "CQVQuorvaneSensor.h"

#include <QByteArray>

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {{600, L"Module six hundred"},
                                       {601, L"Module six hundred one"}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}

CMVModuleInstance* TestModuleInstance()
{
    return GetModuleInstance();
}

void TestRaiseModelWarning()
{
    CQVQuorvaneSensor::GetAvailableAddresses(-1);
}

const char* TestLanguageFolder()
{
    // Static so the returned UTF-8 pointer remains usable after the call; each call replaces the
    // text.
    static QByteArray folder;
    folder = CILanguage::GetLanguageFolder().toUtf8();
    return folder.constData();
}

void TestUseModelSingletons()
{
    CBBusinessSettings::GetInstance();
    CITranslator::GetInstance();
}

int TestModelSingletons()
{
    // Reads both singletons with PeekInstance, giving 0, 1 or 2.
    return (CBBusinessSettings::PeekInstance() ? 1 : 0) + (CITranslator::PeekInstance() ? 1 : 0);
}
