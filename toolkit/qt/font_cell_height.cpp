#include "toolkit/qt/font_cell_height.h"

#include <QFontMetrics>

namespace quillon {

QFont WithCellHeight(QFont font, int pixels) {
    // The em size never exceeds the cell height, so counting down from it
    // takes only the few steps of the font's leading.
    for (int size = pixels; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= pixels) return font;
    }
    font.setPixelSize(1);
    return font;
}

}  // namespace quillon
