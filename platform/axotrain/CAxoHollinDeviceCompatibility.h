#pragma once

#include "CAxoKindT.h"

// The instrument's own settings of a bore / centerline job, which the host
// keeps with the train element so that they survive a trip through a host
// file. The host gives them no meaning. Until set they hold what a new job
// on the instrument holds.
class CAxoHollinDeviceCompatibility : public CAxoKindT<CAxoHollinDeviceCompatibility, CAxoObject,
                                                       CAxoKind::HollinDeviceCompatibility>
{
public:
    void SetVisibleDistances(int visibleDistances);
    int GetVisibleDistances() const;
    void SetViewType(int viewType);
    int GetViewType() const;
    void SetOptionA(bool on);
    bool GetOptionA() const;
    void SetOptionB(bool on);
    bool GetOptionB() const;
    void SetScaling(int scaling);
    int GetScaling() const;
    void SetFirstScale(float scale);
    float GetFirstScale() const;
    void SetSecondScale(float scale);
    float GetSecondScale() const;
    // The instrument's option bits.
    void SetOptionI(int bits);
    int GetOptionI() const;
    // The instrument's cycle flags.
    void SetOptionJ(int flags);
    int GetOptionJ() const;
    void SetOptionD(int option);
    int GetOptionD() const;
    void SetOptionC(int option);
    int GetOptionC() const;
    // Averaging indexes: 2 to the power index + 3 samples.
    void SetFirstAveraging(int index);
    int GetFirstAveraging() const;
    void SetSecondAveraging(int index);
    int GetSecondAveraging() const;
    void SetOptionE(int option);
    int GetOptionE() const;
    void SetOptionF(int option);
    int GetOptionF() const;
    void SetOptionG(bool on);
    bool GetOptionG() const;
    void SetOptionH(bool on);
    bool GetOptionH() const;
    void SetLowResolution(bool low);
    bool IsLowResolution() const;
    void SetVersion(int version);
    int GetVersion() const;

    void Dump(CAxoDump& dump) const override;

private:
    int m_visibleDistances = 1;
    int m_viewType = 0;
    bool m_optionA = true;
    bool m_optionB = false;
    int m_scaling = 0;
    float m_firstScale = 1.0f;
    float m_secondScale = 1.0f;
    int m_optionI = 7;
    int m_optionJ = 5;
    int m_optionD = 1;
    int m_optionC = 1;
    int m_firstAveraging = 4;
    int m_secondAveraging = 6;
    int m_optionE = 1;
    int m_optionF = 3;
    bool m_optionG = false;
    bool m_optionH = false;
    bool m_lowResolution = true;
    int m_version = 0;
};
