#include "SHostFileKind.h"

#include "CBQuorvaneAxoFile.h"
#include "CMVPath.h"
#include "ClassIds.h"
#include "HostStringIds.h"

#include <QDataStream>
#include <QFile>

#include <string_view>

namespace
{
const char tolvane[] = "CTolvaneStorage";
const char caldrix[] = "CCaldrixStorage";

const SHostFileKind kinds[] = {
    {tolvane, L"shaft", HostString::KindShaft, "CTolvaneShaftDoc", "CShaftDoc",
     "CConvTolvane2PCShaft", "CConvPC2TolvaneShaft"},
    {tolvane, L"tolerance", HostString::KindTolerance, "CTolvaneToleranceDoc", "CToleranceDoc",
     "CConvTolvane2PCTolerance", "CConvPC2TolvaneTolerance"},
    {tolvane, L"bore", HostString::KindBore, "CTolvaneHollinDoc", "CHollinDoc",
     "CConvTolvane2PCHollin", "CConvPC2TolvaneHollin"},
    {caldrix, L"shaft", HostString::KindShaft, "CCaldrixShaftDoc", "CShaftDoc",
     "CConvCaldrix2PCShaft", "CConvPC2CaldrixShaft"}};
const wchar_t boreExtension[] = L"bore";

// The file is a measurement file whose first frame after the header (with
// its user strings) is tagged as a bore / centerline job.
bool HoldsBoreJob(const QString& path)
{
    QFile file(path);
    CBQuorvaneAxoFile header;
    if (!file.open(QIODevice::ReadOnly) || !header.ReadHeader(&file, true))
        return false;
    QDataStream frame(&file);
    frame.setByteOrder(QDataStream::BigEndian);
    qint32 size = 0;
    qint32 classId = 0;
    frame >> size >> classId;
    return frame.status() == QDataStream::Ok && classId == ClassId::CBHOverhaul;
}
} // namespace

const SHostFileKind* SHostFileKind::Of(const char* storageClass,
                                       const std::wstring& deviceFileName,
                                       const QString& localCopy)
{
    const QString extension = HoldsBoreJob(localCopy)
                                  ? QString::fromWCharArray(boreExtension)
                                  : QString::fromStdWString(CMVPath::GetExtension(deviceFileName));
    for (const SHostFileKind& kind : kinds)
    {
        if (std::string_view(kind.storage) == storageClass &&
            extension.compare(QString::fromWCharArray(kind.extension), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}
