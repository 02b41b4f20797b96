// The screen's resolution as the library keeps it: the horizontal logical
// pixels per inch, with which grids turn their pixel widths into twips for
// printing and export. 96 until the application sets the screen's own at
// start-up.
#pragma once

inline constexpr int kDefaultScreenPixelsPerInch = 96;

int GetScreenPixelsPerInchX();
// Values of 0 or less are kept as they come; those who divide by it test
// for 0 themselves.
void SetScreenPixelsPerInchX(int pixelsPerInch);
