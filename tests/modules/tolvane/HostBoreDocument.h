#pragma once

#include "CAxoTrain.h"
#include "CMVHostDocument.h"
#include "CRuntimeClass.h"

#include <memory>

// A host document of the class the converters know by that name, holding a
// train, or none; it counts the times it is told of a conversion.
class HostBoreDocument : public CMVHostDocument
{
public:
    HostBoreDocument(const char* className, std::unique_ptr<CAxoTrain> train)
        : m_class{className, sizeof(HostBoreDocument), 0xFFFF, nullptr, nullptr, nullptr},
          m_train(std::move(train))
    {
    }

    CRuntimeClass* GetRuntimeClass() const override { return &m_class; }
    CAxoObject* GetTrain() override { return m_train.get(); }
    CAxoTrain* Train() { return m_train.get(); }
    void NotifyConverted() override { ++notified; }

    CAxoFlatPositionPlane* GetPlane() override { return nullptr; }
    void SetValidator(CRestrictionValidator*) override {}
    BOOL SplitPlane(CAxoFlatPositionPlane*, CRestrictionValidator*, DWORD) override { return FALSE; }
    BOOL ReducePlane(const wchar_t*, CAxoFlatPositionPlane*, LPVOID, DWORD) override
    {
        return FALSE;
    }

    int notified = 0;

private:
    mutable CRuntimeClass m_class;
    std::unique_ptr<CAxoTrain> m_train;
};
