#pragma once

// Registers the main window's menu (128) and toolbar (186) with the window
// library; the program and the tests call it before the main frame.
void RegisterVistrelMenus();
