#pragma once
// The questions the desktop program asks before it would lose or replace
// the user's work, in Japanese like its captions.

#include <filesystem>

class QWidget;

namespace quillon {

enum class SaveChangesAnswer { Save, Discard, Cancel };

// The table has changes that are not saved: save, discard or cancel.
SaveChangesAnswer AskSaveChanges(QWidget* parent);

// True when the user agrees to replace the existing file `path`.
bool AskReplaceFile(QWidget* parent, const std::filesystem::path& path);

}  // namespace quillon
