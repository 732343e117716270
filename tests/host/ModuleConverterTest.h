#pragma once

#include "CAxoErrorListLog.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostApp.h"
#include "CModuleLibrary.h"
#include "CreateByName.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The host with one device module loaded, converting between documents
// created by name as the host's conversion does; the error list starts
// and ends each test empty.
class ModuleConverterTest : public testing::Test
{
protected:
    explicit ModuleConverterTest(QString modulePath) : m_modulePath(std::move(modulePath)) {}

    void SetUp() override
    {
        m_app.SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
        m_module = std::make_unique<CModuleLibrary>(m_modulePath);
        CAxoErrorListLog::GetInstance().Reset();
    }
    void TearDown() override
    {
        CAxoErrorListLog::GetInstance().Reset();
        m_module.reset();
    }

    // A new document of that class.
    static std::unique_ptr<CDocument> Document(const char* className)
    {
        std::unique_ptr<CDocument> document = CreateByName<CDocument>(className);
        EXPECT_NE(document, nullptr) << className;
        if (document)
            document->OnNewDocument();
        return document;
    }

    // The converter of that class run from source to target, with the
    // fixture's two file models; S_FALSE when there is no such class.
    HRESULT Convert(const char* converter, CObject* source, CObject* target)
    {
        std::unique_ptr<CMVConverter> engine = CreateByName<CMVConverter>(converter);
        EXPECT_NE(engine, nullptr) << converter;
        if (!engine)
            return S_FALSE;
        return engine->Convert(source, &m_sourceFile, target, &m_targetFile, nullptr, nullptr);
    }

    QString m_modulePath;
    CMVHostApp m_app;
    std::unique_ptr<CModuleLibrary> m_module;
    CMVFileModel m_sourceFile;
    CMVFileModel m_targetFile;
};
