#pragma once
// One QApplication for the whole test program, made on first use (the tests
// run with QT_QPA_PLATFORM=offscreen).

#include <QApplication>

namespace quillon::testing {

inline void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quillon_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace quillon::testing
