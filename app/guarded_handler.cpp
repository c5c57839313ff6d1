#include "app/guarded_handler.h"

#include <exception>

#include "model/action_aborted.h"
#include "toolkit/errors.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/sentence_translation.h"

namespace quillon {

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ActionAborted&) {
        // The user has already been told why the action ended.
    } catch (const QuillonError& error) {
        ShowBox(BoxKind::Error, Translated(error.told()));
    } catch (const std::exception& error) {
        ShowBox(BoxKind::Error, QString::fromStdString(error.what()));
    }
}

}  // namespace quillon
