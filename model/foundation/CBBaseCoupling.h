#pragma once

#include "CBValue.h"

#include <QList>
#include <QString>

class CBArchive;
class CBBaseMeasurement;
class QObject;

// What every coupling-shaped object shares: the coupling geometry (diameter
// and length), the coupling type, the alignment result as an angle (rad) and
// an offset (mm) for each of the two orientations, and the rules that show
// that pair in one of eleven result formats and turn typed-in values back
// into it. Couplings, targets and tolerances derive from it as their second
// base and override what they hold differently.
//
// Stored values are in base units (rad, mm). Display values are what users
// type and see: angles in mrad, lengths in mm in the metric unit system and
// in mils in the others.
//
// In a file it is a frame 301000: type, format, last message id, diameter,
// length, the two angles and the two offsets.
class CBBaseCoupling
{
public:
    // The coupling types; the spacer types 2 and 3 have a length that
    // matters in CalcOffset.
    enum ECouplingType : int
    {
        TypeShortFlexible = 0,  // formats 2 and 3
        TypeUniversalJoint = 1, // formats 0 and 1
        TypeCardanShaft = 2,    // formats 0 and 1
        TypeSpacerShaft = 3     // formats 4 to 10
    };

    // The pairs a result is shown as: a angle, o offset, D diameter, L length.
    enum ECouplingFormat : int
    {
        FormatAngle = 0,          // a
        FormatGap = 1,            // D sin a
        FormatAngleOffset = 2,    // a; o
        FormatGapOffset = 3,      // D sin a; o
        FormatOffsetAOffsetB = 4, // o + a L / 2; o - a L / 2
        FormatGapAGapB = 5,       // -D (o - a L / 2) / L; D (o + a L / 2) / L
        FormatAngleAAngleB = 6,   // -(o - a L / 2) / L; (o + a L / 2) / L
        FormatGapOffsetB = 7,     // D sin a; o + a L / 2
        FormatGapOffsetA = 8,     // D sin a; o - a L / 2
        FormatAngleOffsetB = 9,   // a; o + a L / 2
        FormatAngleOffsetA = 10   // a; o - a L / 2
    };

    CBBaseCoupling();
    // A copy of source as operator= makes it, without OnValuesChanged; a null
    // source gives a new coupling.
    explicit CBBaseCoupling(const CBBaseCoupling* source);
    CBBaseCoupling(const CBBaseCoupling&) = delete;
    virtual ~CBBaseCoupling();

    // Copies geometry, results, type, format and mode, not the last error;
    // then OnValuesChanged.
    virtual CBBaseCoupling& operator=(const CBBaseCoupling& other);
    virtual int GetClassId();
    virtual ECouplingType GetCouplingType();
    // Also selects the type's default format; an unknown type keeps the format.
    virtual void SetCouplingType(ECouplingType type);
    // CalcFirstValue of the current format and geometry.
    virtual void GetFirstValueOf(double* out, double angle, double offset);
    // The first value of the orientation's result in base units; false when
    // Check fails or the format is unknown.
    virtual bool GetFirstValue(double* out, int orientation, int level);
    virtual void GetSecondValueOf(double* out, double angle, double offset);
    virtual bool GetSecondValue(double* out, int orientation, int level);
    // Sets the orientation's angle and offset from a pair in display units of
    // the current format. Both undefined make the result undefined.
    virtual bool SetValues(double first, double second, int orientation);
    // Null for a value the format does not have.
    virtual QString GetFirstValueName();
    virtual QString GetSecondValueName();
    virtual QString GetFirstValueUnitText();
    virtual QString GetSecondValueUnitText();
    // Refuses a format the coupling type does not allow.
    virtual bool SetCouplingFormat(ECouplingFormat format);
    virtual ECouplingFormat GetCouplingFormat();
    virtual QString GetCouplingFormatText();
    // Records the error in the ring under "CBBaseCoupling" and keeps its id.
    virtual int RaiseError(int errorCode, int messageId, const QString& where, const QString& text);
    virtual double GetCouplingDiameterValue();
    // Whether the geometry that the format needs is there.
    virtual bool Check();
    virtual void SetCouplingDiameter(double displayValue, const QString& text);
    // Takes the measurement's results, or makes them undefined and takes its
    // error when its check fails.
    virtual void SetResults(const CBBaseMeasurement* measurement);
    // level: the side of a target, the level of a tolerance; unused here.
    virtual bool GetAngle(double* out, int orientation, int level);
    virtual bool GetOffset(double* out, int orientation, int level);
    virtual CBValue& GetCouplingLength();
    virtual void SetCouplingLength(double displayValue, const QString& text);
    virtual CBValue& GetCouplingDiameter();
    virtual bool GetResultTexts(int orientation, QString& first, QString& second, int resultType);
    // The result's values in base units and their texts in display units;
    // false, with the undefined text, when a value the format has is
    // undefined or cannot be computed. resultType is for derived classes.
    virtual bool GetResultTextsAndValues(int orientation, QString& first, QString& second,
                                         double* firstValue, double* secondValue, int resultType);
    virtual bool GetResultTextsAndSigns(int orientation, QString& first, QString& second,
                                        bool* firstNotNegative, bool* secondNotNegative,
                                        int resultType);
    // 1 shows one decimal more.
    virtual int GetMode();
    // A further test of a new coupling length for ValidateLength.
    virtual bool IsAvailable(const double* length, QString* message);
    virtual bool Serialize(CBArchive& ar);
    // Forwards changes of diameter and length (not of the results) to the
    // receiver's signalModified().
    virtual void ConnectModified(QObject* receiver);
    // Geometry, type, format or mode changed.
    virtual void OnValuesChanged();

    // The same with references, for the device modules. A derived class that
    // overrides the pointer form brings these back with a using-declaration.
    bool GetAngle(double& out, int orientation, int level);
    bool GetOffset(double& out, int orientation, int level);
    bool GetFirstValue(double& out, int orientation, int level);
    bool GetSecondValue(double& out, int orientation, int level);
    void SetCouplingType(int type);

    void Init();
    // Angle and offset of both orientations 0.0 with an empty text.
    void ResetResults();
    void SetAngle(double rad, int orientation);
    void SetOffset(double mm, int orientation);
    void SetMode(int mode);
    int GetLastError(bool clear);
    void SetLastError(int messageId);

    // The two values of a format from angle (rad), diameter, offset and
    // length (mm); undefined when an operand they use is, or the format is
    // unknown.
    static void CalcFirstValue(double* out, ECouplingFormat format, double angle, double diameter,
                               double offset, double length);
    static void CalcSecondValue(double* out, ECouplingFormat format, double angle, double diameter,
                                double offset, double length);
    // The offset at the coupling of a result measured at a distance from it.
    static double CalcOffset(double offset, double angle, double distance, double length,
                             ECouplingType type);
    // The lists live for the process; an unknown type has an empty one.
    static const QList<ECouplingFormat>& GetCouplingFormats(ECouplingType type);
    static const QList<ECouplingType>& GetCouplingTypes();
    // Universal joints and cardan shafts: an angle and no offset.
    static bool IsAngleOnlyType(ECouplingType type);
    static QString GetCouplingTypeText(int type);
    // Range tests of a typed-in pair for the coupling's format and type.
    static bool ValidateFirstValue(const double* value, CBBaseCoupling* coupling, QString* message);
    static bool ValidateSecondValue(const double* value, CBBaseCoupling* coupling,
                                    QString* message);

    // From base units to the display units of the current format.
    void ToDisplayValues(double first, double second, double& shownFirst, double& shownSecond);
    void FormatDisplayValues(double shownFirst, double shownSecond, QString& firstText,
                             QString& secondText);
    void FormatValues(double first, double second, QString& firstText, QString& secondText);

    // Validators of the diameter and (context: the coupling) of the length.
    static bool ValidateDiameter(const double* value, void* context, QString* message);
    static bool ValidateLength(const double* value, void* context, QString* message);

private:
    // The common start of the value getters: out undefined, the geometry
    // checked and the format known (else 301027 at where).
    bool PrepareValue(double* out, const char* where);
    void CopyFrom(const CBBaseCoupling& other);
    // Sets both texts to the undefined text, then fills values and texts of
    // the orientation's result.
    bool ResultValues(int orientation, QString& first, QString& second, double& firstValue,
                      double& secondValue);
    // Takes the last error and removes it from the ring.
    void DropLastError();

    CBValue m_diameter;
    CBValue m_length;
    CBValue m_angle[2];
    CBValue m_offset[2];
    ECouplingType m_type = TypeShortFlexible;
    ECouplingFormat m_format = FormatGapOffset;
    qint32 m_lastMessageId = 0;
    int m_mode = 0;
};
