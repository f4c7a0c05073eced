#pragma once

// A program's version record, kept as the program's data.
struct VersionInfo {
    unsigned short numeric[4];
    const char* fileVersion;
    const char* productVersion;
    const char* fileDescription;
    const char* internalName;
    const char* productName;
    const char* fileName;
};
