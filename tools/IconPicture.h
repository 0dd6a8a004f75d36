// IconPicture.h: the application icon's picture, drawn at any of its sizes.
#pragma once

#include <QImage>

// Two overlapping squares echoing the board's cells, red to black under blue to black,
// with soft grey shadows, on transparency. Non-premultiplied ARGB.
QImage DrawIcon(int size);
