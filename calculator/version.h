/*
 * Holds the application's version numbers and its descriptive strings in one constant.
 */
#pragma once

#include "platform/version_info.h"

inline constexpr VersionInfo kVersionInfo{
    {1, 0, 3, 1}, "1, 0, 3, 1",          "1, 0, 3, 1",  "Varnel1 MFC Application",
    "Varnel1",    "Varnel1 Application", "Varnel1.exe",
};
