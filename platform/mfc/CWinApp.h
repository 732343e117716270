#pragma once

// The process's application object: while it lives it is the module state's
// current application, which the module libraries ask for.
class CWinApp
{
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
};
