#pragma once
// Text drawn over a coloured area keeps its own colour when that contrasts
// enough with the area, and turns black or white (whichever contrasts more)
// when it would vanish, such as yellow text over a yellow bar.
#include <QColor>

QColor ReadableTextColor(const QColor& preferred, const QColor& background);
