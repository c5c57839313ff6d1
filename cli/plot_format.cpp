/*
 * Picks a picture format by comparing the end of the path with known endings, ignoring case.
 */
#include "cli/plot_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quillon::cli {
namespace {

bool EndsWith(std::string_view path, std::string_view ending) {
    // Without this, the subtraction below would reach before the start of a short path.
    if (path.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), path.end() - ending.size(), [](char a, char b) {
        // The casts matter: tolower is undefined for most negative values of char.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool SvgAvailable() {
#ifdef QUILLON_HAVE_SVG
    return true;
#else
    return false;
#endif
}

std::optional<PlotFormat> PlotFormatOf(std::string_view path) {
    if (EndsWith(path, ".png")) return PlotFormat::Png;
    if (EndsWith(path, ".pdf")) return PlotFormat::Pdf;
    if (EndsWith(path, ".svg") && SvgAvailable()) return PlotFormat::Svg;
    return std::nullopt;
}

}  // namespace quillon::cli
