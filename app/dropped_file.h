#pragma once
// What a drag brings to the main window: one local file, which it loads.

#include <QMimeData>
#include <filesystem>
#include <optional>

namespace quillon {

// The local file a drag carries, when it carries exactly one.
std::optional<std::filesystem::path> DroppedFile(const QMimeData& data);

}  // namespace quillon
