#include "CHostFileText.h"

#include "CAxoDump.h"
#include "CHostConversion.h"
#include "CHostPlaneDoc.h"
#include "CHostText.h"
#include "CMVFileModel.h"
#include "CMVHostDocument.h"
#include "HostStringIds.h"

namespace
{
// The texts a file brings, on one line each and without a control character
// that would reach the terminal.
std::wstring Shown(const std::wstring& text)
{
    return CHostText::Shown(QString::fromStdWString(text)).toStdWString();
}

// Whether the plane could go back to the instrument, and why not.
QString PlaneText(CHostPlaneDoc& document)
{
    const std::vector<std::wstring> findings = document.CheckPlane();
    if (findings.empty())
        return CHostText::Format(HostString::PlaneGoesBack) + QLatin1Char('\n');
    QString text = CHostText::Format(HostString::PlaneStaysHere) + QLatin1Char('\n');
    for (const std::wstring& finding : findings)
        text += QLatin1String("  ") + QString::fromStdWString(Shown(finding)) + QLatin1Char('\n');
    return text;
}
} // namespace

QString CHostFileText::Of(const CHostConversion& conversion)
{
    QString text;
    if (const CAxoObject* object = conversion.GetHostDocument().GetTrain())
        text += QString::fromStdWString(CAxoDump::Of(*object, &Shown));
    if (auto* planeDoc = dynamic_cast<CHostPlaneDoc*>(&conversion.GetHostDocument()))
        text += PlaneText(*planeDoc);
    text += CHostText::Format(HostString::Properties) + QLatin1Char('\n');
    const CMVProperties& properties = conversion.GetHostFile().GetProperties();
    for (const std::wstring& key : properties.GetKeys())
        text += QLatin1String("  ") + QString::fromStdWString(Shown(key)) + QLatin1Char('=') +
                QString::fromStdWString(Shown(properties.GetStringProperty(key, L""))) +
                QLatin1Char('\n');
    return text;
}
