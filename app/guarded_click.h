#pragma once
// A button's click connected to a handler of the window that owns it, run
// through Guarded so that an error is shown and the program goes on.

#include <QObject>
#include <QPushButton>

#include "app/guarded_handler.h"

namespace quillon {

template <typename Window>
void ConnectGuardedClick(QPushButton* button, Window* window, void (Window::*handler)()) {
    QObject::connect(button, &QPushButton::clicked, window,
                     [window, handler] { Guarded([&] { (window->*handler)(); }); });
}

}  // namespace quillon
