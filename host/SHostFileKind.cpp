#include "SHostFileKind.h"

#include "CMVPath.h"
#include "HostStringIds.h"

namespace
{
const SHostFileKind kinds[] = {
    {L"shaft", HostString::KindShaft, "CTolvaneShaftDoc", "CShaftDoc", "CConvTolvane2PCShaft",
     "CConvPC2TolvaneShaft"},
    {L"tolerance", HostString::KindTolerance, "CTolvaneToleranceDoc", "CToleranceDoc",
     "CConvTolvane2PCTolerance", "CConvPC2TolvaneTolerance"}};
} // namespace

const SHostFileKind* SHostFileKind::Of(const std::wstring& deviceFileName)
{
    const CMVString extension = CMVPath::GetExtension(deviceFileName);
    for (const SHostFileKind& kind : kinds)
    {
        if (extension == kind.extension)
            return &kind;
    }
    return nullptr;
}
