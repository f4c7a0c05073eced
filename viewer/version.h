#pragma once

#include "platform/version_info.h"

// The company and trademark fields are empty, and there is no legal notice.
inline constexpr VersionInfo kVersionInfo{
    {1, 0, 0, 1},      "1, 0, 0, 1",
    "1, 0, 0, 1",      "Varnel1Show MFC Application",
    "Varnel1Show",     "Varnel1Show Application",
    "Varnel1Show.EXE",
};
