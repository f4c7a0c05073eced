#pragma once

#include <QApplication>

// Widget tests need one QApplication for the whole test program. Its program name is what the layer
// takes as the application name (message-box captions, the profile's key), so tests that check those
// name the program they stand in for.
inline void EnsureQtApplication(const char* programName = "platform_test") {
    static int argc = 1;
    static QByteArray name(programName);
    static char* argv[] = {name.data(), nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}
