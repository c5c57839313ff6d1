#pragma once
// Fonts sized by their cell height (ascent + descent in pixels), the measure
// the window designs give, rather than by the em size Qt takes.

#include <QFont>

namespace quillon {

// `font` with the largest pixel size whose cell height does not exceed
// `pixels` (at least 1 pixel).
QFont WithCellHeight(QFont font, int pixels);

}  // namespace quillon
