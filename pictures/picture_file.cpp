/*
 * Paints a caller's drawing in memory and hands the finished bytes to an atomic write.
 * StartPictureFile picks the format and opens the painting, the drawing fills its canvas, and
 * SavePictureFile ends it and writes. PaintPicture takes the same painting class but stops at the
 * image, without a file.
 */
#include "pictures/picture_file.h"

#include <string_view>

#include "analysis/probability/probability_roc_drawing.h"
#include "countfile/atomic_file.h"
#include "countfile/count_file_errors.h"

namespace quillon {

QImage PaintPicture(int width, int height, const PictureDrawing& draw) {
    try {
        PicturePainting painting(PictureFormat::Png, width, height, "");
        draw(painting.canvas(), width, height);
        return painting.Image();
    } catch (const InOutError&) {
        // Only InOutError becomes a null image; whatever else `draw` throws reaches the caller.
        return {};
    }
}

std::unique_ptr<PicturePainting> StartPictureFile(const std::filesystem::path& path, int width, int height,
                                                  int dotsPerInch) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        throw InOutError(
            Said(QUILLON_SENTENCE("Pictures", "A picture file must end in .png, .svg or .pdf: %1"), {Words(path.string())}));
    }
    // Tested before painting, since without SVG the painter would never start and PicturePainting
    // would report a lack of memory instead.
    if (*format == PictureFormat::Svg && !SvgPicturesAvailable()) {
        throw InOutError(
            Said(QUILLON_SENTENCE("Pictures", "This build cannot write SVG pictures: %1"), {Words(path.string())}));
    }
    return std::make_unique<PicturePainting>(*format, width, height, path.string(), dotsPerInch);
}

void SavePictureFile(const std::filesystem::path& path, PicturePainting& painting) {
    // Bytes() ends the painting, so its canvas must not be used afterwards. If it throws, the
    // write has not begun.
    const QByteArray bytes = painting.Bytes();
    WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WritePictureFile(const std::filesystem::path& path, int width, int height, const PictureDrawing& draw,
                      int dotsPerInch) {
    const std::unique_ptr<PicturePainting> painting = StartPictureFile(path, width, height, dotsPerInch);
    draw(painting->canvas(), width, height);
    SavePictureFile(path, *painting);
}

void WriteProbabilityPicture(const std::filesystem::path& path, const ProbabilityRoc& roc, int width, int height,
                             const PlotStyle& style, char decimalSeparator) {
    WritePictureFile(path, width, height, [&](Canvas& canvas, int w, int h) {
        DrawProbabilityRoc(canvas, style, w, h, roc, decimalSeparator);
    });
}

}  // namespace quillon
