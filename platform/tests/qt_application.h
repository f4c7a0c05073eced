#pragma once

#include <QApplication>

// Widget tests need one QApplication for the whole test program.
inline void EnsureQtApplication() {
    static int argc = 1;
    static char name[] = "platform_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}
