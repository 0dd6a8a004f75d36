// AsciiBoard.h: positions drawn as nine lines of nine characters for tests.
// '.' empty, 'B' blue, 'R' red; any other digit stands for that code.
#pragma once

#include "Matrix.h"

#include <QString>

TMatrix ParseBoard(const char* picture);
QString DrawBoard(const TMatrix& position);
