#pragma once

#include <QString>

#include <memory>
#include <string>

class CMVFileModel;
class CMVHostApp;
class CMVHostDocument;
class COpenDocument;
struct SHostFileKind;

// The host's side of converting one instrument file: the device document
// that opens the file's local copy, the host document it is converted into,
// and the device document converted back from it, each created by name and
// converted by the kind's converter classes, created by name too. Every
// failure throws CHostError; a missing converter class with the exit code
// NoConverter.
class CHostConversion
{
public:
    // fileName: the device file name, which failures name.
    CHostConversion(CMVHostApp& app, const SHostFileKind& kind, const std::wstring& fileName);
    ~CHostConversion();
    CHostConversion(const CHostConversion&) = delete;
    CHostConversion& operator=(const CHostConversion&) = delete;

    // Opens the local copy in a device document.
    void Open(const QString& localCopy);
    // Opens the local copy in a device document and converts it into a new
    // host document.
    void ToHost(const QString& localCopy);
    // The host document and its file model after ToHost.
    CMVHostDocument& GetHostDocument() const;
    CMVFileModel& GetHostFile() const;
    // Converts the host document into a new device document, gives it the
    // name (which the converters never carry) and saves it at the local
    // path; answers the saved file's model.
    CMVFileModel& ToDevice(const QString& localPath, const std::wstring& name);

    // The file's own name in a device file name: its last part without the
    // extension.
    static std::wstring NameOf(const std::wstring& deviceFileName);

private:
    // A new document of that class, started empty.
    std::unique_ptr<COpenDocument> NewDocument(const char* className);
    void Convert(const char* converterClass, const COpenDocument& source,
                 const COpenDocument& target);

    CMVHostApp& m_app;
    const SHostFileKind& m_kind;
    const std::wstring m_fileName;
    std::unique_ptr<COpenDocument> m_device;
    std::unique_ptr<COpenDocument> m_host;
    std::unique_ptr<COpenDocument> m_back;
};
