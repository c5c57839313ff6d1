/*
 * Reduces a drag's URL list to one path; zero or several URLs, or a remote one, give nothing.
 */
#include "app/dropped_file.h"

#include <QList>
#include <QUrl>

#include "app/save_file_dialog.h"

namespace quillon {

std::optional<std::filesystem::path> DroppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // The size is tested first because first() needs a non-empty list.
    if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
    return LocalName(urls.first().toLocalFile());
}

}  // namespace quillon
