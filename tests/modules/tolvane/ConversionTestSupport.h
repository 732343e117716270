#pragma once

#include "CAxoError.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CBaseConverter.h"
#include "HostResources.h"
#include "TolvaneSettingsTest.h"

#include <QString>

#include <string>
#include <vector>

// A test of a conversion engine: the module's settings model is installed
// in the instrument model, and the findings' texts load as in the host.
class ConversionTest : public TolvaneSettingsTest
{
    HostResources m_resources;
};

// Every finding of an engine as "severity code sub-code machine coupling:
// text"; Impl is the text object the engine attaches.
template <class Impl = CAxoTolvaneErrorImpl>
std::vector<std::string> FindingLines(CBaseConverter& engine)
{
    std::vector<std::string> lines;
    for (const CAxoError* error : engine.GetErrorList())
    {
        const auto* impl = static_cast<const Impl*>(error->GetErrorImplementation());
        lines.push_back(QStringLiteral("%1 %2 %3 %4 %5: %6")
                            .arg(error->ExGetSeverity())
                            .arg(error->ExGetResultCode())
                            .arg(impl->subCode)
                            .arg(impl->machineIndex)
                            .arg(impl->couplingIndex)
                            .arg(QString::fromStdWString(error->GetText()))
                            .toStdString());
    }
    return lines;
}
