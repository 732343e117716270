/*
 * Tests AfxFindResource on a library that holds HTML pages, comparing each found resource's bytes
 * with the page's source file in TEST_PAGES_DIR. It also checks that a library without resources
 * and a null handle find nothing.
 */
#include "AfxLibrary.h"
#include "AfxResource.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace
{
// The name must include ".so", unlike LibraryPath in the library test.
HINSTANCE LoadTestLibrary(const char* name)
{
    return AfxLoadLibrary(
        (QString::fromUtf8(TEST_LIBRARY_DIR "/") + name).toStdWString().c_str());
}

// An unreadable file gives an empty string, so the comparison fails instead of the test stopping.
std::string SourceFile(const char* name)
{
    QFile file(QString::fromUtf8(TEST_PAGES_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}
} // namespace

TEST(AfxResourceTest, FindsTheLibrarysResourceByTypeAndNameIgnoringCase)
{
    HINSTANCE library = LoadTestLibrary("MfcPageLibrary.so");
    ASSERT_NE(library, nullptr);
    struct Case
    {
        const wchar_t* name;
        const wchar_t* type;
        const char* file; // null: no such resource
    };
    // Names match in any case and the type works as RT_HTML or as L"html". A wrong type, an
    // unknown name, a name without its extension and an empty name each find nothing.
    const Case cases[] = {
        {L"FIRST.HTML", RT_HTML, "First.html"},  {L"second.html", L"html", "Second.html"},
        {L"Second.Html", RT_HTML, "Second.html"}, {L"FIRST.HTML", L"ICON", nullptr},
        {L"THIRD.HTML", RT_HTML, nullptr},        {L"FIRST", RT_HTML, nullptr},
        {L"", RT_HTML, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString());
        const AFX_RESOURCE* resource = AfxFindResource(library, c.name, c.type);
        if (!c.file)
        {
            EXPECT_EQ(resource, nullptr);
            continue;
        }
        ASSERT_NE(resource, nullptr);
        // The data is compared by pData and nSize, since the resource bytes carry no terminator.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(resource->pData), resource->nSize),
                  SourceFile(c.file));
    }
    EXPECT_TRUE(AfxFreeLibrary(library));
}

TEST(AfxResourceTest, LibraryWithoutResourcesAndNoLibraryHaveNone)
{
    HINSTANCE library = LoadTestLibrary("MfcPlainLibrary.so");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(AfxFindResource(library, L"FIRST.HTML", RT_HTML), nullptr);
    EXPECT_TRUE(AfxFreeLibrary(library));
    // Checked after the library is freed; the null handle is looked up on its own.
    EXPECT_EQ(AfxFindResource(nullptr, L"FIRST.HTML", RT_HTML), nullptr);
}
