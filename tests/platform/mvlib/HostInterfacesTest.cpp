/*
 * Checks that the host interfaces behave as runtime-typed CObject classes. A minimal
 * CMVHostDocument implementation is a kind of both its interface and CDocument, and dynamic_cast
 * reaches it. A converter whose methods all return E_NOTIMPL reports CMVConverter as its runtime
 * class.
 */
#include "CMVConverter.h"
#include "CMVHostDocument.h"

#include <gtest/gtest.h>

namespace
{
// What the host implements, as far as the interfaces ask.
class HostDocument : public CMVHostDocument
{
public:
    CAxoObject* GetTrain() override { return nullptr; }
    void NotifyConverted() override { ++converted; }
    CAxoFlatPositionPlane* GetPlane() override { return nullptr; }
    void SetValidator(CRestrictionValidator*) override {}
    BOOL SplitPlane(CAxoFlatPositionPlane*, CRestrictionValidator*, DWORD) override
    {
        return FALSE;
    }
    BOOL ReducePlane(const wchar_t*, CAxoFlatPositionPlane*, LPVOID, DWORD) override
    {
        return FALSE;
    }
    // Counts NotifyConverted calls so the test can see a call made through the interface pointer
    // arrive.
    int converted = 0;
};

class NotImplementedConverter : public CMVConverter
{
public:
    HRESULT Convert(CObject*, CMVFileModel*, CObject*, CMVFileModel*, LPVOID, LPVOID) override
    {
        return E_NOTIMPL;
    }
    HRESULT SplitSource(CObject*, CMVFileModel*, const wchar_t*, LPVOID, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT Reserved7(LPVOID, LPVOID, LPVOID, LPVOID) override { return E_NOTIMPL; }
};
} // namespace

TEST(HostInterfacesTest, HostDocumentIsADocument)
{
    HostDocument document;
    CObject* object = &document;
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CMVHostDocument)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDocument)));
    auto* host = dynamic_cast<CMVHostDocument*>(object);
    ASSERT_NE(host, nullptr);
    host->NotifyConverted();
    EXPECT_EQ(document.converted, 1);
}

TEST(HostInterfacesTest, ConverterIsACObject)
{
    NotImplementedConverter converter;
    CMVConverter& asInterface = converter;
    // The subclass declares no runtime class of its own, so it reports the interface's.
    EXPECT_STREQ(asInterface.GetRuntimeClass()->m_lpszClassName, "CMVConverter");
    EXPECT_TRUE(asInterface.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(asInterface.Convert(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
}
