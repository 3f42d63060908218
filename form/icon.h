// form/icon.h — the program's icon: a yellow paint tin with red and blue paint
// running down it and a purple drop at its foot, on a cyan ground. A 32 x 32
// picture in the 16 colours of the classic VGA palette; the window and the
// program file show it.
#pragma once

#include <QImage>

inline constexpr int kIconSize = 32;

// The icon as a 32 x 32 indexed image whose colour table is the 16-colour palette.
QImage PaintTinIcon();

// The same picture at size x size, each pixel taken from the nearest icon pixel,
// so a multiple of 32 turns every icon pixel into a square block (128 gives
// 4 x 4 blocks). A null image for a size below 1 or above kIconMaxLargeSize.
inline constexpr int kIconMaxLargeSize = 2048;
QImage PaintTinIconLarge(int size);
