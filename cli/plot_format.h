#pragma once
// The picture formats of --plot, chosen by the file's ending.

#include <optional>
#include <string_view>

namespace quillon::cli {

enum class PlotFormat { Png, Pdf, Svg };

// The format of `path` by its ending (any case); none for an unknown ending,
// and none for ".svg" when this build has no SVG support.
std::optional<PlotFormat> PlotFormatOf(std::string_view path);

// Whether this build can write SVG (it needs Qt's SVG module).
bool SvgAvailable();

}  // namespace quillon::cli
