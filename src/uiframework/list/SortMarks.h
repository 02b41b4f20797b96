// The two sort marks of a list header: 8 x 7 pixel pictures of a shaded
// triangle pointing up (ascending, picture 900) or down (descending, 901),
// magenta (RGB 255, 0, 255) being transparent.
#pragma once

#include <QImage>

enum : unsigned { kSortMarkAscendingId = 900, kSortMarkDescendingId = 901 };

// The picture; it is drawn with magenta transparent (DrawTransparent).
const QImage& SortMarkImage(bool descending);
