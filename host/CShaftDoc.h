#pragma once

#include "CHostAlignmentDoc.h"

#include <memory>

class CAxoTrain;

// The host's shaft-alignment document: a train of the host model. Created by
// name ("CShaftDoc"), the class the shaft converters check for.
class CShaftDoc : public CHostAlignmentDoc
{
    DECLARE_SERIAL(CShaftDoc)

public:
    CShaftDoc();
    ~CShaftDoc() override;

    // The train (CAxoTrain).
    CAxoObject* GetTrain() override;

protected:
    void ResetObject() override;

private:
    std::unique_ptr<CAxoTrain> m_train;
};
