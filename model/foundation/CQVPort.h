#pragma once

// Port codes through which a sensor is reached. The names are the codes:
// the instruments know them by number only.
class CQVPort
{
public:
    enum EPort
    {
        Port0 = 0, // offered for every sensor type, always first
        Port1 = 1,
        Port2 = 2,
        Port4 = 4,
        Port5 = 5,
        // 256 + n, n = 0 to 15: offered for sensor type 1 only.
        Port256 = 256,
        Port257,
        Port258,
        Port259,
        Port260,
        Port261,
        Port262,
        Port263,
        Port264,
        Port265,
        Port266,
        Port267,
        Port268,
        Port269,
        Port270,
        Port271
    };
};
