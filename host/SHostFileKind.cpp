#include "SHostFileKind.h"

#include "CHostFileFrames.h"
#include "CMVPath.h"
#include "ClassIds.h"
#include "HostStringIds.h"

#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace
{
const char tolvane[] = "CTolvaneStorage";
const char caldrix[] = "CCaldrixStorage";
const char brevik[] = "CBrevikStorage";

const SHostFileKind kinds[] = {
    {tolvane, L"shaft", HostString::KindShaft, "CTolvaneShaftDoc", "CShaftDoc",
     "CConvTolvane2PCShaft", "CConvPC2TolvaneShaft"},
    {tolvane, L"tolerance", HostString::KindTolerance, "CTolvaneToleranceDoc", "CToleranceDoc",
     "CConvTolvane2PCTolerance", "CConvPC2TolvaneTolerance"},
    {tolvane, L"bore", HostString::KindBore, "CTolvaneHollinDoc", "CHollinDoc",
     "CConvTolvane2PCHollin", "CConvPC2TolvaneHollin"},
    {caldrix, L"shaft", HostString::KindShaft, "CCaldrixShaftDoc", "CShaftDoc",
     "CConvCaldrix2PCShaft", "CConvPC2CaldrixShaft"},
    {brevik, L"flatness", HostString::KindFlatness, "COstrelBrevikFlatnessDoc", "CFlatnessDoc",
     "CConvOstrelBrevik2PCFlatness", "CConvPC2OstrelBrevikFlatness"},
    {brevik, L"straightness", HostString::KindStraightness, "COstrelBrevikStraightnessDoc",
     "CStraightnessDoc", "CConvOstrelBrevik2PCStraightness", "CConvPC2OstrelBrevikStraightness"}};
// The kinds each instrument takes, as a host text.
const std::pair<const char*, UINT> takenBy[] = {{tolvane, HostString::TolvaneTakes},
                                                {brevik, HostString::BrevikTakes},
                                                {caldrix, HostString::CaldrixTakes}};
const wchar_t boreExtension[] = L"bore";
const wchar_t flatnessExtension[] = L"flatness";
const wchar_t straightnessExtension[] = L"straightness";

// The file is a measurement file whose first frame is tagged as a bore /
// centerline job.
bool HoldsBoreJob(const QString& path)
{
    QFile file(path);
    QDataStream stream;
    return CHostFileFrames::FirstFrame(file, stream).classId == ClassId::CBHOverhaul;
}

// For a flatness or straightness job, whether its one grid is a single
// line (the job's frame holds the job base's frame, the grid count and each
// grid's type code); nothing for any other file.
std::optional<bool> HoldsSingleLine(const QString& path)
{
    // The single-line grid's type code in the file.
    constexpr qint32 singleLineGrid = 3;
    QFile file(path);
    QDataStream stream;
    if (CHostFileFrames::FirstFrame(file, stream).classId != ClassId::CBOOmbrelWork)
        return std::nullopt;
    const CHostFileFrames::SHead base = CHostFileFrames::ReadHead(stream);
    if (stream.status() != QDataStream::Ok || base.classId != ClassId::CBMeasurementWork ||
        base.size < CHostFileFrames::HEAD_BYTES ||
        stream.skipRawData(base.size - CHostFileFrames::HEAD_BYTES) < 0)
        return false;
    qint32 count = 0;
    qint32 type = 0;
    stream >> count >> type;
    return stream.status() == QDataStream::Ok && count == 1 && type == singleLineGrid;
}

// The extension that stands for the file's kind: by its content for bore
// files and for the flatness jobs of a Brevik instrument, else the device
// file's, so that a file of another kind is named as such and a damaged one
// fails as the kind its name claims.
QString KindExtension(std::string_view storageClass, const std::wstring& deviceFileName,
                      const QString& localCopy)
{
    if (HoldsBoreJob(localCopy))
        return QString::fromWCharArray(boreExtension);
    if (storageClass == brevik)
    {
        if (const std::optional<bool> line = HoldsSingleLine(localCopy))
            return QString::fromWCharArray(*line ? straightnessExtension : flatnessExtension);
    }
    return QString::fromStdWString(CMVPath::GetExtension(deviceFileName));
}
} // namespace

const SHostFileKind* SHostFileKind::Of(const char* storageClass,
                                       const std::wstring& deviceFileName,
                                       const QString& localCopy)
{
    const QString extension = KindExtension(storageClass, deviceFileName, localCopy);
    for (const SHostFileKind& kind : kinds)
    {
        if (std::string_view(kind.storage) == storageClass &&
            extension.compare(QString::fromWCharArray(kind.extension), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

UINT SHostFileKind::TakenBy(const char* storageClass)
{
    for (const auto& [storage, text] : takenBy)
    {
        if (std::string_view(storage) == storageClass)
            return text;
    }
    return 0;
}

bool SHostFileKind::IsHeldByOtherInstruments() const
{
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [this](const SHostFileKind& other)
                       {
                           return std::string_view(other.storage) != storage &&
                                  std::wstring_view(other.extension) == extension;
                       });
}
