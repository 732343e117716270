#pragma once

#include <QString>

class CBHOverhaul;

// A readable listing of an instrument bore / centerline job, for comparing
// what a conversion wrote as a whole: a line a stored field, as
// DeviceTrainListing lists a shaft train. Setups, planes, elements and
// groups are named by their ids ("setup 12", "plane 40"), which a test
// renumbers by order of appearance.
QString DeviceBoreJobListing(CBHOverhaul& job);
