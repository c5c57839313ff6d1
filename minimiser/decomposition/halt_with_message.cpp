/*
 * Throws the text as FatalNumericalError, so control never returns to the caller.
 */
#include "minimiser/decomposition/halt_with_message.h"

#include "toolkit/errors.h"

namespace quillon {

void HaltWithMessage(const std::string& text) { throw FatalNumericalError(text); }

}  // namespace quillon
