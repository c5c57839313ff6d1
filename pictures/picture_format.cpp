/*
 * Maps a path's ending to a picture format, ignoring case, and separately narrows that answer to
 * what this build can write.
 */
#include "pictures/picture_format.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace quillon {
namespace {

bool EndsWith(std::string_view path, std::string_view ending) {
    // Without this test a path shorter than the ending would make the iterator below point before
    // its start.
    if (path.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), path.end() - ending.size(), [](char a, char b) {
        // tolower accepts only unsigned char values and EOF, so a negative char from a non-ASCII
        // name has to be converted first.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (EndsWith(name, ".png")) return PictureFormat::Png;
    if (EndsWith(name, ".svg")) return PictureFormat::Svg;
    if (EndsWith(name, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

std::optional<PictureFormat> WritablePictureFormatOf(const std::filesystem::path& path) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    // An empty format never equals Svg, so an unknown ending falls through and is returned as
    // none.
    if (format == PictureFormat::Svg && !SvgPicturesAvailable()) return std::nullopt;
    return format;
}

bool SvgPicturesAvailable() {
#ifdef QUILLON_HAVE_SVG
    return true;
#else
    return false;
#endif
}

}  // namespace quillon
