// AsciiBoard.cpp: parsing and drawing of test positions.
#include "AsciiBoard.h"

#include <QStringList>

#include <stdexcept>

TMatrix ParseBoard(const char* picture)
{
    const QStringList lines = QString::fromUtf8(picture).split('\n', Qt::SkipEmptyParts);
    if (lines.size() != BoardSize)
        throw std::invalid_argument("a board picture needs nine lines");
    TMatrix position;
    for (int row = 1; row <= BoardSize; ++row) {
        const QString line = lines[row - 1].trimmed();
        if (line.size() != BoardSize)
            throw std::invalid_argument("a board line needs nine cells");
        for (int column = 1; column <= BoardSize; ++column) {
            const QChar c = line[column - 1];
            position(row, column) = c == 'B' ? BluePiece
                                  : c == 'R' ? RedPiece
                                  : c.isDigit() ? c.digitValue()
                                                : Empty;
        }
    }
    return position;
}

QString DrawBoard(const TMatrix& position)
{
    QString picture;
    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column) {
            const int code = position(row, column);
            picture += code == Empty ? QChar('.')
                     : code == BluePiece ? QChar('B')
                     : code == RedPiece ? QChar('R')
                                        : QChar('0' + code % 10);
        }
        picture += '\n';
    }
    return picture;
}
