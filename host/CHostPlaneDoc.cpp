/*
 * Gives the host's plane documents their plane and validator. GetPlane takes the plane of the
 * train's first flat element. SetValidator hands over a validator that is later given back through
 * its Release call. Findings runs the validator's plane and measurement checks into a sink that
 * collects the error texts, then adds the host's own fixed-point check. CheckPlane answers those
 * texts for the held validator, and SplitPlane prints them for the one it is given.
 */
#include "CHostPlaneDoc.h"

#include "CAxoError.h"
#include "CAxoErrorSink.h"
#include "CAxoFlatPositionPlane.h"
#include "CAxoFlatTrainElement.h"
#include "CRestrictionValidator.h"

#include <QString>
#include <QTextStream>

IMPLEMENT_DYNAMIC(CHostPlaneDoc, CHostAlignmentDoc)

namespace
{
// The validator's code for more fixed points than the instrument holds.
constexpr int TooManyFixedPoints = 810;

// The texts of the errors a check hands over.
class CTextSink : public CAxoErrorSink
{
public:
    // Only the text is kept; the error object is destroyed when the call returns.
    void ReceiveError(std::unique_ptr<CAxoError> error) override
    {
        m_texts.push_back(error->GetText());
    }

    // The texts, in the order the checks reported them.
    std::vector<std::wstring> m_texts;
};
} // namespace

void CHostPlaneDoc::SRelease::operator()(CRestrictionValidator* validator) const
{
    // Deleter of m_validator: the validator is handed back through Release rather than deleted.
    validator->Release();
}

CHostPlaneDoc::~CHostPlaneDoc() = default;

void CHostPlaneDoc::DeleteContents()
{
    // The validator looks at the plane that goes with the contents.
    m_validator.reset();
    CHostAlignmentDoc::DeleteContents();
}

CAxoFlatPositionPlane* CHostPlaneDoc::GetPlane()
{
    // A train of another kind, or none at all, gives no plane.
    const auto* train = KindCast<CAxoTrain>(GetTrain());
    for (int i = 0; train && i < train->GetCount(); ++i)
    {
        if (const auto* element = KindCast<CAxoFlatTrainElement>(train->GetTrainElement(i)))
            return element->GetPositionPlane();
    }
    return nullptr;
}

void CHostPlaneDoc::SetValidator(CRestrictionValidator* validator)
{
    // Any validator held before is released first; null leaves none held.
    m_validator.reset(validator);
}

BOOL CHostPlaneDoc::SplitPlane(CAxoFlatPositionPlane* plane, CRestrictionValidator* validator,
                               DWORD)
{
    // Without a validator nothing is printed.
    if (!validator)
        return FALSE;
    QTextStream out(stdout);
    for (const std::wstring& text : Findings(*validator, plane))
        out << QString::fromStdWString(text) << '\n';
    // FALSE even after printing, since the plane is never split.
    return FALSE;
}

BOOL CHostPlaneDoc::ReducePlane(const wchar_t*, CAxoFlatPositionPlane*, LPVOID, DWORD)
{
    return FALSE;
}

bool CHostPlaneDoc::HasValidator() const
{
    return m_validator != nullptr;
}

std::vector<std::wstring> CHostPlaneDoc::CheckPlane()
{
    // Without a validator the list is empty, which PlaneText reads as the plane going back.
    return m_validator ? Findings(*m_validator, GetPlane()) : std::vector<std::wstring>{};
}

std::vector<std::wstring> CHostPlaneDoc::Findings(CRestrictionValidator& validator,
                                                  const CAxoFlatPositionPlane* plane)
{
    CTextSink sink;
    // The sink is set only for these two checks and removed before it goes out of scope.
    validator.SetErrorSink(&sink);
    validator.CheckPlane();
    validator.CheckMeasurementCount();
    validator.SetErrorSink(nullptr);
    // The validator's checks leave the fixed points to the host: a line
    // holds the extra limit, any other plane the range's maximum.
    const int mostFixed = plane && plane->GetType() == CAxoFlatPositionPlane::PlaneTypeSingleLine
                              ? validator.GetExtraLimit()
                              : validator.GetFixedPointRange().maximum;
    // Example: a single-line plane with 5 fixed points and an extra limit of 4 adds one error; a
    // null plane skips this check.
    if (plane && plane->GetFixedPointCount() > mostFixed)
    {
        auto error = std::make_unique<CAxoError>(TooManyFixedPoints, CAxoError::SeverityError,
                                                 CAxoError::FacilityModule);
        // The error gets its implementation from the validator before the sink reads its text.
        error->SetErrorImplementation(validator.CreateErrorImpl());
        sink.ReceiveError(std::move(error));
    }
    return sink.m_texts;
}
