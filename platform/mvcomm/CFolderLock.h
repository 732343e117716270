#pragma once

#include <QByteArray>

// A lock on a folder that every process taking it for that folder honours
// (flock on the folder itself, so that no lock file stands among its files).
// Held from construction until destruction; exclusive for changes, shared
// for reads that must not see a change half done.
class CFolderLock
{
public:
    enum EMode
    {
        Shared,
        Exclusive
    };

    // Waits until the lock is had; IsHeld tells whether it was.
    CFolderLock(const QByteArray& folder, EMode mode);
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    // False when the folder cannot be opened or locked.
    bool IsHeld() const;

private:
    int m_descriptor = -1;
    bool m_held = false;
};
