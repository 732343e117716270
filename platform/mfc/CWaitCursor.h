#pragma once

// The application's wait cursor while the object lives: the override cursor
// while a GUI application runs, nothing otherwise. Objects nest; each takes
// back exactly what it showed when it goes, on every way out of its scope.
//
// This library loads no GUI library: a program with windows installs the
// display that shows and takes back the cursor (the window library does so
// when it is loaded). Without one a wait cursor shows nothing.
class CWaitCursor
{
public:
    // Show answers whether it showed a cursor, which Restore then takes back.
    struct SDisplay
    {
        bool (*show)();
        void (*restore)();
    };

    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // The process's display (not owned; null for none), answering the one it
    // replaces. A cursor shown before keeps the display that showed it.
    static const SDisplay* SetDisplay(const SDisplay* display);

private:
    // The display that showed this cursor; null when none did.
    const SDisplay* m_shownBy = nullptr;
};
