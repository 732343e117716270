// Before anything has created the settings singleton (which asking must not
// do), an item has no display position, a preset is checked against the
// metric limit and element types 0, 1 and 7 are not offered. Its name makes
// it the first check: every later one creates the singleton.
#include "CBBusinessSettings.h"
#include "CBHElement.h"
#include "CBHLinePreset.h"
#include "CBHOverhaulItem.h"
#include "StartupCheck.h"
#include "Undefined.h"

#include <QList>

namespace
{
// An item at 127 mm that touches no settings.
class CItemAt127 : public CBHOverhaulItem
{
public:
    int GetItemKind() const override { return KindElement; }
    double GetPosition() const override { return 127.0; }
    QString GetName() const override { return QString(); }
    QString GetTypeName() const override { return QString(); }
};

QString CheckWithoutSettingsSingleton()
{
    if (CBBusinessSettings::PeekInstance())
        return QStringLiteral("a check before this one created the settings singleton");
    const CItemAt127 item;
    if (item.GetDisplayPosition() != UNDEFINED_DOUBLE)
        return QStringLiteral("the display position is %1").arg(item.GetDisplayPosition());
    if (item.GetPositionText() != QLatin1String(UNDEFINED_TEXT))
        return QStringLiteral("the position text is %1").arg(item.GetPositionText());
    const double beyondMetric = 15.01;
    const double metricEnd = 15.0;
    QString message;
    if (CBHLinePreset::ValidatePreset(&beyondMetric, nullptr, &message) ||
        !CBHLinePreset::ValidatePreset(&metricEnd, nullptr, nullptr))
        return QStringLiteral("a preset is not checked against 15 mm");
    if (CBHElement::GetAllowedTypes(2) != QList<int>({2, 6, 5, 8, 3, 4}))
        return QStringLiteral("element types 0, 1 or 7 are offered");
    if (CBBusinessSettings::PeekInstance())
        return QStringLiteral("asking created the settings singleton");
    return QString();
}

const bool registered = AddStartupCheck("a fresh process has no settings singleton",
                                        &CheckWithoutSettingsSingleton);
} // namespace
