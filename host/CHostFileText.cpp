#include "CHostFileText.h"

#include "CAxoDump.h"
#include "CHostConversion.h"
#include "CHostText.h"
#include "CMVFileModel.h"
#include "CMVHostDocument.h"
#include "HostStringIds.h"

QString CHostFileText::Of(const CHostConversion& conversion)
{
    QString text;
    if (const CAxoObject* object = conversion.GetHostDocument().GetTrain())
        text += QString::fromStdWString(CAxoDump::Of(*object));
    text += CHostText::Format(HostString::Properties) + QLatin1Char('\n');
    const CMVProperties& properties = conversion.GetHostFile().GetProperties();
    for (const std::wstring& key : properties.GetKeys())
        text += QLatin1String("  ") + QString::fromStdWString(key) + QLatin1Char('=') +
                QString::fromStdWString(properties.GetStringProperty(key, L"")) + QLatin1Char('\n');
    return text;
}
