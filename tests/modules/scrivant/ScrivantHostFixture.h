#pragma once

#include "CCmdUI.h"
#include "CDocument.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CreateByName.h"
#include "RecordingHost.h"
#include "ScrivantModule.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

// A recording host with the report module loaded and a report document
// created by name in its frame. Editors: "Shaft" (.shf) with a report,
// "Tolerance" (.tol) without one.
class ScrivantHostFixture : public testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(module.IsLoaded());
        host.AddEditor(L"Shaft", L"shf", L"Host.CHostTestDocument", {L"Host.CHostTestReport"});
        host.AddEditor(L"Tolerance", L"tol", L"Host.CHostTestDocument", {});
        Diagnostics::CSwitchRegistry::Clear();
        Diagnostics::CSwitchRegistry::SetLevel(L"CScrivantDoc", 3);
        Diagnostics::GetDiagTrace().SetWriter([this](const std::wstring& text) {
            // Without the time stamp, which changes.
            const QString line = QString::fromStdWString(text);
            trace.push_back(line.mid(line.indexOf(QStringLiteral(": ")) + 2).toStdString());
        });
    }
    void TearDown() override
    {
        document.reset();
        Diagnostics::GetDiagTrace().SetWriter(nullptr);
        Diagnostics::CSwitchRegistry::Clear();
    }

    // A new report document, shown in the host's frame.
    void CreateDocument()
    {
        document = CreateByName<CDocument>("CScrivantDoc");
        ASSERT_NE(document, nullptr);
        host.Name(document.get(), "report");
        host.Show(*document);
    }

    // A new report document after OnNewDocument with the setting "f".
    void NewDocument(const wchar_t* f)
    {
        if (f)
            host.settings.SetStringProperty(L"f", f);
        CreateDocument();
        ASSERT_TRUE(document->OnNewDocument());
        host.calls.clear();
        trace.clear();
    }

    bool IsEnabled(UINT command)
    {
        CCmdUI ui(command, false, false);
        document->OnCmdMsg(command, &ui);
        return ui.IsEnabled();
    }

    RecordingHost host;
    ScrivantModule module;
    std::unique_ptr<CDocument> document;
    Calls trace;
};
