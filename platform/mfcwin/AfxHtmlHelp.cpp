/*
 * Sends a help topic to a settable handler, or shows the not-available message when no handler is
 * set; the handler lives in a function-local static.
 */
#include "AfxHtmlHelp.h"

#include "AfxMessageBox.h"

namespace {

std::function<void(const QString&)>& Handler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

}

QString AfxHelpNotAvailableText()
{
    return QStringLiteral("Help is not available in this version.");
}

void AfxHtmlHelp(const QString& topic)
{
    // An empty std::function tests false, so setting an empty handler brings the message box back.
    if (Handler())
        Handler()(topic);
    else
        AfxMessageBox(AfxHelpNotAvailableText().toStdWString(), MB_OK | MB_ICONINFORMATION);
}

void AfxCloseAllHelp()
{
}

void AfxSetHelpHandler(std::function<void(const QString& topic)> handler)
{
    Handler() = std::move(handler);
}
