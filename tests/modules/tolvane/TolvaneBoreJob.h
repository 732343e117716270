#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CBHOverhaul;

// A job the Tolvane instrument holds whole: elements of types 0, 1, 2, 5, 6
// and 7, two fixed-laser setups with all three units and trend points,
// every measurement kind in each of its modes, both group levels, presets,
// splice items and properties off their defaults. Made under the Hollin
// settings (HollinConversionTest).
std::unique_ptr<CBHOverhaul> TolvaneBoreJob();

// TolvaneBoreJob holding, besides, every field a crossing to the host and
// back cannot carry: the properties' order and angle, user axis labels
// under labels mode 1, an auto-named element's stored name, a type-5
// element's preset flag, a laser fixation against its setup's type, a
// reference trend point that is not the first, turbine angles off the clock
// positions, a drift with its start point only, splice work states and an
// empty (not null) setup name.
std::unique_ptr<CBHOverhaul> LossyTolvaneBoreJob();

// The lines of a DeviceBoreJobListing but those a crossing to the host and
// back is bound to change (the job base, a measurement's unit copy), each
// with every id ("setup 12") replaced by its rank of first appearance among
// the ids of its kind: ids are renumbered on the way back, consistently.
QStringList ComparableBoreJobListing(const QString& listing);
