#pragma once

#include "CBDialGaugeSetup.h"
#include "CBObject.h"

class CBArchive;

// Train-wide choices that the device modules only carry through the file:
// a mode selection with its variant, three options, two settings and the
// dial-gauge set-up new dial-gauge measurements start from.
//
// In a file: frame 326000 holding the mode selection, the mode variant
// (int32), options 1 to 3 (bool bytes), settings 1 and 2 (int32), then the
// set-up's frame 349000.
class CBTrainProperties : public CBObject
{
    Q_OBJECT

public:
    static constexpr int DEFAULT_MODE_SELECTION = 4;
    static constexpr int DEFAULT_MODE_VARIANT = 1;

    explicit CBTrainProperties(QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // Reading stores the fields without signals.
    bool Serialize(CBArchive& ar) override;
    // The set-up follows when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the set-up's.
    int GetLastError(bool clear) override;

    // Copies every field and the set-up and signals in any case.
    CBTrainProperties& operator=(const CBTrainProperties& other);

    // Fills selection and variant (either may be null). Selections 4 and 5
    // are chosen by their variant, any other by itself: false for 0.
    bool GetModeSelection(int* selection, int* variant) const;
    void SetModeSelection(int selection, int variant);
    bool GetOption1() const;
    void SetOption1(bool on);
    // Options 2 and 3 signal even when they keep their value.
    bool GetOption2() const;
    void SetOption2(bool on);
    bool GetOption3() const;
    void SetOption3(bool on);
    int GetSetting1() const;
    void SetSetting1(int setting);
    // The coupling reads setting 2.
    int GetSetting2() const;
    void SetSetting2(int setting);
    CBDialGaugeSetup* GetDialGaugeSetup();
    // A null other changes nothing.
    void SetDialGaugeSetup(const CBDialGaugeSetup* other);

private:
    // Stores value and signals when it differs.
    template <typename T> void SetIfChanged(T& field, T value);

    int m_modeSelection = DEFAULT_MODE_SELECTION;
    int m_modeVariant = DEFAULT_MODE_VARIANT;
    bool m_option1 = false;
    bool m_option2 = false;
    bool m_option3 = false;
    int m_setting1 = 0;
    CBDialGaugeSetup m_dialGaugeSetup;
    int m_setting2 = 0;
};
