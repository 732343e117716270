/*
 * Gives, for each message group, the text ids its positions map to, plus the generic text id.
 * MessageTextTest runs one parameterised test per entry and checks ids past each list against the
 * generic id. Ids of groups absent here, such as 311000, should give the generic text. 322000 and
 * 324000 instead give an empty text with no text id.
 */
#pragma once

#include <QList>

#include <ostream>

// The text ids of every message group, position n giving the text of message
// id group + n; written out here by hand so that the tests do not read the
// model's own table.
struct MessageGroupTexts
{
    // The label in test output and in generated test names; it must stay alphanumeric for gtest.
    const char* name;
    // The group's first message id, a multiple of 1000 for every entry here.
    int group;
    // Text ids may repeat across groups: 473 appears in both BaseCoupling and Coupling, and 1969
    // in both Coupling and Ellipse.
    QList<int> textIds;
};

inline const QList<MessageGroupTexts> messageGroupTexts = {
    {"Object", 300000, {553, 554}},
    {"BaseCoupling", 301000, {504,  505,  506, 507, 508,  509, 510, 511, 512, 513, 514, 1970, 515,
                              516,  517,  518, 519, 520,  521, 522, 523, 476, 477, 468, 478,  1935,
                              1932, 1933, 470, 475, 1934, 473, 472, 469, 471, 474, 1936}},
    {"Bearing", 304000, {484, 483, 1941, 481, 480, 479, 1938, 1937, 1940, 482, 1939}},
    {"Coupling",
     307000,
     {486, 485, 1944, 1942, 1946, 1947, 1945, 1948, 473, 470, 1949, 1969, 1943, 487, 2380, 2379}},
    {"Fixation", 308000, {495, 496, 494, 1954, 497}},
    {"Flange",
     309000,
     {1962, 1964, 1963, 502, 499, 500, 501, 1957, 1956, 1955, 1960, 1959, 498, 1961, 1958}},
    {"Foot", 310000, {1965, 1967, 1966, 1968}},
    {"Machine", 312000, {524,  525,  526,  527,  528, 529, 530,  531,  532, 533,  534,  535,  536,
                         537,  538,  539,  540,  541, 542, 1971, 1972, 543, 544,  1973, 1974, 1975,
                         1976, 1977, 1978, 1979, 548, 549, 550,  551,  552, 1980, 545,  546,  547}},
    {"SensorBaseMeasurement", 316000, {583, 584, 585, 586, 587, 588}},
    {"ShimmedPoint", 318000, {2009, 2010, 2011}},
    {"Target", 320000, {555, 556, 557}},
    {"Tolerance", 321000, {558, 559, 560, 1996}},
    {"ToleranceSlidingFriction", 323000, {561, 562, 563, 564, 565, 566, 567}},
    {"Train",
     325000,
     {568, 569, 570, 571, 572, 1997, 573, 574, 1998, 1999, 2000, 2001, 2002, 575, 576, 577, 578,
      2003}},
    {"DialGauge", 330000, {493, 492, 491, 490, 489, 488}},
    {"Ellipse", 332000, {1952, 1951, 1950, 1969}},
    {"Polygon", 336000, {1990, 1991, 1992, 1993}},
    {"PolygonLine", 338000, {1994, 1995}},
    {"Validator", 340000, {2004, 581, 582, 580, 579, 635}},
    {"Archive", 341000, {466, 467, 2012, 2013, 1931}},
    {"EllipseMeasurement", 342000, {1953}},
    {"Group343000", 343000, {1984, 1983, 1982, 1985, 1986, 1987, 1981, 1988, 1989}},
};

// Lets gtest print a parameter as its name and group instead of raw bytes.
inline void PrintTo(const MessageGroupTexts& texts, std::ostream* out)
{
    *out << texts.name << " " << texts.group;
}

// The text of every message id outside the tables.
inline constexpr int genericTextId = 636;
