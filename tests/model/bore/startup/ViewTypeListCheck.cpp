// The view types of the result type are fixed at their first call: view
// type 2 stays offered after business setting 11 goes off again.
#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHResultType.h"
#include "StartupCheck.h"

#include <QList>
#include <QStringList>

namespace
{
// A bore settings model that offers view type 2.
class CViewTypeTwoModel : public CBHBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
    bool QueryBool(int key, bool& value) override
    {
        if (key != BoreAlternativeDefaults)
            return CBHBusinessSettingsModel::QueryBool(key, value);
        value = true;
        return true;
    }
};

QString Listed(const QList<int>& values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1String(", "));
}

QString CheckViewTypeListFrozen()
{
    const QList<int> expected{0, 1, 2};
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    settings->SetModel(new CViewTypeTwoModel);
    const QList<int> first = CBHResultType::GetViewTypeList();
    settings->ResetModel();
    const QList<int> later = CBHResultType::GetViewTypeList();
    if (first != expected)
        return QStringLiteral("the first call gave %1, not 0, 1, 2").arg(Listed(first));
    if (later != expected)
        return QStringLiteral("with the setting off it gave %1").arg(Listed(later));
    return QString();
}

const bool registered =
    AddStartupCheck("view types are fixed at their first call", &CheckViewTypeListFrozen);
} // namespace
