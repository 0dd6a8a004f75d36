// AsciiBoard.h: positions drawn as nine lines of nine characters for tests.
// '.' empty, 'B' blue, 'R' red; any other digit stands for that code. The nine lines may be
// separated by '\n' or written as nine adjacent string literals, one row a source line.
#pragma once

#include "Matrix.h"

#include <QString>

// Throws std::invalid_argument, naming the fault, for a picture that is not nine rows of
// nine known characters: a typo in a test board must never pass as an empty cell.
TMatrix ParseBoard(const char* picture);

// The board with no piece on it, as a picture.
inline constexpr const char* EmptyBoardPicture = "........."
                                                 "........."
                                                 "........."
                                                 "........."
                                                 "........."
                                                 "........."
                                                 "........."
                                                 "........."
                                                 ".........";
QString DrawBoard(const TMatrix& position);
