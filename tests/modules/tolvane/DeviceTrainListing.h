#pragma once

#include <QString>

class CBCoupling;
class CBToleranceTable;
class CBTrain;

// Readable listings of an instrument shaft train, for comparing what a
// conversion wrote as a whole: one line an object or field ("name: value"),
// the fields of an object two blanks deeper. Numbers show seven significant
// digits (what a host float carries), -999.666 reads "undefined"; a value
// adds its text in quotes; a null text reads (null).
QString DeviceTrainListing(CBTrain& train);
QString DeviceCouplingListing(CBCoupling& coupling);
QString DeviceToleranceTableListing(CBToleranceTable& table);
