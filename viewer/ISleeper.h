#pragma once

// How the viewer's threads wait: the waits of the connection, the reader, the
// receiver and the manager's shutdown all go through the installed sleeper,
// so that tests can run them without waiting on the clock.
class ISleeper
{
public:
    virtual ~ISleeper() = default;
    virtual void Sleep(int milliseconds) = 0;
};

// Waits through the installed sleeper (the clock when none is installed).
void VistrelSleep(int milliseconds);

// Installs a sleeper (not owned); null goes back to the clock.
void SetVistrelSleeper(ISleeper* sleeper);
