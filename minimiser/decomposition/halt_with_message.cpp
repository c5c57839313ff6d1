#include "minimiser/decomposition/halt_with_message.h"

#include <iostream>

#include "toolkit/errors.h"

namespace quillon {

void HaltWithMessage(const std::string& text) {
    std::cout << '\n' << text << std::endl;
    throw FatalNumericalError(text);
}

}  // namespace quillon
