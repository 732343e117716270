#pragma once

// The colour depth of the display in bits per pixel: the primary screen's,
// or the depth set below; 0 without a screen.
int AfxGetScreenDepth();

// Makes the program see a display of that depth (tests and headless runs
// pretend one); 0 follows the primary screen again.
void AfxSetScreenDepth(int bitsPerPixel);
