/*
 * Tests how IHTMLElement reads and writes its content and attributes. Each parameterised case
 * parses markup with put_innerHTML inside a named context element. It then checks the serialised
 * read-back, the text, and how many elements the document gains, which shows the markup landed in
 * that element only. Separate tests cover tag names, ids, case-insensitive attribute lookup and
 * put_outerText. put_outerText replaces an element by escaped text and leaves any handle to it
 * ended.
 */
#include "IHTMLDocument2.h"

#include <gtest/gtest.h>

namespace
{
// Offers three contexts: a p that already holds one b element, an empty div, and an empty cell
// inside a table.
const std::string page = "<html><body><p id=\"p\">old <b>text</b></p><div id=\"div\"></div>"
                         "<table><tr><td id=\"td\"></td></tr></table></body></html>";

struct FragmentCase
{
    const char* name;
    const wchar_t* context; // the id of the element that takes the markup
    const wchar_t* markup;
    const wchar_t* innerHtml; // what the element reads back
    const wchar_t* innerText;
    long elements; // the elements inside the element then
};

// The elements column counts the elements the markup leaves inside the context; Nested keeps b and
// i, so 2. Unclosed tags are closed in the read-back. An end tag of the context itself is dropped,
// keeping the text on both sides. A prefixed tag reads back without its prefix. innerText decodes
// entities and turns br into a newline.
const FragmentCase fragmentCases[] = {
    {"Text", L"p", L"plain", L"plain", L"plain", 0},
    {"Empty", L"p", L"", L"", L"", 0},
    {"Nested", L"p", L"a<b>c<i>d</i></b>e", L"a<b>c<i>d</i></b>e", L"acde", 2},
    {"UnclosedAreClosed", L"p", L"<b>bold<i>both", L"<b>bold<i>both</i></b>", L"boldboth", 2},
    {"MisnestedEndTag", L"p", L"<b><i>x</b>y", L"<b><i>x</i></b>y", L"xy", 2},
    {"ScriptInText", L"p", L"x<script>alert(1)</script>y", L"x<script>alert(1)</script>y",
     L"xalert(1)y", 1},
    {"EscapedMarkupStaysText", L"p", L"&lt;script&gt;&amp;x", L"&lt;script&gt;&amp;x",
     L"<script>&x", 0},
    {"LineBreak", L"p", L"one<br>two", L"one<br>two", L"one\ntwo", 1},
    {"BlockClosingParagraphStaysInside", L"p", L"<div>d</div>", L"<div>d</div>", L"d", 1},
    {"StrayEndTagOfContext", L"p", L"a</p>b", L"ab", L"ab", 0},
    {"BlockInsideDivision", L"div", L"<p>p1<p>p2", L"<p>p1</p><p>p2</p>", L"p1p2", 2},
    {"EndTagOfContextEndsIt", L"div", L"a</div>b", L"ab", L"ab", 0},
    {"InsideCell", L"td", L"<b>x</b>", L"<b>x</b>", L"x", 1},
    {"PrefixedElement", L"p", L"<mv:text text=\"k\"></mv:text>", L"<text text=\"k\"></text>",
     L"", 1},
    {"NonAscii", L"div", L"Caf\u00e9 \u20ac", L"Caf\u00e9 \u20ac", L"Caf\u00e9 \u20ac", 0},
    {"Comment", L"div", L"<!-- c -->x", L"<!-- c -->x", L"x", 0},
};

class IHTMLElementFragmentTest : public testing::TestWithParam<FragmentCase>
{
};
} // namespace

TEST_P(IHTMLElementFragmentTest, InnerHtmlParsedInItsElementsContext)
{
    const FragmentCase& c = GetParam();
    IHTMLDocument2 document(page, L"test:");
    // The length before the change includes the elements already inside the context.
    const long before = document.get_all().get_length();
    std::unique_ptr<IHTMLElement> element = document.get_all().item(c.context, 0);
    ASSERT_NE(element, nullptr);
    // Only p starts with a child, its b, which put_innerHTML replaces. For Nested in p the length
    // becomes before - 1 + 2.
    const long elementsBefore = std::wstring(c.context) == L"p" ? 1 : 0;
    EXPECT_EQ(element->put_innerHTML(c.markup), S_OK);
    EXPECT_EQ(element->get_innerHTML(), c.innerHtml);
    EXPECT_EQ(element->get_innerText(), c.innerText);
    // The markup went into the element and nowhere else.
    EXPECT_EQ(document.get_all().get_length(), before - elementsBefore + c.elements);
}

// Each instance is named after its case's name field, so a failure reports, for example, the
// Nested case by name.
INSTANTIATE_TEST_SUITE_P(Fragments, IHTMLElementFragmentTest, testing::ValuesIn(fragmentCases),
                         [](const testing::TestParamInfo<FragmentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(IHTMLElementTest, NameIdAndAttributes)
{
    // The tag and the attribute are written in uppercase here, yet the lowercase href lookup below
    // still finds the attribute. An absent attribute reads as an empty string.
    IHTMLDocument2 document("<html><body><A id=\"link\" HREF=\"mv:A\">x</A>"
                            "<mv:text text=\"key\"></mv:text></body></html>",
                            L"test:");
    std::unique_ptr<IHTMLElement> link = document.get_all().item(L"link", 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->get_tagName(), L"A");
    EXPECT_EQ(link->get_id(), L"link");
    EXPECT_EQ(link->getAttribute(L"href"), L"mv:A");
    EXPECT_EQ(link->getAttribute(L"target"), L"");
    // A prefixed mv:text element is found under tags("text") and reports its name as TEXT, without
    // the prefix.
    std::unique_ptr<IHTMLElement> text = document.get_all().tags(L"text").item(0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_tagName(), L"TEXT");
    EXPECT_EQ(text->getAttribute(L"text"), L"key");
}

TEST(IHTMLElementTest, OuterTextReplacesTheElementByText)
{
    IHTMLDocument2 document("<html><body><p id=\"p\">a<mv:text text=\"k\"></mv:text>"
                            "<mv:text text=\"l\"><b>x</b></mv:text>c</p></body></html>",
                            L"test:");
    IHTMLElementCollection texts = document.get_all().tags(L"text");
    ASSERT_EQ(texts.get_length(), 2);
    std::unique_ptr<IHTMLElement> first = texts.item(0);
    // The text goes in literally, so its markup characters are escaped in the read-back.
    EXPECT_EQ(first->put_outerText(L"<b>&"), S_OK);
    // The collection is live, so after the first replacement index 0 is the second text element.
    // Its b child goes with it, which leaves no b anywhere.
    EXPECT_EQ(texts.item(0)->put_outerText(L"second"), S_OK);
    EXPECT_EQ(texts.get_length(), 0);
    std::unique_ptr<IHTMLElement> paragraph = document.get_all().item(L"p", 0);
    // Everything between a and c is now plain text.
    EXPECT_EQ(paragraph->get_innerHTML(), L"a&lt;b&gt;&amp;secondc");
    EXPECT_EQ(document.get_all().tags(L"b").get_length(), 0);
    // The replaced element has ended.
    EXPECT_EQ(first->put_outerText(L"again"), E_FAIL);
    EXPECT_EQ(first->put_innerHTML(L"again"), E_FAIL);
    // An ended element reads back as empty rather than failing.
    EXPECT_EQ(first->get_innerHTML(), L"");
    EXPECT_EQ(first->get_tagName(), L"");
}
