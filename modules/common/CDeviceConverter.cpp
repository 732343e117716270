/*
 * Holds the shared parts of the device converters. Each one holds a module lock from construction
 * to destruction. CheckDocuments tests the source and target against lists of class names and
 * writes an Error trace for the first that fails. ShowErrorList shows an engine's findings in the
 * host's error list and maps the user's answer to an HRESULT. CopyProperties copies the
 * descriptive strings and time between file models. ShaftToHost runs a shaft engine into a host
 * document's train and then moves the file header into the host file's properties.
 */
#include "CDeviceConverter.h"

#include "AxoShowErrorList.h"
#include "CAxoTrain.h"
#include "CBTrain.h"
#include "CBaseConverter.h"
#include "CConverterTolvaneToPCShaft.h"
#include "CHeaderProperties.h"
#include "CMVClass.h"
#include "CMVFileModel.h"
#include "CMVModuleInstance.h"
#include "CMVProperties.h"
#include "CMVString.h"
#include "CRuntimeClass.h"
#include "CTraceLine.h"
#include "ConvertAside.h"

#include <string>

IMPLEMENT_DYNAMIC(CDeviceConverter, CMVConverter)

namespace
{
// The message-box codes of the host's error list.
constexpr int okCancel = 1;
constexpr int yesNoCancel = 3;
// Answers returned by AxoShowErrorList, compared against the dialog's result.
constexpr int answerCancel = 2;
constexpr int answerNo = 7;

// Copied before "timeMeas"; the user keys in copiedUserStrings are copied after it.
const wchar_t* const copiedStrings[] = {L"user",   L"company", L"plant",  L"area",
                                        L"train",  L"comment", L"url"};
const wchar_t* const copiedUserStrings[] = {L"user.2", L"user.3", L"user.4", L"user.5",
                                            L"user.6", L"user.7", L"user.8"};

// Empty when the object or its runtime class is null. Each narrow char is widened on its own, so
// the class name is not decoded as any multibyte encoding.
std::wstring ClassName(const CObject* object)
{
    const CRuntimeClass* runtimeClass = object ? object->GetRuntimeClass() : nullptr;
    const char* name = runtimeClass ? runtimeClass->m_lpszClassName : "";
    return std::wstring(name, name + std::char_traits<char>::length(name));
}

// True when the object matches any of the names. A null object or an empty list gives false.
bool IsClass(const CObject* object, std::initializer_list<const wchar_t*> classNames)
{
    for (const wchar_t* className : classNames)
    {
        if (object && CMVClass::IsClass(object->GetRuntimeClass(), className))
            return true;
    }
    return false;
}

// A key missing in the source is written to the target as an empty string, overwriting what the
// target held.
void CopyStrings(const CMVProperties& source, CMVProperties& target, const auto& keys)
{
    for (const wchar_t* key : keys)
        target.SetStringProperty(key, source.GetStringProperty(key, L""));
}
}

// The lock taken here is released in the destructor, so the module stays loaded while a converter
// exists.
CDeviceConverter::CDeviceConverter()
{
    GetModuleInstance()->Lock();
}

CDeviceConverter::~CDeviceConverter()
{
    GetModuleInstance()->Unlock();
}

HRESULT CDeviceConverter::SplitSource(CObject*, CMVFileModel*, const wchar_t*, LPVOID, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CDeviceConverter::Reserved7(LPVOID, LPVOID, LPVOID, LPVOID)
{
    return E_NOTIMPL;
}

bool CDeviceConverter::CheckDocuments(CObject* sourceDocument, Classes sourceClasses,
                                       CObject* targetDocument, Classes targetClasses) const
{
    const bool sourceFits = IsClass(sourceDocument, sourceClasses);
    if (sourceFits && IsClass(targetDocument, targetClasses))
        return true;
    // Only the first document that fails is named: the target when the source passed, otherwise
    // the source.
    const std::wstring rejected = ClassName(sourceFits ? targetDocument : sourceDocument);
    CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Error,
                               sourceFits ? L"%s: %s: %s: Not a valid target document \"%s\"\n"
                                          : L"%s: %s: %s: Not a valid source document \"%s\"\n",
                               rejected.c_str());
    return false;
}

HRESULT CDeviceConverter::ShowErrorList(CBaseConverter& engine, const SErrorListTitles& titles)
{
    if (engine.GetErrorList().IsEmpty())
        return S_OK;
    CMVString title;
    if (engine.HasErrors())
    {
        title.LoadString(engine.HasWarnings() ? titles.errorsAndWarnings : titles.errors);
        // With errors, Cancel gives E_ABORT and every other answer gives E_FAIL, so the conversion
        // never goes on past errors.
        return AxoShowErrorList(title, engine.GetErrorList(), okCancel, nullptr) == answerCancel
                   ? E_ABORT
                   : E_FAIL;
    }
    title.LoadString(titles.warnings);
    // Warnings only: every answer other than Cancel and No, Yes included, lets the conversion go
    // on with S_OK.
    switch (AxoShowErrorList(title, engine.GetErrorList(), yesNoCancel, nullptr))
    {
    case answerCancel:
        return E_ABORT;
    case answerNo:
        return E_FAIL;
    default:
        return S_OK;
    }
}

bool CDeviceConverter::CopyProperties(CMVFileModel* sourceFile, CMVFileModel* targetFile)
{
    if (!sourceFile || !targetFile)
        return false;
    sourceFile->Dump();
    const CMVProperties& source = sourceFile->GetProperties();
    CMVProperties& target = targetFile->GetProperties();
    CopyStrings(source, target, copiedStrings);
    // The time is read and written in base 10, with 0 when the source has no value.
    constexpr int decimal = 10;
    target.SetLongProperty(L"timeMeas", source.GetLongProperty(L"timeMeas", 0, decimal), decimal);
    CopyStrings(source, target, copiedUserStrings);
    return true;
}

HRESULT CDeviceConverter::ShaftToHost(CConverterTolvaneToPCShaft& engine, CBTrain& source,
                                      CObject* targetDocument, CMVFileModel* targetFile)
{
    // Null when the document is not a host document or its train is of another kind, which ends in
    // E_FAIL.
    CAxoTrain* target = HostObject<CAxoTrain>(targetDocument);
    if (!target ||
        !ConvertAside(*target, [&](CAxoTrain& train) { return engine.Convert(source, &train); }))
        return E_FAIL;
    // The file model is optional; without it only the document's train is converted.
    if (targetFile)
        CHeaderProperties::FromHeader(source.GetFileHeader(), targetFile->GetProperties());
    // Cannot be null here, since HostObject already cast the same document successfully.
    dynamic_cast<CMVHostDocument*>(targetDocument)->NotifyConverted();
    return S_OK;
}
