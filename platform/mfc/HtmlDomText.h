#pragma once

#include <string>

struct _xmlNode;

// Texts between the page's DOM (UTF-8, libxml2) and the wide strings of the
// HTML interfaces.
std::string HtmlToUtf8(const std::wstring& text);
std::wstring HtmlFromUtf8(const unsigned char* text);

// The node's markup as the page would hold it.
std::wstring HtmlNodeMarkup(_xmlNode* node);
