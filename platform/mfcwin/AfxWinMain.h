#pragma once

class CWinApp;

// The run of a program with windows: a Qt application over the arguments,
// then the current application's run (AfxRunApplication). The answer is
// the program's exit code.
int AfxWinMain(int argc, char** argv);

// Runs the application inside an existing Qt application: its
// PreTranslateMessage sees every key press and mouse-button press first
// (as WM_KEYDOWN, WM_SYSKEYDOWN with Alt, WM_LBUTTONDOWN, ...), then
// InitInstance; when that answers TRUE the event loop runs until the main
// window closes; ExitInstance follows either way and gives the answer.
int AfxRunApplication(CWinApp& application);
