/*
 * Models a flange fixation with two flange sizes and two bolt distances, one per direction, a
 * shaft centre, a shape, a mount type and an owned list of bolt points. It computes the correction
 * at each bolt from two tilt angles. Setting a size or a distance runs a rule that grows flange
 * sizes or shrinks bolt distances until shape and mount fit, and then rebuilds the bolt pattern
 * when there are bolts. Bolts are stored relative to the shaft centre: GenerateBolts lays the
 * pattern around the flange middle and subtracts the centre, and moving the centre shifts the
 * bolts back so they keep their places on the flange. The bolt count is bounded by the settings'
 * limit and by MAX_BOLTS.
 */
#include "CBFlange.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "LimitCheck.h"
#include "MessageIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// These are the defaults of a new flange, given as display values in the current unit system.
constexpr double metricFlangeSize = 1200.0;
constexpr double inchFlangeSize = 30.0;
constexpr double metricBoltDistance = 1000.0;
constexpr double inchBoltDistance = 25.0;
constexpr int defaultBoltCount = 8;
constexpr int sides = 4;

QString NoText()
{
    return QString(QLatin1String(""));
}

// The settings' bolt limit; 0 while there are no settings.
int BoltLimit()
{
    // With 0, AddBolt refuses every bolt and GenerateBolts refuses every positive count.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    return settings ? settings->GetInt(CBBusinessSettingsModel::ShaftMaxBolts) : 0;
}

bool IsMetric()
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Without settings the flange works in millimetres.
    return !settings || settings->GetUnitSystem() == CQVUnit::UnitMetric;
}

bool IsDirection(int direction)
{
    return direction == 0 || direction == 1;
}

int Index(int direction)
{
    // Any direction other than 1 maps to 0, so the getters never index out of range; the setters
    // check with IsDirection instead.
    return direction == 1 ? 1 : 0;
}

// Modes 1 and 2 are kept; any other is mode 3.
int KnownDimensionMode(int mode)
{
    return mode == 1 || mode == 2 ? mode : 3;
}

double Sign(double x)
{
    return (x > 0.0) - (x < 0.0);
}

// Bolts per side of a four-sided pattern: the first count mod 4 sides take
// one more.
int BoltsOnSide(int count, int side)
{
    // With 10 bolts, 10 / 4 = 2 and 10 % 4 = 2, so sides 0 and 1 take 3 bolts and sides 2 and 3
    // take 2.
    return count / sides + (side < count % sides ? 1 : 0);
}
}

CBFlange::CBFlange(QObject* parent, const char* name) : CBFixation(parent, name)
{
    Init();
}

CBFlange::CBFlange(const CBFlange* other, QObject* parent, const char* name)
    : CBFixation(other, parent, name)
{
    // The base constructor has copied the fixation values. Init has built the defaults and an
    // eight-bolt pattern, which CopyGeometry replaces with the other's geometry and bolts, and
    // ClearModified leaves the copy unmodified.
    Init();
    if (!other)
        return;
    // A copy is not a change of the new flange.
    const QSignalBlocker quiet(this);
    CopyGeometry(*other);
    ClearModified(true);
}

CBFlange::~CBFlange()
{
    // The bolts go first, through DeleteBolts, which emits nothing.
    DeleteBolts();
    for (CBValue* value : {&m_flangeSize[0], &m_flangeSize[1], &m_boltDistance[0],
                           &m_boltDistance[1], &m_shaftCentre.GetX(), &m_shaftCentre.GetY()})
        disconnect(value, nullptr, this, nullptr);
}

void CBFlange::Init()
{
    // Building the defaults is no change.
    const QSignalBlocker quiet(this);
    const bool metric = IsMetric();
    for (int d = 0; d < 2; ++d)
    {
        for (CBValue* value : {&m_flangeSize[d], &m_boltDistance[d]})
        {
            value->SetValueType(CBBaseValue::TypeLength);
            value->SetValidator(&CheckLimitKind<CBValidator::LimitLengthFrom1Mm, true, true>,
                                this);
        }
        m_flangeSize[d].SetDisplayValue(metric ? metricFlangeSize : inchFlangeSize, NoText());
        m_boltDistance[d].SetDisplayValue(metric ? metricBoltDistance : inchBoltDistance,
                                          NoText());
        Watch(m_flangeSize[d]);
        Watch(m_boltDistance[d]);
    }
    m_shaftCentre.SetXY(0.0, 0.0);
    Watch(m_shaftCentre.GetX());
    Watch(m_shaftCentre.GetY());
    // The pattern needs the bolt distances set above. The blocker keeps its AddBolt signals quiet,
    // and ClearModified then marks flange and bolts unmodified.
    GenerateBolts(defaultBoltCount);
    ClearModified(true);
}

void CBFlange::Watch(CBValue& value)
{
    connect(&value, &CBValue::signalModified, this, &CBFlange::slotModified);
}

int CBFlange::GetClassId()
{
    return ClassId::CBFlange;
}

std::vector<CBBoltPoint*> CBFlange::Bolts() const
{
    std::vector<CBBoltPoint*> bolts;
    // The view does not own the bolts; its pointers stay valid only while the bolts stay in
    // m_bolts.
    bolts.reserve(m_bolts.size());
    for (const auto& bolt : m_bolts)
        bolts.push_back(bolt.get());
    return bolts;
}

void CBFlange::SetModified(unsigned bits, bool deep)
{
    CBFixation::SetModified(bits, deep);
    if (!deep)
        return;
    // A deep mark reaches every bolt as well as the fixation's own state.
    for (const auto& bolt : m_bolts)
        bolt->SetModified(bits, deep);
}

void CBFlange::ClearModified(bool deep)
{
    CBFixation::ClearModified(deep);
    if (!deep)
        return;
    for (const auto& bolt : m_bolts)
        bolt->ClearModified(deep);
}

void CBFlange::ClearError(bool deep)
{
    CBFixation::ClearError(deep);
    if (deep)
        ClearChildErrors(Bolts(), deep);
}

int CBFlange::GetLastError(bool clear)
{
    // The flange's own error wins; only without one is the first bolt error returned.
    if (const int own = CBFixation::GetLastError(clear))
        return own;
    return FirstChildError(Bolts(), clear);
}

bool CBFlange::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBFlange))
        return false;
    // The fixation frame is nested inside the flange frame, ahead of the flange's own fields.
    CBFixation::Serialize(ar);
    if (ar.IsReading())
    {
        ar >> m_shape >> m_mountType >> m_viewDirection >> m_reservedInt;
        m_shaftCentre.Read(ar);
    }
    else
    {
        ar << m_shape << m_mountType << m_viewDirection << m_reservedInt;
        m_shaftCentre.Write(ar);
    }
    // The bolt list sits between the shaft centre and the sizes in both directions of the archive.
    // A failure there is kept, and the remaining fields are still handled.
    const bool bolts = SerializeBoltPoints(ar);
    if (ar.IsReading())
    {
        ar.ReadValues(m_flangeSize, 2);
        ar.ReadValues(m_boltDistance, 2);
        int mode = 0;
        ar >> mode >> m_patternRotation;
        // A mode other than 1 or 2 in the file becomes 3.
        m_dimensionMode = KnownDimensionMode(mode);
    }
    else
    {
        ar.WriteValues(m_flangeSize, 2);
        ar.WriteValues(m_boltDistance, 2);
        ar << m_dimensionMode << m_patternRotation;
    }
    EndObject(ar, ClassId::CBFlange);
    return bolts && ar.IsOk();
}

bool CBFlange::SerializeBoltPoints(CBArchive& ar)
{
    // An archive already in error returns before the bolt list is touched.
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        ar << static_cast<int>(m_bolts.size());
        for (const auto& bolt : m_bolts)
            bolt->Serialize(ar);
        return ar.IsOk();
    }
    // Reading replaces the list, and the old bolts go without a signal.
    DeleteBolts();
    int count = 0;
    ar >> count;
    // CheckCount gets the number still to read and the frame head size before every bolt. The loop
    // ends when the check fails or all bolts are read.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES,
                                  "CBFlange::SerializeBoltPoints()") &&
                    i < count;
         ++i)
    {
        // Each bolt is read into a temporary, and InsertNew appends a bolt made from it.
        CBBoltPoint read;
        read.Serialize(ar);
        if (!InsertNew(m_bolts, m_bolts.size(), &read, this, nullptr))
        {
            RaiseError(ErrorCode::Creation, MessageId::FlangeBoltNotCreated,
                       QStringLiteral("SerializeBoltPoints()"), QString());
            return false;
        }
    }
    return ar.IsOk();
}

int CBFlange::GetFixationType() const
{
    return TypeFlange;
}

bool CBFlange::HasThermalGrowth() const
{
    return false;
}

// Copies shape, mount, view, dimensions, centre and bolts; the fixation values are left to the
// base operator=.
void CBFlange::CopyGeometry(const CBFlange& other)
{
    m_shaftCentre = other.m_shaftCentre;
    for (int d = 0; d < 2; ++d)
    {
        m_flangeSize[d] = other.m_flangeSize[d];
        m_boltDistance[d] = other.m_boltDistance[d];
    }
    m_shape = other.m_shape;
    m_mountType = other.m_mountType;
    m_viewDirection = other.m_viewDirection;
    m_reservedInt = other.m_reservedInt;
    m_dimensionMode = other.m_dimensionMode;
    m_patternRotation = other.m_patternRotation;
    CopyListOfBolts(&other);
}

CBFlange& CBFlange::operator=(const CBFlange& other)
{
    if (&other == this)
        return *this;
    {
        // One notification for the whole copy.
        const QSignalBlocker quiet(this);
        CopyGeometry(other);
        // The base copy emits inside the blocker, so the signal below is the only one.
        CBFixation::operator=(other);
    }
    emit signalModified();
    return *this;
}

CBFlange::EShape CBFlange::GetShape() const
{
    return static_cast<EShape>(m_shape);
}

void CBFlange::SetShape(EShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    // Each current flange size is run through the rule again, so the bolt distances adapt to the
    // new shape. The bolts are not rebuilt here.
    ApplyShapeRule(0);
    ApplyShapeRule(1);
    emit signalModified();
}

CBFlange::EMountType CBFlange::GetMountType() const
{
    return static_cast<EMountType>(m_mountType);
}

void CBFlange::SetMountType(EMountType mountType)
{
    if (mountType == m_mountType)
        return;
    m_mountType = mountType;
    ApplyShapeRule(0);
    ApplyShapeRule(1);
    emit signalModified();
}

void CBFlange::ApplyShapeRule(int direction)
{
    // An undefined size has nothing to fit; as a number it would make every
    // other size and distance undefined.
    const double size = m_flangeSize[direction].GetValue();
    if (size != UNDEFINED_DOUBLE)
        UpdateGeometry(true, size, direction);
}

int CBFlange::GetViewDirection() const
{
    return m_viewDirection;
}

void CBFlange::SetViewDirection(int direction)
{
    if (direction == m_viewDirection)
        return;
    m_viewDirection = direction;
    emit signalModified();
}

int CBFlange::GetReservedInt() const
{
    return m_reservedInt;
}

void CBFlange::SetReservedInt(int value)
{
    if (value == m_reservedInt)
        return;
    m_reservedInt = value;
    emit signalModified();
}

int CBFlange::GetDimensionMode() const
{
    return m_dimensionMode;
}

void CBFlange::SetDimensionMode(int mode)
{
    m_dimensionMode = KnownDimensionMode(mode);
}

double CBFlange::GetPatternRotation() const
{
    return m_patternRotation;
}

void CBFlange::SetPatternRotation(double radians)
{
    // Only the ellipse pattern uses this, and existing bolts keep their places until the next
    // GenerateBolts.
    m_patternRotation = radians;
}

CBValue& CBFlange::GetFlangeSize(int direction)
{
    return m_flangeSize[Index(direction)];
}

CBValue& CBFlange::GetBoltDistance(int direction)
{
    return m_boltDistance[Index(direction)];
}

bool CBFlange::SetFlangeSize(double value, const QString& text, int direction)
{
    return SetDimension(true, value, text, direction);
}

bool CBFlange::SetBoltDistance(double value, const QString& text, int direction)
{
    return SetDimension(false, value, text, direction);
}

bool CBFlange::SetDimension(bool flangeSize, double value, const QString& text, int direction)
{
    if (!IsDirection(direction))
        return false;
    CBValue& changed = flangeSize ? m_flangeSize[direction] : m_boltDistance[direction];
    // Only a flange size with the same value and text is skipped; a bolt distance always runs the
    // rule and the rebuild again.
    if (flangeSize && changed.IsSame(value, text))
        return true;
    if (value == UNDEFINED_DOUBLE)
    {
        // An undefined dimension leaves no pattern, so all bolts go.
        changed.SetUndefined();
        DeleteAllBolts();
        return true;
    }
    // The rule and the pattern work in millimetres, so in the inch system the value is converted
    // first.
    const double mm = IsMetric() ? value : CQVUnit::Inch2Mm(value);
    for (CBValue* other : {&m_flangeSize[0], &m_flangeSize[1], &m_boltDistance[0],
                           &m_boltDistance[1]})
    {
        // Every still undefined size or distance takes the new value, so the comparisons of the
        // rule meet only numbers.
        if (!other->IsDefined())
            other->SetValue(mm);
    }
    UpdateGeometry(flangeSize, mm, direction);
    // A flange without bolts keeps none. Otherwise the pattern is rebuilt with the same count, and
    // the result of that rebuild is returned.
    return m_bolts.empty() || GenerateBolts(GetBoltCount());
}

void CBFlange::UpdateGeometry(bool flangeSizeChanged, double mm, int direction)
{
    constexpr double root2 = std::numbers::sqrt2;
    // Each nested change only grows a flange size or shrinks a bolt distance
    // towards the value that fits, so the rule comes to rest.
    const auto fitFlange = [this](double w, int d) {
        if (m_flangeSize[d].GetValue() < w)
            UpdateGeometry(true, w, d);
    };
    const auto fitBolts = [this](double w, int d) {
        if (m_boltDistance[d].GetValue() > w)
            UpdateGeometry(false, w, d);
    };
    if (!flangeSizeChanged)
    {
        // A bolt distance changed, so the flange sizes grow to hold the pattern.
        m_boltDistance[direction].SetValue(mm);
        switch (m_mountType)
        {
        case MountEllipse:
            for (const int d : {0, 1})
                fitFlange(m_shape == ShapeDiamond ? mm * root2 : mm, d);
            break;
        case MountRhombus:
            for (const int d : {0, 1})
                fitFlange(mm, d);
            break;
        case MountRectangle:
            if (m_shape == ShapeRound)
            {
                // Take a round flange with a rectangle mount and bolt distance 1000. Both
                // distances become 1000, and each flange size grows to at least 1000 * sqrt 2 =
                // 1414.2. The nested flange change allows distances up to 1414.2 / sqrt 2 = 1000,
                // so nothing more moves.
                m_boltDistance[1 - direction].SetValue(mm);
                for (const int d : {0, 1})
                    fitFlange(mm * root2, d);
            }
            else
            {
                fitFlange(m_shape == ShapeDiamond ? 2.0 * mm : mm, direction);
            }
            break;
        default:
            break;
        }
        return;
    }
    // A flange size changed, so the bolt distances shrink to stay inside it.
    m_flangeSize[direction].SetValue(mm);
    switch (m_shape)
    {
    case ShapeRound:
        for (const int d : {0, 1})
            fitBolts(m_mountType == MountRectangle ? mm / root2 : mm, d);
        break;
    case ShapeRectangular:
        fitBolts(mm, direction);
        break;
    case ShapeDiamond:
    {
        // For a diamond the bolt distance may be the size itself for the rhombus mount, size /
        // sqrt 2 for the ellipse and half the size for the rectangle.
        double w = mm;
        if (m_mountType == MountEllipse)
            w = mm / root2;
        else if (m_mountType == MountRectangle)
            w = mm * 0.5;
        for (const int d : {0, 1})
            fitBolts(w, d);
        break;
    }
    default:
        break;
    }
}

CBValue& CBFlange::GetShaftPositionX()
{
    return m_shaftCentre.GetX();
}

CBValue& CBFlange::GetShaftPositionY()
{
    return m_shaftCentre.GetY();
}

void CBFlange::SetShaftPositionX(double value, const QString& text)
{
    MoveShaftCentre(m_shaftCentre.GetX(), value, text, true);
}

void CBFlange::SetShaftPositionY(double value, const QString& text)
{
    MoveShaftCentre(m_shaftCentre.GetY(), value, text, false);
}

void CBFlange::MoveShaftCentre(CBValue& coordinate, double value, const QString& text, bool isX)
{
    if (coordinate.IsSame(value, text))
        return;
    const double before = coordinate.GetValue();
    coordinate.SetDisplayValue(value, text);
    const double change = DefinedDifference(coordinate.GetValue(), before);
    // From or to an undefined centre there is no move for the bolts to follow.
    if (change != UNDEFINED_DOUBLE)
    {
        CBPoint offset;
        offset.SetXY(isX ? change : 0.0, isX ? 0.0 : change);
        // The bolts move the other way. A bolt at x 100 with the centre at 0 is stored as 80 when
        // the centre goes to 20, so it stays at 100 on the flange.
        MoveBolts(offset);
    }
    emit signalModified();
}

int CBFlange::GetBoltCount() const
{
    return static_cast<int>(m_bolts.size());
}

CBBoltPoint* CBFlange::GetBolt(int index) const
{
    return index >= 0 && index < GetBoltCount() ? m_bolts[index].get() : nullptr;
}

CBBoltPoint* CBFlange::AddBolt(double first, double second, bool cartesian)
{
    const QString where = QStringLiteral("AddBolt");
    const int limit = BoltLimit();
    const int count = GetBoltCount();
    // The settings' limit is checked before the fixed MAX_BOLTS; either refusal raises an error
    // and adds nothing.
    if (count >= limit)
    {
        RaiseError(ErrorCode::SettingsLimit, MessageId::FlangeBoltLimit, where,
                   CBTranslator::GetMessageText(MessageId::FlangeBoltLimit,
                                                {QString::number(limit)}));
        return nullptr;
    }
    if (count >= MAX_BOLTS)
    {
        RaiseError(ErrorCode::FixedLimit, MessageId::FlangeBoltMaximum, where, QString());
        return nullptr;
    }
    CBBoltPoint* bolt = InsertNew(m_bolts, m_bolts.size());
    if (!bolt)
    {
        RaiseError(ErrorCode::Creation, MessageId::FlangeBoltNotCreated, where, QString());
        return nullptr;
    }
    // Without a Qt parent the bolt's changes come here through both signals.
    connect(bolt, &CBObject::signalModified, this, &CBFlange::slotChildModified);
    connect(bolt, &CBObject::signalChildModified, this, &CBFlange::slotChildModified);
    // Cartesian takes x and y; otherwise first is the angle and second the radius.
    if (cartesian)
    {
        bolt->SetX(first, NoText());
        bolt->SetY(second, NoText());
    }
    else
    {
        bolt->SetAngle(first, NoText());
        bolt->SetRadius(second, NoText());
    }
    emit signalModified();
    return bolt;
}

bool CBFlange::DeleteBoltAt(int index)
{
    if (!GetBolt(index))
    {
        RaiseError(ErrorCode::SettingsLimit, MessageId::FlangeBadBoltIndex,
                   QStringLiteral("DeleteBoltAt"),
                   CBTranslator::GetMessageText(MessageId::FlangeBadBoltIndex,
                                                {QString::number(index)}));
        return false;
    }
    // Out of the list before it goes, so that its last signals find the
    // list without it.
    std::unique_ptr<CBBoltPoint> removed = std::move(m_bolts[index]);
    m_bolts.erase(m_bolts.begin() + index);
    removed.reset();
    emit signalModified();
    return true;
}

void CBFlange::DeleteBolts()
{
    // The list is empty before the bolts are destroyed, since the local vector only goes at the
    // end of the call. No signal is sent here; DeleteAllBolts adds it.
    std::vector<std::unique_ptr<CBBoltPoint>> removed;
    removed.swap(m_bolts);
}

void CBFlange::DeleteAllBolts()
{
    DeleteBolts();
    emit signalModified();
}

bool CBFlange::PatternPositions(int count, std::vector<std::pair<double, double>>& positions) const
{
    // a is the pattern's width along x and b its height along y.
    const double a = m_boltDistance[0].GetValue();
    const double b = m_boltDistance[1].GetValue();
    switch (m_mountType)
    {
    case MountEllipse:
    {
        // The first bolt at the top, the others clockwise.
        const double step = 2.0 * std::numbers::pi / count;
        for (int i = 0; i < count; ++i)
        {
            // With 4 bolts, no rotation and a = b = 1000, t runs pi/2, 0, -pi/2, -pi, giving (0,
            // 500), (500, 0), (0, -500) and (-500, 0).
            const double t = m_patternRotation + std::numbers::pi / 2.0 - step * i;
            positions.emplace_back(a / 2.0 * std::cos(t), b / 2.0 * std::sin(t));
        }
        return true;
    }
    case MountRectangle:
        for (int side = 0; side < sides; ++side)
        {
            const int n = BoltsOnSide(count, side);
            // Sides 0 and 2 run along a, and sides 1 and 3 along b. Each side starts at its corner
            // and stops one spacing before the next corner. With 8 bolts and a = b = 1000, the top
            // holds (-500, 500) and (0, 500), and the right holds (500, 500) and (500, 0). max
            // only guards a side with no bolts.
            const double spacing = (side % 2 == 0 ? a : b) / std::max(n, 1);
            for (int j = 0; j < n; ++j)
            {
                const double s = j * spacing;
                // Side 0 is the top going right, 1 the right going down, 2 the bottom going left
                // and 3 the left going up.
                switch (side)
                {
                case 0:
                    positions.emplace_back(s - a / 2.0, b / 2.0);
                    break;
                case 1:
                    positions.emplace_back(a / 2.0, b / 2.0 - s);
                    break;
                case 2:
                    positions.emplace_back(a / 2.0 - s, -b / 2.0);
                    break;
                default:
                    positions.emplace_back(-a / 2.0, s - b / 2.0);
                    break;
                }
            }
        }
        return true;
    case MountRhombus:
    {
        // Corners top, right, bottom, left; each side walks to the next.
        const std::pair<double, double> corners[sides] = {
            {0.0, b / 2.0}, {a / 2.0, 0.0}, {0.0, -b / 2.0}, {-a / 2.0, 0.0}};
        for (int side = 0; side < sides; ++side)
        {
            const int n = BoltsOnSide(count, side);
            const auto [x0, y0] = corners[side];
            const auto [x1, y1] = corners[(side + 1) % sides];
            for (int j = 0; j < n; ++j)
                positions.emplace_back(x0 + j * (x1 - x0) / n, y0 + j * (y1 - y0) / n);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CBFlange::GenerateBolts(int count)
{
    const QString where = QStringLiteral("GenerateBolts");
    const int limit = BoltLimit();
    // The checks run in this order: settings limit, a count below 1, which only clears, MAX_BOLTS,
    // then the bolt distances. Every refusal keeps the old bolts.
    if (count > limit)
    {
        RaiseError(ErrorCode::SettingsLimit, MessageId::FlangeBoltCountOverLimit, where,
                   CBTranslator::GetMessageText(MessageId::FlangeBoltCountOverLimit,
                                                {QString::number(count), QString::number(limit)}));
        return false;
    }
    if (count < 1)
    {
        DeleteAllBolts();
        return true;
    }
    if (count > MAX_BOLTS)
    {
        RaiseError(ErrorCode::FixedLimit, MessageId::FlangeBoltCountOverMaximum, where,
                   CBTranslator::GetMessageText(MessageId::FlangeBoltCountOverMaximum,
                                                {QString::number(count)}));
        return false;
    }
    if (!m_boltDistance[0].IsDefined() || !m_boltDistance[1].IsDefined())
    {
        RaiseError(ErrorCode::Domain, MessageId::FlangeBoltDistanceUndefined, where, QString());
        return false;
    }
    std::vector<std::pair<double, double>> positions;
    // Asked before the bolts go, so that an unknown pattern keeps them.
    if (!PatternPositions(count, positions))
    {
        RaiseError(ErrorCode::Domain, MessageId::FlangeUnknownMountType, where, QString());
        return false;
    }
    DeleteAllBolts();
    const bool metric = IsMetric();
    for (const auto& [x, y] : positions)
    {
        // Positions are in millimetres and go to AddBolt in inches outside the metric system. The
        // first refused bolt ends the loop, which keeps the bolts added so far and skips the shift
        // below.
        if (!AddBolt(metric ? x : CQVUnit::Mm2Inch(x), metric ? y : CQVUnit::Mm2Inch(y), true))
            return false;
    }
    // The pattern is centred on the flange middle; subtracting the shaft centre stores each bolt
    // relative to it.
    MoveBolts(m_shaftCentre);
    return true;
}

int CBFlange::MoveBolts(const CBPoint& offset)
{
    CBPoint shift(&offset);
    shift.ToCartesian();
    for (const auto& bolt : m_bolts)
    {
        // Each bolt is made Cartesian before the subtraction, and signalModified goes once per
        // bolt.
        bolt->ToCartesian();
        *bolt -= shift;
        emit signalModified();
    }
    return GetBoltCount();
}

bool CBFlange::CopyListOfBolts(const CBFlange* other)
{
    // Copying from itself changes nothing. A null other leaves the flange without bolts and sends
    // one signal.
    if (other == this)
        return true;
    DeleteBolts();
    for (CBBoltPoint* source : other ? other->Bolts() : std::vector<CBBoltPoint*>())
    {
        CBBoltPoint* copy = InsertNew(m_bolts, m_bolts.size(), source, this, nullptr);
        if (!copy)
        {
            RaiseError(ErrorCode::Creation, MessageId::FlangeBoltNotCreated,
                       QStringLiteral("CopyListOfBolts"), QString());
            // A failed copy leaves no bolts rather than part of the list.
            DeleteAllBolts();
            return false;
        }
        connect(copy, &CBObject::signalModified, this, &CBFlange::slotModified);
    }
    emit signalModified();
    return true;
}

std::vector<std::pair<double, double>> CBFlange::BoltPositionsOnFlange()
{
    const double cx = m_shaftCentre.GetX().GetValue();
    const double cy = m_shaftCentre.GetY().GetValue();
    std::vector<std::pair<double, double>> positions;
    for (const auto& bolt : m_bolts)
    {
        // Read in the form the bolt is in: asking for the other form would
        // convert it.
        double x = UNDEFINED_DOUBLE;
        double y = UNDEFINED_DOUBLE;
        // A polar angle is in degrees from +y towards +x, so angle 90 and radius 100 give (100,
        // 0).
        if (bolt->IsCartesian())
        {
            x = bolt->GetX().GetValue();
            y = bolt->GetY().GetValue();
        }
        else if (bolt->GetAngle().IsDefined() && bolt->GetRadius().IsDefined())
        {
            const double angle = CQVUnit::Degree2Rad(bolt->GetAngle().GetValue());
            const double radius = bolt->GetRadius().GetValue();
            x = radius * std::sin(angle);
            y = radius * std::cos(angle);
        }
        // A missing bolt or centre coordinate makes both coordinates undefined. The entry stays,
        // so the indices still match the bolts.
        const bool defined = x != UNDEFINED_DOUBLE && y != UNDEFINED_DOUBLE &&
                             cx != UNDEFINED_DOUBLE && cy != UNDEFINED_DOUBLE;
        positions.emplace_back(defined ? x + cx : UNDEFINED_DOUBLE,
                               defined ? y + cy : UNDEFINED_DOUBLE);
    }
    return positions;
}

double CBFlange::GetBoltCorrection(int boltIndex, double angle1, double angle2, int kind)
{
    // The angles go to std::sin as radians; view direction 1 mirrors them by sign.
    if (angle1 == UNDEFINED_DOUBLE || angle2 == UNDEFINED_DOUBLE || !GetBolt(boltIndex))
        return UNDEFINED_DOUBLE;
    if (m_viewDirection == 1)
    {
        angle1 = -angle1;
        angle2 = -angle2;
    }
    const double s1 = std::sin(angle1);
    const double s2 = std::sin(angle2);
    std::vector<double> moves;
    for (const auto& [x, y] : BoltPositionsOnFlange())
        moves.push_back(x == UNDEFINED_DOUBLE ? UNDEFINED_DOUBLE : -(s1 * x) - s2 * y);
    const double own = moves[boltIndex];
    if (own == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    // Undefined moves are dropped only after own is read, so the list still holds own, and min and
    // max below always find an element.
    std::erase(moves, UNDEFINED_DOUBLE);

    double reference = 0.0;
    switch (kind)
    {
    case CorrectionFlangeEdgeDown:
    case CorrectionFlangeEdge:
    {
        if (!m_flangeSize[0].IsDefined() || !m_flangeSize[1].IsDefined())
            return UNDEFINED_DOUBLE;
        const double hx = m_flangeSize[0].GetValue() / 2.0;
        const double hy = m_flangeSize[1].GetValue() / 2.0;
        // The edge is taken at the corner on each angle's side. With hx 600, hy 400, s1 0.01, s2
        // -0.02, angle1 > 0 and angle2 < 0, it is 600 * 0.01 + 400 * 0.02 = 14.
        double edge = Sign(angle1) * hx * s1 + Sign(angle2) * hy * s2;
        if (m_shape == ShapeRound)
        {
            // A round flange takes the rim point in the direction (s1, s2), with q 0 when both
            // sines are 0. With hx = hy = 500, s1 0.03 and s2 0.04, cos q is 0.6 and sin q is 0.8,
            // giving 9 + 16 = 25.
            const double q = s1 == 0.0 && s2 == 0.0 ? 0.0 : std::atan2(s2, s1);
            edge = std::cos(q) * hx * s1 + std::sin(q) * hy * s2;
        }
        reference = kind == CorrectionFlangeEdge ? edge : -edge;
        break;
    }
    case CorrectionShaftCentre:
        if (!m_shaftCentre.GetX().IsDefined() || !m_shaftCentre.GetY().IsDefined())
            return UNDEFINED_DOUBLE;
        // Added to own, this leaves -(s1 * xb + s2 * yb) with the bolt's stored position, which is
        // the move relative to the shaft centre.
        reference = m_shaftCentre.GetX().GetValue() * s1 + m_shaftCentre.GetY().GetValue() * s2;
        break;
    case CorrectionLowestBolt:
        // The lowest bolt gets 0 and the others positive: moves -3, 1, 2 give reference 3 and
        // results 0, 4, 5.
        reference = -*std::ranges::min_element(moves);
        break;
    case CorrectionHighestBolt:
        // The highest bolt gets 0 and the others negative.
        reference = -*std::ranges::max_element(moves);
        break;
    default:
        // Any other kind returns the plain move of the bolt.
        break;
    }
    return reference + own;
}

QString CBFlange::GetBoltCorrectionText(int boltIndex, double angle1, double angle2, int kind)
{
    CBValue correction;
    correction.SetValueType(CBBaseValue::TypeFineLengthHalfSteps);
    const double value = GetBoltCorrection(boltIndex, angle1, angle2, kind);
    // An undefined correction is not set, so Format works on the value as constructed.
    if (value != UNDEFINED_DOUBLE)
        correction.SetValue(value);
    return correction.Format(true);
}

QString CBFlange::GetShapeText(int shape)
{
    switch (shape)
    {
    case ShapeRound:
    case ShapeRectangular:
    case ShapeDiamond:
        // The message ids of the three shapes follow FlangeShapeText in shape order.
        return CBTranslator::GetMessageText(MessageId::FlangeShapeText + shape);
    default:
        return CBTranslator::GetMessageText(MessageId::FlangeUnknownShapeText);
    }
}

const QList<int>& CBFlange::GetShapeList()
{
    static const QList<int> shapes{ShapeRound, ShapeRectangular, ShapeDiamond};
    return shapes;
}

QString CBFlange::GetMountTypeText(int mountType)
{
    switch (mountType)
    {
    case MountEllipse:
    case MountRectangle:
        return CBTranslator::GetMessageText(MessageId::FlangeMountTypeText + mountType);
    default:
        return CBTranslator::GetMessageText(MessageId::FlangeUnknownMountTypeText);
    }
}

const QList<int>& CBFlange::GetMountTypeList()
{
    static const QList<int> types{MountEllipse, MountRectangle};
    return types;
}
