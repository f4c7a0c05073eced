#pragma once

// The program's version record, kept as the program's data.
struct VersionInfo {
    unsigned short numeric[4];
    const char* fileVersion;
    const char* productVersion;
    const char* fileDescription;
    const char* internalName;
    const char* productName;
    const char* fileName;
};

inline constexpr VersionInfo kVersionInfo{
    {1, 0, 3, 1}, "1, 0, 3, 1", "1, 0, 3, 1", "Varnel1 MFC Application", "Varnel1", "Varnel1 Application", "Varnel1.exe",
};
