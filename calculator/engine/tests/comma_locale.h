#pragma once
// A German locale, whose decimal separator is a comma, made by the test itself with localedef (from the
// locales package) into a private folder, so that no machine can skip the tests that need one.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Makes the locale once per build folder and points LOCPATH at it; gives its name, for setlocale or LC_ALL.
inline std::string MakeCommaLocale() {
    namespace fs = std::filesystem;
    const fs::path folder = COMMA_LOCALE_DIR;
    const std::string name = "de_DE.UTF-8";
    if (!fs::exists(folder / name / "LC_NUMERIC")) {
        // Test programs run side by side: each makes its own copy aside and moves it in whole; the first
        // to arrive wins and the others drop theirs.
        const fs::path aside = folder.string() + ".making-" + std::to_string(getpid());
        fs::create_directories(aside);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (aside / name).string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());  // warnings give a non-zero status
        std::error_code ignored;
        fs::rename(aside, folder, ignored);
        fs::remove_all(aside, ignored);
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return name;
}
