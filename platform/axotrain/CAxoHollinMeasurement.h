#pragma once

#include "CAxoHollinLinkT.h"
#include "CAxoKindT.h"
#include "CAxoMeasurementMode.h"
#include "CAxoSettings.h"

#include <cstdint>

class CAxoHollinLaserSetup;

// The base of the measurements of a bore plane: the measurement mode, when it
// was taken (seconds since 1970 UTC, CAxoSettings::NULL_TIME until set),
// whether it is selected, and the laser setup of the train element it was
// taken with, which it does not own.
class CAxoHollinMeasurement
    : public CAxoKindT<CAxoHollinMeasurement, CAxoObject, CAxoKind::HollinMeasurement>
{
public:
    // A new measurement has its class's mode; the ellipse measurements use
    // 1, 2, 4 and 12, the move measurement also 9 and 10 (one direction
    // each).
    using EMeasurementMode = CAxoMeasurementMode::EMeasurementMode;
    using enum CAxoMeasurementMode::EMeasurementMode;

    void SetMeasurementMode(int mode);
    int GetMeasurementMode() const;
    void SetTime(std::int64_t time);
    std::int64_t GetTime() const;
    void Select(bool selected);
    bool IsSelected() const;
    // Null once the setup is deleted.
    void SetLaserSetup(CAxoHollinLaserSetup* setup);
    CAxoHollinLaserSetup* GetLaserSetup() const;

    // After a copy of the train element: the setup's counterpart.
    void RemapLinks(const CAxoHollinLinkMap& map);
    void Dump(CAxoDump& dump) const override;

private:
    int m_mode = MeasurementModeNone;
    std::int64_t m_time = CAxoSettings::NULL_TIME;
    bool m_selected = false;
    CAxoHollinLinkT<CAxoHollinLaserSetup> m_laserSetup;
};
