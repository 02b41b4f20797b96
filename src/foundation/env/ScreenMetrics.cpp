/*
 * Holds one process-wide number that the setter stores unchecked and the getter returns.
 */
#include "foundation/env/ScreenMetrics.h"

namespace {

int g_pixelsPerInchX = kDefaultScreenPixelsPerInch;

}  // namespace

int GetScreenPixelsPerInchX() { return g_pixelsPerInchX; }

void SetScreenPixelsPerInchX(int pixelsPerInch) { g_pixelsPerInchX = pixelsPerInch; }
