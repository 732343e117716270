/*
 * Implements the dial-gauge measurement: two arrays of four readings, a set-up holding the method,
 * distances and sags, and a calculator used for the double reversed method. At construction the
 * readings get a type and a range validator, and their modification signals are forwarded to the
 * measurement. Results are not stored. GetAngularity and GetOffset recompute them on each call,
 * and ComputeResults picks either the rim-and-face formulas or the calculator by method.
 * SetResults runs the same formulas backwards to write readings. Check gathers every missing or
 * zero input into one raised error, and Serialize keeps a fixed order of base part, readings and
 * set-up.
 */
#include "CBDialGaugeMeasurement.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBTranslator.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>
#include <QStringList>

#include <cmath>

namespace
{
constexpr char CALCULATOR_NAME[] = "m_DoubleReversedCalculator";

// The largest reading an indicator shows, in its display unit.
constexpr double METRIC_READING_LIMIT = 100;    // mm
constexpr double IMPERIAL_READING_LIMIT = 4000; // mils or thousandths

bool ValidateReading(const double* value, void*, QString* message)
{
    QString ignored;
    // A null message is allowed; texts then go to a local string that is thrown away.
    QString& text = message ? *message : ignored;
    // Asked without creating the settings: none yet means no units to check in.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    if (!value || !settings)
    {
        text += CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    const int system = settings->GetUnitSystem();
    // An unknown unit system accepts 0 only.
    double high = 0.0;
    // Metric readings are accepted from -100 to 100, and both inch systems from -4000 to 4000.
    if (system == CQVUnit::UnitMetric)
        high = METRIC_READING_LIMIT;
    else if (system == CQVUnit::UnitInchMils || system == CQVUnit::UnitInchThou)
        high = IMPERIAL_READING_LIMIT;
    const double low = high == 0.0 ? 0.0 : -high;
    if (*value >= low && *value <= high)
        return true;
    // The range message shows both limits with the unit system's length decimals.
    const int decimals = CQVUnit::GetSystemLengthDecimals(system);
    text += CBTranslator::GetMessageText(
        MessageId::ValidatorRangeInclusive,
        {CQVDouble::ToString(low, decimals), CQVDouble::ToString(high, decimals)});
    return false;
}

bool IsRimAndFace(int method)
{
    // ComputeResults and SetResults test the double reversed method first, so this only decides
    // between the rim-and-face formulas and having no formula.
    return method >= 1 && method <= 4;
}

// Methods 2 and 4 read the angularity the other way round.
double AngularitySign(int method)
{
    return method == 2 || method == 4 ? -1.0 : 1.0;
}

// Methods 3 and 4 read the offset the other way round.
double OffsetSign(int method)
{
    // Any method other than 1 and 2 gets -1, but the callers only reach this for methods 1 to 4.
    return method == 1 || method == 2 ? 1.0 : -1.0;
}

// Readings from a damaged file can make a result that is no number.
bool IsResult(double value)
{
    return value != UNDEFINED_DOUBLE && std::isfinite(value);
}

double ZeroIfUndefined(double value)
{
    return value == UNDEFINED_DOUBLE ? 0.0 : value;
}

template <typename Readings> bool AllDefined(const Readings& readings)
{
    for (const CBValue& reading : readings)
    {
        if (!reading.IsDefined())
            return false;
    }
    return true;
}

template <typename Readings> CBValue* At(Readings& readings, int position)
{
    // Guards both the getters and SetReading: a position outside 0 to 3 gives null instead of
    // indexing past the array.
    if (position < 0 || position >= static_cast<int>(readings.size()))
        return nullptr;
    return &readings[position];
}
} // namespace

CBDialGaugeMeasurement::CBDialGaugeMeasurement(QObject* parent, const char* name)
    : CBBaseMeasurement(parent, name), m_setup(this), m_calculator(this, CALCULATOR_NAME)
{
    // Readings get their type and validator first, then their signals are connected, and only then
    // are the defaults set under a signal blocker.
    InitReadings();
    ConnectReadings();
    SetDefaults();
}

CBDialGaugeMeasurement::CBDialGaugeMeasurement(const CBDialGaugeMeasurement* source,
                                               QObject* parent, const char* name)
    : CBBaseMeasurement(source, parent, name), m_setup(source ? &source->m_setup : nullptr, this)
{
    InitReadings();
    if (source)
    {
        // Before the readings are connected: a copy is no change.
        for (int i = 0; i < POSITIONS; ++i)
        {
            m_first[i] = source->m_first[i];
            m_second[i] = source->m_second[i];
        }
    }
    else
    {
        SetDefaults();
    }
    ConnectReadings();
}

void CBDialGaugeMeasurement::SetDefaults()
{
    // The defaults of a new measurement are no change of it.
    const QSignalBlocker quiet(this);
    SetMeasurementMode(DEFAULT_MODE);
    SetReferenceType(DEFAULT_REFERENCE_TYPE);
}

void CBDialGaugeMeasurement::InitReadings()
{
    for (Readings* readings : {&m_first, &m_second})
    {
        for (CBValue& reading : *readings)
        {
            reading.SetValueType(CBBaseValue::TypeFineLength);
            // The validator gets no user data; ValidateReading looks up the unit system itself.
            reading.SetValidator(ValidateReading, nullptr);
        }
    }
}

void CBDialGaugeMeasurement::ConnectReadings()
{
    for (Readings* readings : {&m_first, &m_second})
    {
        for (CBValue& reading : *readings)
            connect(&reading, &CBBaseValue::signalModified, this, &CBObject::signalModified);
    }
}

int CBDialGaugeMeasurement::GetClassId()
{
    return ClassId::CBDialGaugeMeasurement;
}

void CBDialGaugeMeasurement::SetModified(unsigned bits, bool deep)
{
    CBBaseMeasurement::SetModified(bits, deep);
    // Only a deep call reaches the set-up; the same holds for ClearModified and ClearError.
    if (deep)
        m_setup.SetModified(bits, deep);
}

void CBDialGaugeMeasurement::ClearModified(bool deep)
{
    CBBaseMeasurement::ClearModified(deep);
    if (deep)
        m_setup.ClearModified(deep);
}

void CBDialGaugeMeasurement::ClearError(bool deep)
{
    CBBaseMeasurement::ClearError(deep);
    if (deep)
        m_setup.ClearError(deep);
}

int CBDialGaugeMeasurement::GetLastError(bool clear)
{
    // A nonzero own error wins and the set-up is then not asked, so with clear its error stays.
    if (const int own = CBBaseMeasurement::GetLastError(clear))
        return own;
    return m_setup.GetLastError(clear);
}

int CBDialGaugeMeasurement::GetMeasurementType()
{
    return MEASUREMENT_TYPE;
}

bool CBDialGaugeMeasurement::Check()
{
    return Check(false);
}

bool CBDialGaugeMeasurement::Check(bool readingsOnly)
{
    QStringList texts;
    int lastMessage = 0;
    // Every text is kept but only the last id, which becomes the id of the raised error.
    const auto report = [&](int messageId)
    {
        texts << CBTranslator::GetMessageText(messageId);
        lastMessage = messageId;
    };

    if (!readingsOnly)
    {
        const CBValue& toCoupling = m_setup.m_distances[CBDialGaugeSetup::DistanceToCoupling];
        const CBValue& toCentreLine = m_setup.m_distances[CBDialGaugeSetup::DistanceToCentreLine];
        const CBValue& reverse = m_setup.m_distances[CBDialGaugeSetup::DistanceReverse];
        if (!toCoupling.IsDefined())
            report(MessageId::DialGaugeCouplingDistanceUndefined);
        // The double reversed method needs the reverse distance and divides by the coupling
        // distance, which is D2 in the calculator. The other methods divide by the distance to the
        // centre line instead. In each branch the zero test runs only once the distance tested
        // before it is defined.
        if (GetMethod() == CBDialGaugeSetup::DOUBLE_REVERSED)
        {
            if (!reverse.IsDefined())
                report(MessageId::DialGaugeReverseDistanceUndefined);
            else if (toCoupling.GetValue() == 0.0)
                report(MessageId::DialGaugeCouplingDistanceZero);
        }
        else if (!toCentreLine.IsDefined())
            report(MessageId::DialGaugeCentreLineDistanceUndefined);
        else if (toCentreLine.GetValue() == 0.0)
            report(MessageId::DialGaugeCentreLineDistanceZero);
    }

    // One message for all the missing readings.
    if (!AllDefined(m_first) || !AllDefined(m_second))
        report(MessageId::DialGaugeReadingMissing);

    if (lastMessage == 0)
        return true;
    // Raised only when a reason was found. An undefined coupling distance plus a missing reading
    // gives two lines of text and the id of the reading message.
    RaiseError(ErrorCode::ResultCheck, lastMessage, QStringLiteral("Check"), texts.join(u'\n'));
    return false;
}

int CBDialGaugeMeasurement::GetState()
{
    if (Check())
        return STATE_COMPLETE;
    // Asking for the state is no error: the check's error is taken back.
    CBBaseMeasurement::ClearError(false);
    return STATE_INCOMPLETE;
}

int CBDialGaugeMeasurement::GetStateFlags(int)
{
    // The argument is not used; the flag depends only on GetState.
    return GetState() == STATE_COMPLETE ? STATE_FLAG_COMPLETE : 0;
}

void CBDialGaugeMeasurement::Reset()
{
    SetReadingsUndefined(m_first.data());
    SetReadingsUndefined(m_second.data());
    // One signal for all eight readings.
    emit signalModified();
}

CBDialGaugeMeasurement::SResults CBDialGaugeMeasurement::ComputeResults()
{
    const int method = GetMethod();
    // Tested first, so IsRimAndFace only sees the other methods.
    if (method == CBDialGaugeSetup::DOUBLE_REVERSED)
        return ComputeDoubleReversed();
    if (IsRimAndFace(method))
        return ComputeRimAndFace();
    // No formula: an unknown method has no results.
    return {};
}

CBDialGaugeMeasurement::SResults CBDialGaugeMeasurement::ComputeRimAndFace()
{
    SResults results;
    // The full check guarantees a defined, nonzero distance to the centre line for these methods,
    // so the divisions below are by a usable radius. A failed check leaves its raised error in
    // place.
    if (!Check())
        return results;
    const int method = GetMethod();
    const double toCoupling = m_setup.m_distances[CBDialGaugeSetup::DistanceToCoupling].GetValue();
    const double radius = m_setup.m_distances[CBDialGaugeSetup::DistanceToCentreLine].GetValue();
    const double sagA = TwiceSag(m_setup.m_sags[0].GetValue());
    const double sagB = TwiceSag(m_setup.m_sags[1].GetValue());
    const auto a = [this](int i) { return m_first[i].GetValue(); };
    const auto b = [this](int i) { return m_second[i].GetValue(); };

    // Index 0 is orientation 0 (positions 1 and 3) and index 1 is orientation 1 (positions 0 and
    // 2), where the sags act.
    const double ratio[2] = {(a(3) - a(1)) / (2 * radius), (a(2) - a(0) - sagA) / (2 * radius)};
    const double rim[2] = {b(1) - b(3), b(0) - b(2) + sagB};
    for (int o = 0; o < 2; ++o)
    {
        // Written so that a ratio that is not a number stays out as well.
        if (!(ratio[o] >= -1.0 && ratio[o] <= 1.0))
            continue;
        // Worked case, method 1, orientation 1: radius 50, coupling 100, first readings {0, 0,
        // 0.2, 0} and second readings {0, 0, -0.1, 0} give a ratio of 0.002. The angularity is
        // asin(0.002) and the offset is 100 * 0.002 + 0.1 / 2 = 0.25.
        results.angularity[o] = AngularitySign(method) * std::asin(ratio[o]);
        results.offset[o] =
            OffsetSign(method) * (toCoupling * std::sin(results.angularity[o]) + rim[o] / 2);
    }
    return results;
}

CBDialGaugeMeasurement::SResults CBDialGaugeMeasurement::ComputeDoubleReversed()
{
    SResults results;
    // The calculator gets its own copies of the readings, so its normalisation never changes this
    // measurement's readings.
    m_calculator.SetFirstReadings(m_first.data());
    m_calculator.SetSecondReadings(m_second.data());
    // A failed calculation leaves the calculator's earlier results: not these.
    if (!m_calculator.SetParametersAndCalculate(
            m_setup.m_sags[0].GetValue(), m_setup.m_sags[1].GetValue(),
            m_setup.m_distances[CBDialGaugeSetup::DistanceReverse].GetValue(),
            m_setup.m_distances[CBDialGaugeSetup::DistanceToCoupling].GetValue()))
        return results;
    // D1 is the reverse distance and D2 the coupling distance. A coupling distance of 0 still
    // passes the calculation but leaves these undefined, which Answer then rejects.
    results.angularity[0] = m_calculator.GetValue(CBDialGaugeDoubleReversed::AngleH);
    results.angularity[1] = m_calculator.GetValue(CBDialGaugeDoubleReversed::AngleV);
    results.offset[0] = m_calculator.GetValue(CBDialGaugeDoubleReversed::OffsetH);
    results.offset[1] = m_calculator.GetValue(CBDialGaugeDoubleReversed::OffsetV);
    return results;
}

bool CBDialGaugeMeasurement::Answer(const double results[2], double& value, int orientation)
{
    value = UNDEFINED_DOUBLE;
    // The value is made undefined before any test, so every false answer leaves it undefined.
    if (orientation != 0 && orientation != 1)
        return false;
    if (!IsResult(results[0]) || !IsResult(results[1]))
        return false;
    value = results[orientation];
    return true;
}

bool CBDialGaugeMeasurement::GetAngularity(double& value, int orientation)
{
    // Each call recomputes both orientations from the current readings and set-up.
    const SResults results = ComputeResults();
    return Answer(results.angularity, value, orientation);
}

bool CBDialGaugeMeasurement::GetOffset(double& value, int orientation)
{
    const SResults results = ComputeResults();
    return Answer(results.offset, value, orientation);
}

bool CBDialGaugeMeasurement::SetResults(double angularity0, double angularity1, double offset0,
                                        double offset1)
{
    const int method = GetMethod();
    // An undefined offset becomes 0, while an undefined angularity makes the reading calculation
    // fail.
    offset0 = ZeroIfUndefined(offset0);
    offset1 = ZeroIfUndefined(offset1);
    const double toCoupling = m_setup.m_distances[CBDialGaugeSetup::DistanceToCoupling].GetValue();
    const double sag0 = m_setup.m_sags[0].GetValue();
    const double sag1 = m_setup.m_sags[1].GetValue();

    if (method == CBDialGaugeSetup::DOUBLE_REVERSED && IsSetupComplete())
    {
        // The results go into the calculator's own fields. CalculateReadings then works from them,
        // its stored readings and the set-up's distances.
        m_calculator.SetValue(CBDialGaugeDoubleReversed::AngleH, angularity0);
        m_calculator.SetValue(CBDialGaugeDoubleReversed::AngleV, angularity1);
        m_calculator.SetValue(CBDialGaugeDoubleReversed::OffsetH, offset0);
        m_calculator.SetValue(CBDialGaugeDoubleReversed::OffsetV, offset1);
        if (m_calculator.SetParametersAndCalculateReadings(
                ZeroIfUndefined(sag0), ZeroIfUndefined(sag1),
                m_setup.m_distances[CBDialGaugeSetup::DistanceReverse].GetValue(), toCoupling))
        {
            // Only on success are the calculator's readings copied back; a failure falls through
            // to clearing every reading.
            m_calculator.GetFirstReadings(m_first.data());
            m_calculator.GetSecondReadings(m_second.data());
            return true;
        }
    }
    else if (IsRimAndFace(method) && IsSetupComplete() && angularity0 != UNDEFINED_DOUBLE &&
             angularity1 != UNDEFINED_DOUBLE)
    {
        const double radius =
            m_setup.m_distances[CBDialGaugeSetup::DistanceToCentreLine].GetValue();
        const double s = AngularitySign(method);
        const double t = OffsetSign(method);
        // These invert ComputeRimAndFace. The first pair difference, less twice the sag and
        // divided by 2 * radius, gives back sin(s * angularity1), and asin times s returns
        // angularity1.
        SetFromTwo(m_first.data(), 2 * radius * std::sin(s * angularity1) + TwiceSag(sag0),
                   2 * radius * std::sin(s * angularity0));
        // With t * t equal to 1, the forward formula gets offset1 back: half the rim difference
        // cancels toCoupling * sin(angularity1) and leaves t * t * offset1.
        SetFromTwo(m_second.data(),
                   2 * (toCoupling * std::sin(angularity1) - t * offset1) + TwiceSag(sag1),
                   2 * (toCoupling * std::sin(angularity0) - t * offset0));
        return true;
    }
    // Reached for an unknown method, an incomplete set-up, an undefined rim-and-face angularity or
    // a failed double reversed calculation.
    SetReadingsUndefined(m_first.data());
    SetReadingsUndefined(m_second.data());
    return false;
}

CBDialGaugeMeasurement& CBDialGaugeMeasurement::operator=(const CBDialGaugeMeasurement* other)
{
    if (!other)
        return *this;
    // The set-up is assigned from a pointer, in the same way as in CopySetup and CopySetupFrom.
    m_setup = &other->m_setup;
    for (int i = 0; i < POSITIONS; ++i)
    {
        m_first[i] = other->m_first[i];
        m_second[i] = other->m_second[i];
    }
    CBBaseMeasurement::operator=(*other);
    emit signalModified();
    return *this;
}

int CBDialGaugeMeasurement::GetMethod() const
{
    return m_setup.GetMethod();
}

void CBDialGaugeMeasurement::SetMethod(int method)
{
    // An unchanged method emits nothing; a change signals through the set-up, not through the
    // measurement.
    if (method == m_setup.m_method)
        return;
    m_setup.m_method = method;
    emit m_setup.signalModified();
}

CBValue* CBDialGaugeMeasurement::GetSetupDistance(int index)
{
    return m_setup.GetDistance(index);
}

void CBDialGaugeMeasurement::SetSetupDistance(int index, double value, const QString& text)
{
    m_setup.SetDistance(index, value, text);
}

CBValue* CBDialGaugeMeasurement::GetSag(int index)
{
    return m_setup.GetSag(index);
}

void CBDialGaugeMeasurement::SetSag(int index, double value, const QString& text)
{
    m_setup.SetSag(index, value, text);
}

CBValue* CBDialGaugeMeasurement::GetFirstGaugeReading(int position)
{
    return At(m_first, position);
}

CBValue* CBDialGaugeMeasurement::GetSecondGaugeReading(int position)
{
    return At(m_second, position);
}

void CBDialGaugeMeasurement::SetFirstGaugeReading(int position, double value, const QString& text)
{
    SetReading(m_first, position, value, text);
}

void CBDialGaugeMeasurement::SetSecondGaugeReading(int position, double value, const QString& text)
{
    SetReading(m_second, position, value, text);
}

void CBDialGaugeMeasurement::SetReading(Readings& readings, int position, double value,
                                        const QString& text)
{
    CBValue* reading = At(readings, position);
    // IsSame filters out a value and text that are already stored, so an unchanged reading emits
    // no signal.
    if (!reading || reading->IsSame(value, text))
        return;
    reading->SetDisplayValue(value, text);
    emit signalModified();
}

CBDialGaugeSetup* CBDialGaugeMeasurement::GetSetup()
{
    return &m_setup;
}

void CBDialGaugeMeasurement::CopySetup(const CBDialGaugeMeasurement* other)
{
    if (other)
        m_setup = &other->m_setup;
}

void CBDialGaugeMeasurement::CopySetupFrom(const CBDialGaugeSetup* setup)
{
    m_setup = setup;
}

bool CBDialGaugeMeasurement::IsSetupComplete() const
{
    return m_setup.IsComplete();
}

void CBDialGaugeMeasurement::ResetSetup()
{
    m_setup.Reset();
    SetReferenceType(DEFAULT_REFERENCE_TYPE);
}

bool CBDialGaugeMeasurement::NormalizeReadings()
{
    // Missing readings fail here and raise the reading message; the set-up is not checked, because
    // normalising needs no geometry.
    if (!Check(true))
        return false;
    bool changed = false;
    for (Readings* readings : {&m_first, &m_second})
    {
        // Only sets that differ beyond the tolerance are rewritten, and the signal is emitted at
        // most once.
        if (IsNormalized(readings->data()))
            continue;
        NormalizeValues(readings->data());
        changed = true;
    }
    if (changed)
        emit signalModified();
    return true;
}

bool CBDialGaugeMeasurement::AreReadingsNormalized() const
{
    return IsNormalized(m_first.data()) && IsNormalized(m_second.data());
}

bool CBDialGaugeMeasurement::HasReadings() const
{
    for (const Readings* readings : {&m_first, &m_second})
    {
        for (const CBValue& reading : *readings)
        {
            // One defined reading of either indicator is enough.
            if (reading.IsDefined())
                return true;
        }
    }
    return false;
}

void CBDialGaugeMeasurement::FillUndefinedReadings()
{
    for (Readings* readings : {&m_first, &m_second})
    {
        for (CBValue& reading : *readings)
        {
            if (!reading.IsDefined())
                reading.SetDisplayValue(0.0, QString(QLatin1String("")));
        }
    }
    emit signalModified();
}

bool CBDialGaugeMeasurement::Serialize(CBArchive& ar)
{
    // A false BeginObject stops before anything is read or written.
    if (!BeginObject(ar, GetClassId()))
        return false;
    CBBaseMeasurement::Serialize(ar);
    // Reading and writing must use the same order: base part, first readings, second readings,
    // set-up.
    if (ar.IsReading())
    {
        ar.ReadValues(m_first.data(), POSITIONS);
        ar.ReadValues(m_second.data(), POSITIONS);
    }
    else
    {
        ar.WriteValues(m_first.data(), POSITIONS);
        ar.WriteValues(m_second.data(), POSITIONS);
    }
    m_setup.Serialize(ar);
    EndObject(ar, GetClassId());
    // The archive's state decides the answer, because the results of the inner calls are not
    // checked.
    return ar.IsOk();
}
