#include "SHostFileKind.h"

#include "CBQuorvaneAxoFile.h"
#include "CMVPath.h"
#include "ClassIds.h"
#include "HostStringIds.h"

#include <QDataStream>
#include <QFile>

#include <iterator>

namespace
{
const SHostFileKind kinds[] = {
    {L"shaft", HostString::KindShaft, "CTolvaneShaftDoc", "CShaftDoc", "CConvTolvane2PCShaft",
     "CConvPC2TolvaneShaft"},
    {L"tolerance", HostString::KindTolerance, "CTolvaneToleranceDoc", "CToleranceDoc",
     "CConvTolvane2PCTolerance", "CConvPC2TolvaneTolerance"},
    {L"bore", HostString::KindBore, "CTolvaneHollinDoc", "CHollinDoc", "CConvTolvane2PCHollin",
     "CConvPC2TolvaneHollin"}};
const SHostFileKind& boreKind = kinds[std::size(kinds) - 1];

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

const SHostFileKind* SHostFileKind::Of(const std::wstring& deviceFileName,
                                       const QString& localCopy)
{
    if (HoldsBoreJob(localCopy))
        return &boreKind;
    const QString extension = QString::fromStdWString(CMVPath::GetExtension(deviceFileName));
    for (const SHostFileKind& kind : kinds)
    {
        if (extension.compare(QString::fromWCharArray(kind.extension), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}
