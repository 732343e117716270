#pragma once

#include "CHostAlignmentDoc.h"

#include <memory>

class CAxoTolerance;

// The host's tolerance-table document: a tolerance of the host model.
// Created by name ("CToleranceDoc"), the class the tolerance converters check
// for.
class CToleranceDoc : public CHostAlignmentDoc
{
    DECLARE_SERIAL(CToleranceDoc)

public:
    CToleranceDoc();
    ~CToleranceDoc() override;

    // The tolerance (CAxoTolerance).
    CAxoObject* GetTrain() override;

protected:
    void ResetObject() override;

private:
    std::unique_ptr<CAxoTolerance> m_tolerance;
};
