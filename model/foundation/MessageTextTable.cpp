/*
 * Maps a message id to the language text id of its text. Each known class id opens a group of
 * message ids, and the group's table holds the text id of message id group + n at position n.
 * MessageTextId splits the id into group and position. It answers nullopt for the groups listed as
 * having no text, and the generic text id for unknown groups and for positions beyond a table.
 */
#include "MessageTextTable.h"

#include "ClassIds.h"

#include <algorithm>
#include <array>
#include <span>

namespace
{
// One row of the lookup: a class id and its text ids. The span lets tables of different lengths
// share one row type.
struct MessageGroup
{
    int group;
    std::span<const int> textIds; // text id of message id group + n at position n
};

constexpr int objectTexts[] = {553, 554};
constexpr int baseCouplingTexts[] = {504, 505, 506,  507,  508,  509,  510, 511, 512, 513,
                                     514, 1970, 515, 516,  517,  518,  519, 520, 521, 522,
                                     523, 476,  477, 468,  478,  1935, 1932, 1933, 470, 475,
                                     1934, 473, 472, 469,  471,  474,  1936};
constexpr int bearingTexts[] = {484, 483, 1941, 481, 480, 479, 1938, 1937, 1940, 482, 1939};
constexpr int couplingTexts[] = {486, 485,  1944, 1942, 1946, 1947, 1945, 1948,
                                 473, 470,  1949, 1969, 1943, 487,  2380, 2379};
constexpr int fixationTexts[] = {495, 496, 494, 1954, 497};
constexpr int flangeTexts[] = {1962, 1964, 1963, 502,  499,  500,  501, 1957,
                               1956, 1955, 1960, 1959, 498, 1961, 1958};
constexpr int footTexts[] = {1965, 1967, 1966, 1968};
constexpr int machineTexts[] = {524,  525,  526,  527,  528,  529,  530,  531,  532,  533,
                                534,  535,  536,  537,  538,  539,  540,  541,  542,  1971,
                                1972, 543,  544,  1973, 1974, 1975, 1976, 1977, 1978, 1979,
                                548,  549,  550,  551,  552,  1980, 545,  546,  547};
constexpr int sensorBaseMeasurementTexts[] = {583, 584, 585, 586, 587, 588};
constexpr int shimmedPointTexts[] = {2009, 2010, 2011};
constexpr int targetTexts[] = {555, 556, 557};
constexpr int toleranceTexts[] = {558, 559, 560, 1996};
constexpr int toleranceSlidingFrictionTexts[] = {561, 562, 563, 564, 565, 566, 567};
constexpr int trainTexts[] = {568,  569,  570,  571,  572, 1997, 573, 574, 1998,
                              1999, 2000, 2001, 2002, 575, 576,  577, 578, 2003};
constexpr int dialGaugeTexts[] = {493, 492, 491, 490, 489, 488};
constexpr int ellipseTexts[] = {1952, 1951, 1950, 1969};
constexpr int polygonTexts[] = {1990, 1991, 1992, 1993};
constexpr int polygonLineTexts[] = {1994, 1995};
constexpr int validatorTexts[] = {2004, 581, 582, 580, 579, 635};
constexpr int archiveTexts[] = {466, 467, 2012, 2013, 1931};
constexpr int ellipseMeasurementTexts[] = {1953};
// A message group without a class of its own.
constexpr int group343000Texts[] = {1984, 1983, 1982, 1985, 1986, 1987, 1981, 1988, 1989};

// Searched linearly by group. Every message of a class id not listed here answers the generic
// text.
constexpr std::array messageGroups{
    MessageGroup{ClassId::CBObject, objectTexts},
    MessageGroup{ClassId::CBBaseCoupling, baseCouplingTexts},
    MessageGroup{ClassId::CBBearing, bearingTexts},
    MessageGroup{ClassId::CBCoupling, couplingTexts},
    MessageGroup{ClassId::CBFixation, fixationTexts},
    MessageGroup{ClassId::CBFlange, flangeTexts},
    MessageGroup{ClassId::CBFoot, footTexts},
    MessageGroup{ClassId::CBMachine, machineTexts},
    MessageGroup{ClassId::CBSensorBaseMeasurement, sensorBaseMeasurementTexts},
    MessageGroup{ClassId::CBShimmedPoint, shimmedPointTexts},
    MessageGroup{ClassId::CBTarget, targetTexts},
    MessageGroup{ClassId::CBTolerance, toleranceTexts},
    MessageGroup{ClassId::CBToleranceSlidingFriction, toleranceSlidingFrictionTexts},
    MessageGroup{ClassId::CBTrain, trainTexts},
    MessageGroup{ClassId::CBDialGaugeMeasurement, dialGaugeTexts},
    MessageGroup{ClassId::CBEllipse, ellipseTexts},
    MessageGroup{ClassId::CBPolygon, polygonTexts},
    MessageGroup{ClassId::CBPolygonLine, polygonLineTexts},
    MessageGroup{ClassId::CBValidator, validatorTexts},
    MessageGroup{ClassId::CBArchive, archiveTexts},
    MessageGroup{ClassId::CBEllipseMeasurement, ellipseMeasurementTexts},
    MessageGroup{343000, group343000Texts},
};

// Groups whose messages have no text.
constexpr int silentGroups[] = {ClassId::CBToleranceMaxValue, ClassId::CBToleranceTable};
}

// Example, with CBObject written G: the id G + 3005 gives offset 3005, group G + 3000 and position
// 5. A group can only be found when its class id lies a whole number of thousands above CBObject.
std::optional<int> MessageTextId(int messageId)
{
    // Wide enough that no message id can overflow the split.
    const long long offset = static_cast<long long>(messageId) - ClassId::CBObject;
    const long long group = ClassId::CBObject + 1000 * (offset / 1000);
    // Division and remainder truncate toward zero: an offset of -1500 gives group CBObject - 1000
    // and position -500.
    const long long position = offset % 1000;

    // Silent groups are checked before any table, so even positions past every table answer
    // nullopt for them.
    if (std::ranges::find(silentGroups, group) != std::end(silentGroups))
        return std::nullopt;

    const auto found = std::ranges::find(messageGroups, group, &MessageGroup::group);
    // Ids below the first group truncate into it with a negative position.
    if (found == messageGroups.end() || position < 0 ||
        position >= static_cast<long long>(found->textIds.size()))
        return GENERIC_MESSAGE_TEXT_ID;
    // Here the position lies inside the table. For example, CBBearing + 5 answers bearingTexts[5].
    return found->textIds[position];
}
