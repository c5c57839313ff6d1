#pragma once
// The file formats of pictures, told by the file's ending.

#include <filesystem>
#include <optional>

namespace quillon {

enum class PictureFormat { Png, Svg, Pdf };

// The format of `path` by its ending ".png", ".svg" or ".pdf" in any case;
// none for any other ending.
std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& path);

// Whether this build can write SVG (it needs Qt's SVG module, which is
// optional).
bool SvgPicturesAvailable();

// The format of `path` when this build can write it: none for an unknown
// ending, and none for ".svg" in a build without SVG.
std::optional<PictureFormat> WritablePictureFormatOf(const std::filesystem::path& path);

}  // namespace quillon
