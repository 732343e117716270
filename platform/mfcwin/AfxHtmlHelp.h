#pragma once

#include <QString>

#include <functional>

// Help topics ("file::/page.htm#anchor", or a file alone for its contents).
// This platform has no help viewer and the program ships no help content:
// a topic asked for tells the user, in a message box, that help is not
// available.
void AfxHtmlHelp(const QString& topic);

// Closes every help window (there are none to close here).
void AfxCloseAllHelp();

// Takes the topics in place of the message (tests; a viewer of the future).
// An empty handler brings the message back.
void AfxSetHelpHandler(std::function<void(const QString& topic)> handler);

// The text the user sees.
QString AfxHelpNotAvailableText();
