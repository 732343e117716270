/*
 * Checks how CHtmlViewWrapper loads language texts and puts them into a page. TextModule hands the
 * loader an instance handle and a resource handle. The fixture loads three test libraries: a
 * module with texts, its language library, and a library without texts. Mixing these handles
 * selects where the texts come from. The loaded texts go into a CMVSignedProperties.
 * UpdateLanguageTags then replaces the text elements of a page that is loaded from the module's
 * resources.
 */
#include "AfxLibrary.h"
#include "CHtmlViewWrapper.h"
#include "CMVModuleInstance.h"
#include "CMVSignedProperties.h"

#include <QString>

#include <gtest/gtest.h>

namespace
{
HINSTANCE LoadTestLibrary(const char* name)
{
    // TEST_LIBRARY_DIR is a string literal joined to "/" at compile time; the library name is
    // appended at run time.
    return AfxLoadLibrary((QString::fromUtf8(TEST_LIBRARY_DIR "/") + name).toStdWString().c_str());
}

// A module's instance object as far as the language texts ask it.
class TextModule : public CMVModuleInstance
{
public:
    // Only the two handles carry state. The other overrides return fixed values, because loading
    // texts needs nothing else from the module.
    TextModule(HINSTANCE instance, HINSTANCE resources) : m_instance(instance), m_resources(resources)
    {
    }
    BOOL DllMain(HINSTANCE, DWORD, LPVOID) override { return TRUE; }
    BOOL Init() override { return TRUE; }
    BOOL FreeLanguageModule() override { return TRUE; }
    HINSTANCE LoadLanguageModule() override { return nullptr; }
    void Lock() override {}
    void Unlock() override {}
    int GetLockCount() override { return 0; }
    const wchar_t* GetModuleName() override { return L"MvlibTextModule.dll"; }
    HINSTANCE GetInstanceHandle() override { return m_instance; }
    HINSTANCE GetResourceHandle() override { return m_resources; }

private:
    HINSTANCE m_instance;
    HINSTANCE m_resources;
};

class CHtmlViewWrapperLanguageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadTestLibrary("MvlibTextModule.so");
        m_language = LoadTestLibrary("MvlibTextModuleLang.so");
        m_plain = LoadTestLibrary("MvlibLoneModule.so");
        // An ASSERT inside SetUp stops the test before its body runs if any of the libraries is
        // missing.
        ASSERT_TRUE(m_module && m_language && m_plain);
    }
    void TearDown() override
    {
        AfxFreeLibrary(m_module);
        AfxFreeLibrary(m_language);
        AfxFreeLibrary(m_plain);
    }

    HINSTANCE m_module = nullptr;
    HINSTANCE m_language = nullptr;
    HINSTANCE m_plain = nullptr;
};
} // namespace

TEST_F(CHtmlViewWrapperLanguageTest, ModuleTextsAsKeyTextLines)
{
    TextModule module(m_module, m_module);
    CMVSignedProperties texts;
    EXPECT_EQ(CHtmlViewWrapper::LoadLanguage(nullptr, &module, texts), TRUE);
    std::wstring listing;
    // GetKeys returns the keys in sorted order, so the listing is stable. The expected empty value
    // shows that a stored empty text is not replaced by the default.
    for (const std::wstring& key : texts.GetKeys())
        listing += key + L"|" + texts.GetStringProperty(key, L"(none)") + L"\n";
    EXPECT_EQ(listing, L"page.accent|Caf\u00e9\n"
                      L"page.empty|\n"
                      L"page.equation|a=b\n"
                      L"page.title|Module title\n");
}

TEST_F(CHtmlViewWrapperLanguageTest, LanguageLibraryFirstThenTheModule)
{
    struct Case
    {
        const char* name;
        HINSTANCE instance;
        HINSTANCE resources;
        BOOL loaded;
        const wchar_t* title;
    };
    // The resource handle is searched first. If that library has no texts, the instance handle is
    // used. If neither has texts, or both handles are null, nothing is loaded and page.title stays
    // missing.
    const Case cases[] = {
        {"language library", m_module, m_language, TRUE, L"Library title"},
        {"language library without texts", m_module, m_plain, TRUE, L"Module title"},
        {"neither", m_plain, m_plain, FALSE, L"(none)"},
        {"no handles", nullptr, nullptr, FALSE, L"(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextModule module(c.instance, c.resources);
        CMVSignedProperties texts;
        EXPECT_EQ(CHtmlViewWrapper::LoadLanguage(nullptr, &module, texts), c.loaded);
        EXPECT_EQ(texts.GetStringProperty(L"page.title", L"(none)"), c.title);
    }
    CMVSignedProperties texts;
    // A null module object is refused in the same way.
    EXPECT_EQ(CHtmlViewWrapper::LoadLanguage(nullptr, nullptr, texts), FALSE);
}

TEST_F(CHtmlViewWrapperLanguageTest, TextElementsBecomeTheirKeysTexts)
{
    CMVSignedProperties texts;
    texts.SetStringProperty(L"page.title", L"Title");
    texts.SetStringProperty(L"page.markup", L"<b>&amp;</b>");
    CHtmlViewWrapper view;
    // The first call comes before any page is loaded, and the test continues without error, so a
    // call with no document is expected to be harmless.
    view.UpdateLanguageTags(texts);
    view.Navigate((L"res://" + AfxGetModuleFileName(m_module) + L"/texts.html").c_str());
    ASSERT_NE(view.GetHtmlDocument(), nullptr);
    view.UpdateLanguageTags(texts);
    const IHTMLElementCollection elements = view.GetHtmlDocument()->get_all();
    // No text elements and no b elements remain, so the markup value was inserted as literal text,
    // and a key without a text shows the key itself.
    EXPECT_EQ(elements.tags(L"text").get_length(), 0);
    EXPECT_EQ(elements.tags(L"b").get_length(), 0);
    EXPECT_EQ(elements.item(L"p", 0)->get_innerText(),
              L"a Title b missing.key, <b>&amp;</b>Title");
}
