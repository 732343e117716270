#pragma once

class CBHOverhaul;

// The built-in bore / centerline job of the simulated instrument, made with
// the bore model under the instrument's bore settings: six bores in two
// lines, one laser setup with trend points, oval measurements of the bores,
// a dial-indicator reading (which the instrument keeps but the way back
// from the host lists as a warning), and presets on a bore, a line and the
// whole job.
class CSampleBoreJob
{
public:
    // False at the first step the model refuses.
    static bool Build(CBHOverhaul& job);
};
