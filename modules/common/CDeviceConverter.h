#pragma once

#include "CAxoObject.h"
#include "CMVConverter.h"
#include "CMVHostDocument.h"

#include <initializer_list>

class CBTrain;
class CBaseConverter;
class CConverterTolvaneToPCShaft;
class CMVFileModel;

namespace Diagnostics
{
class CSwitch;
}

// What the converter classes of the device modules share: a module lock while one lives,
// the check that a conversion was given the document pair it serves, the
// findings shown to the user before anything reaches the instrument, and
// the copy of the file's descriptive properties. The host creates each
// converter by name, calls Convert once, and destroys it.
class CDeviceConverter : public CMVConverter
{
    DECLARE_DYNAMIC(CDeviceConverter)

public:
    ~CDeviceConverter() override;

    // E_NOTIMPL: a device file is never split.
    HRESULT SplitSource(CObject* sourceDocument, CMVFileModel* sourceFile,
                        const wchar_t* targetPath, LPVOID context, DWORD flags) override;
    HRESULT Reserved7(LPVOID first, LPVOID second, LPVOID third, LPVOID fourth) override;

    // The ids of the list's titles in the module's string table.
    struct SErrorListTitles
    {
        unsigned errors;
        unsigned errorsAndWarnings;
        unsigned warnings;
    };

    // The findings of an engine whose analysis answered false, shown as the
    // host's error list: errors with OK and Cancel (E_ABORT for Cancel,
    // E_FAIL else), warnings alone with Yes, No and Cancel (0 for Yes: the
    // conversion goes on; E_FAIL for No, E_ABORT for Cancel). An empty list
    // is not shown, and the conversion goes on.
    static HRESULT ShowErrorList(CBaseConverter& engine, const SErrorListTitles& titles);
    // "user", "company", "plant", "area", "train", "comment", "url", the
    // "timeMeas" time and "user.2" to "user.8" from source to target, empty
    // ones too; never "name", which is the device file's own. False, and
    // nothing copied, when either file model is missing.
    static bool CopyProperties(CMVFileModel* sourceFile, CMVFileModel* targetFile);

protected:
    CDeviceConverter();

    using Classes = std::initializer_list<const wchar_t*>;

    // Whether the documents are a pair this converter serves, each of one of
    // its classes: the source first, the target only when the source passed.
    // A wrong one writes an Error line naming its class.
    bool CheckDocuments(CObject* sourceDocument, Classes sourceClasses, CObject* targetDocument,
                        Classes targetClasses) const;
    virtual Diagnostics::CSwitch& GetTraceSwitch() const = 0;

    // A device shaft train into the host shaft document, whose train the
    // engine fills aside and which is told; then the file header's strings
    // and time into the host file's properties. E_FAIL, the host document
    // untouched, when it holds no host train or the engine fails.
    static HRESULT ShaftToHost(CConverterTolvaneToPCShaft& engine, CBTrain& source,
                               CObject* targetDocument, CMVFileModel* targetFile);

    // The alignment object of a host document, when it is of kind T; null for
    // another document, a document without one, or one of another kind.
    template <class T> static T* HostObject(CObject* document)
    {
        auto* host = dynamic_cast<CMVHostDocument*>(document);
        return host ? KindCast<T>(host->GetTrain()) : nullptr;
    }
};
