/*
 * Builds the alignment polygon of a shaft train: one line per train element, at the element's own
 * index, each line holding planes with x and y positions in the side and top views. Calculate runs
 * a pass over all elements. Each coupling line leaves its offsets, angles, length and type in the
 * shared State, and the machine line that follows uses them to place its start point and its
 * running angle. After the pass a baseline is fitted and subtracted from every plane. When there
 * are Cardan shafts and one machine can serve as reference, a second pass adds per-shaft height
 * corrections and the baseline is fitted again; machine slopes come last. Any failure leaves no
 * lines at all.
 */
#include "CBPolygon.h"

#include "CBCoupling.h"
#include "CBFixation.h"
#include "CBMachine.h"
#include "CBMath.h"
#include "CQVMath.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace
{
// The line of a machine whose own length does not count: a static machine,
// or a machine without fixations at a train end.
constexpr double PLAIN_MACHINE_LENGTH = 1000.0;

// View numbers index the two-entry arrays below, and the code treats DIRECTION_X as the side view
// and DIRECTION_Y as the top view.
constexpr int VIEWS[] = {CBPolygonPlane::DIRECTION_X, CBPolygonPlane::DIRECTION_Y};

bool IsDefined(double x)
{
    // A value counts as defined when it is anything but the UNDEFINED_DOUBLE sentinel.
    return x != UNDEFINED_DOUBLE;
}

QString NoText()
{
    return QString(QLatin1String(""));
}

// The baseline through two points, by least squares through more, forced
// through point referencePoint when it names one; level for fewer than two.
void FitLine(const QList<double>& xy, int referencePoint, double& slope, double& intercept)
{
    // xy holds x, y pairs one after the other, so point i sits at 2i and 2i+1. With no point or
    // one point the line stays level at zero, and subtracting it changes nothing. referencePoint
    // is used only with more than two points.
    slope = 0.0;
    intercept = 0.0;
    const qsizetype points = xy.size() / 2;
    if (points == 2)
        CBMath::LineThroughPoints(xy[0], xy[1], xy[2], xy[3], slope, intercept);
    else if (points > 2 && referencePoint == -1)
        CBMath::LinearRegression(xy, slope, intercept);
    else if (points > 2)
        CBMath::LinearRegressionThroughPoint(xy, referencePoint, slope, intercept);
}
}

CBPolygon::CBPolygon(CBTrain* train) : m_train(train) {}

CBPolygon::~CBPolygon() = default;

const char* CBPolygon::className() const
{
    return "CBPolygon";
}

bool CBPolygon::Failed()
{
    // Every failure passes through here, so callers see either a full polygon or no lines.
    DeleteAllLines();
    return false;
}

bool CBPolygon::Calculate(int resultType)
{
    if (!m_train)
        return Failed();
    // Drops lines left from a longer train. The pass reuses or appends lines so that line i always
    // belongs to element i.
    RemoveLinesFrom(m_train->GetElementCount());
    State state;
    if (!CalculatePass(resultType, state))
        return Failed();
    // staticLine is -1 without a static machine. GetLine then gives null, and the fit falls back
    // to the fixation planes.
    FitBaseline(state.staticLine);
    // Corrections are looked for only when the pass met at least one Cardan shaft.
    const int reference = state.spacerCount > 0 ? SpacerReference(state) : -1;
    if (reference >= 0)
    {
        BuildSpacerCorrections(reference);
        // A fresh State restarts the counters, start points and running angles. secondPass makes
        // each Cardan shaft line load its correction from the maps.
        State second;
        second.secondPass = true;
        if (!CalculatePass(resultType, second))
            return Failed();
        // In the second pass the reference machine's end planes define the baseline.
        FitBaseline(reference);
    }
    // Slopes are taken last, from planes whose baseline has already been subtracted.
    ComputeMachineSlopes();
    return true;
}

bool CBPolygon::CalculatePass(int resultType, State& state)
{
    for (int i = 0; i < m_train->GetElementCount(); ++i)
    {
        // Stops at the first element that fails; that call has already cleared the lines.
        if (!RecalculateLine(resultType, i, state))
            return false;
    }
    return true;
}

// Spacer corrections need one machine that stays where it is: the static
// machine, else the only machine that has fixed fixations, when it has all
// of them fixed.
int CBPolygon::SpacerReference(const State& state) const
{
    if (state.staticLine >= 0)
        return state.staticLine;
    // Example: two machines with one fixed foot each give anyFixedCount 2, so the result is -1 and
    // no spacer corrections are made. With several static machines, staticLine names the last one.
    if (state.anyFixedCount == 1 && state.allFixedCount == 1)
        return state.lastAllFixedLine;
    return -1;
}

bool CBPolygon::RecalculateLine(int resultType, int elementIndex, State& state)
{
    if (!m_train)
        return Failed();
    // A negative index means the first element. An index past the end has nothing to compute and
    // counts as success.
    elementIndex = std::max(elementIndex, 0);
    if (elementIndex >= m_train->GetElementCount())
        return true;
    CBTrainElement* element = m_train->GetElementAt(elementIndex);
    auto* coupling = qobject_cast<CBCoupling*>(element);
    auto* machine = qobject_cast<CBMachine*>(element);
    // Only machines and couplings have a line.
    if (!coupling && !machine)
    {
        DeleteAllLines();
        RaiseError(ErrorCode::Domain, MessageId::PolygonItemMissing,
                   QStringLiteral("RecalculateLine"), NoText());
        return false;
    }
    // Lines are appended until one exists at the element's index.
    while (GetLineCount() <= elementIndex)
    {
        if (!AddPolygonLine(true))
            return false;
    }
    CBPolygonLine* line = GetLine(elementIndex);
    if (coupling)
        return RecalculateCouplingLine(resultType, elementIndex, coupling, state, line);
    return RecalculateMachineLine(elementIndex, machine, state, line);
}

bool CBPolygon::RecalculateCouplingLine(int resultType, int elementIndex, CBCoupling* coupling,
                                        State& state, CBPolygonLine* line)
{
    // Per view, [0] is the offset and [1] the angle. They stay in state for the next machine line.
    if (!coupling->GetResult(resultType, state.couplingResult0, state.couplingResult1))
        return Failed();
    state.couplingLength = coupling->GetLength();
    state.couplingType = coupling->GetCouplingType();
    line->SetLength(state.couplingLength);
    line->SetLineType(CBPolygonLine::LineCoupling);
    const double* result[2] = {state.couplingResult0, state.couplingResult1};
    for (int view : VIEWS)
    {
        line->SetOffset(result[view][0], view);
        line->SetAngle(result[view][1], view);
    }
    // A line that stood for a machine before keeps nothing of it.
    line->DeleteAllPlanes();
    line->SetVShape(false, 0.0, 0.0);
    // In the first pass the spacer heights keep the State's values. In the second pass they come
    // from the maps, with 0 for shafts that have no entry.
    if (state.couplingType == CBBaseCoupling::TypeCardanShaft)
    {
        ++state.spacerCount;
        if (state.secondPass)
        {
            state.spacerSide = m_spacerSide.value(elementIndex, 0.0);
            state.spacerTop = m_spacerTop.value(elementIndex, 0.0);
        }
    }
    return true;
}

bool CBPolygon::RecalculateMachineLine(int elementIndex, CBMachine* machine, State& state,
                                       CBPolygonLine* line)
{
    // With several static machines the last one met is kept.
    if (machine->IsStatic())
        state.staticLine = elementIndex;
    line->SetLineType(CBPolygonLine::LineMachine);
    const double* result[2] = {state.couplingResult0, state.couplingResult1};
    const double spacer[2] = {state.spacerSide, state.spacerTop};
    CBBasePoint* start[2] = {&state.startSide, &state.startTop};
    for (int view : VIEWS)
    {
        const double offset = result[view][0];
        const double angle = result[view][1];
        double x = start[view]->GetX();
        double y = start[view]->GetY();
        // Example, spacer shaft of length 200 with offset 0.1 and angle 0.002: y changes by 0.1 -
        // 100 * 0.002 = -0.1, and x moves on by 200.
        switch (state.couplingType)
        {
        case CBBaseCoupling::TypeUniversalJoint:
            break;
        case CBBaseCoupling::TypeCardanShaft:
            x = DefinedSum(x, state.couplingLength);
            y += spacer[view];
            break;
        case CBBaseCoupling::TypeSpacerShaft:
            x = DefinedSum(x, state.couplingLength);
            y = DefinedSum(
                y, DefinedDifference(offset, DefinedProduct(state.couplingLength / 2.0, angle)));
            break;
        default:
            y += offset;
            break;
        }
        start[view]->Set(x, y);
        // The coupling offset is already in the start point, so the machine line itself has offset
        // 0.
        line->SetOffset(0.0, view);
    }
    // Coupling angles add up along the train, and each machine line gets the negated running sum.
    // ComputeMachineSlopes later replaces it where the end planes differ in x.
    state.angleSide += result[CBPolygonPlane::DIRECTION_X][1];
    state.angleTop += result[CBPolygonPlane::DIRECTION_Y][1];
    line->SetAngle(-state.angleSide, CBPolygonPlane::DIRECTION_X);
    line->SetAngle(-state.angleTop, CBPolygonPlane::DIRECTION_Y);
    line->SetLength(MachineLineLength(machine, elementIndex));
    const int last = m_train->GetElementCount() - 1;
    if (!line->GeneratePlanes(machine, state.startSide, state.startTop, elementIndex == 0,
                              elementIndex == last))
    {
        // Keeps the line's own error code before the lines are cleared.
        if (const int error = line->GetLastError(false))
            SetError(error);
        return Failed();
    }
    // The fixed counts feed SpacerReference: any fixed fixation, or all fixed, with the last such
    // line remembered.
    int fixed = 0;
    for (int k = 0; k < machine->GetFixationCount(); ++k)
    {
        if (machine->GetFixation(k)->IsFixed())
            ++fixed;
    }
    if (fixed > 0)
        ++state.anyFixedCount;
    if (fixed > 0 && fixed == machine->GetFixationCount())
    {
        ++state.allFixedCount;
        state.lastAllFixedLine = elementIndex;
    }
    return true;
}

double CBPolygon::MachineLineLength(CBMachine* machine, int elementIndex) const
{
    const bool first = elementIndex == 0;
    const bool last = elementIndex == m_train->GetElementCount() - 1;
    const bool bare = machine->GetFixationCount() == 0;
    // A lone machine without fixations gets 1000 plus one end margin. A static machine, or a
    // machine without fixations at either train end, gets 1000 with no margin.
    if (bare && first && last)
        return PLAIN_MACHINE_LENGTH + CBPolygonLine::TRAIN_END_MARGIN;
    if (machine->IsStatic() || (bare && (first || last)))
        return PLAIN_MACHINE_LENGTH;
    const double length = machine->GetLength();
    if (!IsDefined(length))
        return UNDEFINED_DOUBLE;
    // One margin per train end the machine sits at. Example: a machine of length 500 that is first
    // but not last gives 500 + TRAIN_END_MARGIN.
    return length + CBPolygonLine::TRAIN_END_MARGIN * ((first ? 1 : 0) + (last ? 1 : 0));
}

QList<const CBPolygonPlane*> CBPolygon::FixationPlanes(bool fixedOnly) const
{
    QList<const CBPolygonPlane*> planes;
    for (const auto& line : m_lines)
    {
        if (line->GetLineType() != CBPolygonLine::LineMachine)
            continue;
        // The first and last plane of each machine line are left out; only the inner planes count.
        for (int k = 1; k < line->GetPlaneCount() - 1; ++k)
        {
            const CBPolygonPlane* plane = line->GetPlane(k);
            if (!fixedOnly || plane->IsFixed())
                planes.append(plane);
        }
    }
    return planes;
}

void CBPolygon::FitBaseline(int reference)
{
    QList<const CBPolygonPlane*> points;
    int referencePoint = -1;
    const CBPolygonLine* referenceLine = GetLine(reference);
    // Two points give the line through the reference machine's first and last plane, so both lie
    // at 0 after subtraction.
    if (referenceLine && referenceLine->GetPlaneCount() >= 2)
    {
        points = {referenceLine->GetPlane(0),
                  referenceLine->GetPlane(referenceLine->GetPlaneCount() - 1)};
    }
    else
    {
        // With fewer than two fixed planes all fixation planes are used, and the line is forced
        // through the last fixed one among them, if any.
        points = FixationPlanes(true);
        if (points.size() <= 1)
        {
            points = FixationPlanes(false);
            for (qsizetype i = 0; i < points.size(); ++i)
            {
                if (points[i]->IsFixed())
                    referencePoint = static_cast<int>(i);
            }
        }
    }
    QList<double> xy[2];
    for (const CBPolygonPlane* plane : points)
    {
        for (int view : VIEWS)
            xy[view] << plane->GetX(view) << plane->GetY(view);
    }
    double slope[2];
    double intercept[2];
    for (int view : VIEWS)
        FitLine(xy[view], referencePoint, slope[view], intercept[view]);
    // Example: slope 0.001 and intercept 0.2 take a plane at x 300, y 0.6 to 0.6 - (0.3 + 0.2) =
    // 0.1.
    SubtractLine(slope[0], intercept[0], slope[1], intercept[1]);

    // The V-shape projection is set on the inner planes of V-shape machine lines, after the
    // baseline is subtracted.
    for (const auto& line : m_lines)
    {
        if (line->GetLineType() != CBPolygonLine::LineMachine || !line->HasVShape())
            continue;
        const double left = line->GetVShapeAngleLeft();
        const double right = line->GetVShapeAngleRight();
        for (int k = 1; k < line->GetPlaneCount() - 1; ++k)
            line->GetPlane(k)->SetVShapeProjection(CQVMath::Sin(left), CQVMath::Cos(left),
                                                   CQVMath::Sin(right), CQVMath::Cos(right));
    }
}

void CBPolygon::BuildSpacerCorrections(int reference)
{
    // Entries exist only for Cardan shafts next to a machine line with a fixation plane. Readers
    // get 0 for every other index.
    m_spacerSide.clear();
    m_spacerTop.clear();
    if (!m_train)
        return;
    const auto isSpacer = [this](int k)
    {
        auto* coupling = qobject_cast<CBCoupling*>(m_train->GetElementAt(k));
        return coupling && coupling->GetCouplingType() == CBBaseCoupling::TypeCardanShaft;
    };
    const auto machinePlane = [this](int lineIndex, bool lastFixation) -> const CBPolygonPlane*
    {
        const CBPolygonLine* line = GetLine(lineIndex);
        if (!line || line->GetPlaneCount() <= 2)
            return nullptr;
        return line->GetPlane(lastFixation ? line->GetPlaneCount() - 2 : 1);
    };
    const int count = m_train->GetElementCount();
    double side = 0.0;
    double top = 0.0;
    // Walks right from the reference, using the first fixation of the machine after each shaft.
    // Each correction is the previous height minus this one. Example: heights 0.3 then 0.5 give
    // -0.3 then 0.3 - 0.5 = -0.2, and in the second pass these add up along the start points.
    for (int k = reference + 1; k < count - 1; ++k)
    {
        const CBPolygonPlane* plane = isSpacer(k) ? machinePlane(k + 1, false) : nullptr;
        if (!plane)
            continue;
        m_spacerSide[k] = side - plane->GetY(CBPolygonPlane::DIRECTION_X);
        m_spacerTop[k] = top - plane->GetY(CBPolygonPlane::DIRECTION_Y);
        side = plane->GetY(CBPolygonPlane::DIRECTION_X);
        top = plane->GetY(CBPolygonPlane::DIRECTION_Y);
    }
    side = 0.0;
    top = 0.0;
    // Walks left, using the last fixation of the machine before each shaft. Each correction is
    // this height minus the previous one. Element 0 has nothing before it, so the walk stops at 1.
    for (int k = reference - 1; k >= 1; --k)
    {
        const CBPolygonPlane* plane = isSpacer(k) ? machinePlane(k - 1, true) : nullptr;
        if (!plane)
            continue;
        m_spacerSide[k] = plane->GetY(CBPolygonPlane::DIRECTION_X) - side;
        m_spacerTop[k] = plane->GetY(CBPolygonPlane::DIRECTION_Y) - top;
        side = plane->GetY(CBPolygonPlane::DIRECTION_X);
        top = plane->GetY(CBPolygonPlane::DIRECTION_Y);
    }
}

void CBPolygon::ComputeMachineSlopes()
{
    for (const auto& line : m_lines)
    {
        // The slope is rise over run between the first and last plane. When dx is 0, the angle set
        // in the pass stays.
        if (line->GetLineType() != CBPolygonLine::LineMachine || line->GetPlaneCount() == 0)
            continue;
        const CBPolygonPlane* first = line->GetPlane(0);
        const CBPolygonPlane* last = line->GetPlane(line->GetPlaneCount() - 1);
        for (int view : VIEWS)
        {
            const double dx = last->GetX(view) - first->GetX(view);
            if (dx != 0.0)
                line->SetAngle((last->GetY(view) - first->GetY(view)) / dx, view);
        }
    }
}

int CBPolygon::GetLineCount() const
{
    return static_cast<int>(m_lines.size());
}

CBPolygonLine* CBPolygon::GetLine(int index) const
{
    // Null without a train or for an index outside the lines.
    if (!m_train || index < 0 || index >= GetLineCount())
        return nullptr;
    return m_lines[static_cast<std::size_t>(index)].get();
}

CBPolygonLine* CBPolygon::AddPolygonLine(bool append)
{
    // Appends at the end or inserts at the front. A null result raises the error and goes back to
    // the caller.
    CBPolygonLine* line = InsertNew(m_lines, append ? m_lines.size() : 0);
    if (!line)
        RaiseError(ErrorCode::ResultCheck, MessageId::PolygonLineNotCreated,
                   QStringLiteral("AddPolygonLine"), NoText());
    return line;
}

void CBPolygon::RemoveLinesFrom(int index)
{
    // A negative index removes all lines.
    index = std::max(index, 0);
    if (index < GetLineCount())
        m_lines.erase(m_lines.begin() + index, m_lines.end());
}

void CBPolygon::DeleteAllLines()
{
    m_lines.clear();
}

bool CBPolygon::GetLastPlainCoordinates(CBPolygonLine* line, CBBasePoint& side, CBBasePoint& top)
{
    // Zeroed first, so both points hold 0, 0 when the call fails.
    side.Set(0.0, 0.0);
    top.Set(0.0, 0.0);
    if (!line || line->GetPlaneCount() == 0)
    {
        RaiseError(ErrorCode::Domain, MessageId::PolygonItemMissing,
                   QStringLiteral("GetLastPlainCoordinates"), NoText());
        return false;
    }
    const CBPolygonPlane* plane = line->GetPlane(line->GetPlaneCount() - 1);
    side.Set(plane->GetX(CBPolygonPlane::DIRECTION_X), plane->GetY(CBPolygonPlane::DIRECTION_X));
    top.Set(plane->GetX(CBPolygonPlane::DIRECTION_Y), plane->GetY(CBPolygonPlane::DIRECTION_Y));
    return true;
}

std::array<double, 8> CBPolygon::GetExtents(int fromLine, int toLine) const
{
    // For each view a block of EXTENTS_TOP entries starts at view * EXTENTS_TOP. Maxima start at
    // EXTENT_START_MAX and minima at EXTENT_START_MIN, so with no plane in range they come back as
    // set here.
    std::array<double, 8> extents{};
    for (int view : VIEWS)
    {
        const int at = view * EXTENTS_TOP;
        extents[at + EXTENT_MAX_X] = extents[at + EXTENT_MAX_Y] = EXTENT_START_MAX;
        extents[at + EXTENT_MIN_X] = extents[at + EXTENT_MIN_Y] = EXTENT_START_MIN;
    }
    // Indexes without a line are skipped: only the lines that exist count.
    const int from = std::max(fromLine, 0);
    // The range is clipped to existing lines. With from greater than to, the start values are
    // returned.
    const int to = std::min(toLine, GetLineCount() - 1);
    for (int i = from; i <= to; ++i)
    {
        const CBPolygonLine* line = GetLine(i);
        for (int k = 0; line && k < line->GetPlaneCount(); ++k)
        {
            const CBPolygonPlane* plane = line->GetPlane(k);
            for (int view : VIEWS)
            {
                const int at = view * EXTENTS_TOP;
                const double x = plane->GetX(view);
                const double y = plane->GetY(view);
                extents[at + EXTENT_MAX_X] = std::max(extents[at + EXTENT_MAX_X], x);
                extents[at + EXTENT_MIN_X] = std::min(extents[at + EXTENT_MIN_X], x);
                extents[at + EXTENT_MAX_Y] = std::max(extents[at + EXTENT_MAX_Y], y);
                extents[at + EXTENT_MIN_Y] = std::min(extents[at + EXTENT_MIN_Y], y);
            }
        }
    }
    return extents;
}

void CBPolygon::SubtractLine(double slopeSide, double interceptSide, double slopeTop,
                             double interceptTop)
{
    const double slope[2] = {slopeSide, slopeTop};
    const double intercept[2] = {interceptSide, interceptTop};
    for (const auto& line : m_lines)
    {
        for (int k = 0; k < line->GetPlaneCount(); ++k)
        {
            CBPolygonPlane* plane = line->GetPlane(k);
            for (int view : VIEWS)
                plane->SetY(plane->GetY(view) - (plane->GetX(view) * slope[view] + intercept[view]),
                            view);
        }
    }
}

double CBPolygon::GetSpacerCorrection(int elementIndex, int view) const
{
    // 0 for any other view, or for an element without a correction.
    if (view == CBPolygonPlane::DIRECTION_X)
        return m_spacerSide.value(elementIndex, 0.0);
    if (view == CBPolygonPlane::DIRECTION_Y)
        return m_spacerTop.value(elementIndex, 0.0);
    return 0.0;
}

void CBPolygon::DumpAll() const
{
    for (const auto& line : m_lines)
        line->Dump();
}
