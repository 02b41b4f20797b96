// The embedded-file record lives with the platform layer, so that libraries
// below the shell carry data files too.
#pragma once

#include "platform/EmbeddedFile.h"
