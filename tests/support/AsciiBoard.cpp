// AsciiBoard.cpp: parsing and drawing of test positions.
#include "AsciiBoard.h"

#include <QStringList>

#include <stdexcept>

namespace {

// Converts between a board picture and a TMatrix. ParseBoard cuts the text into nine rows and maps
// each character through codeOf; any fault goes to refuse, which throws with the whole picture in
// the message. DrawBoard writes one character a cell and ends each row with a newline.
[[noreturn]] void refuse(const QString& why, const char* picture)
{
    throw std::invalid_argument(
        QStringLiteral("%1 in the board picture:\n%2").arg(why, QString::fromUtf8(picture)).toStdString());
}

// -1 marks an unknown character, which keeps it apart from Empty; the caller must check before
// storing the code.
std::int32_t codeOf(QChar c)
{
    if (c == '.')
        return Empty;
    if (c == 'B')
        return BluePiece;
    if (c == 'R')
        return RedPiece;
    if (c >= '0' && c <= '9')
        return c.digitValue();
    return -1;
}

} // namespace

TMatrix ParseBoard(const char* picture)
{
    QStringList lines = QString::fromUtf8(picture).split('\n', Qt::SkipEmptyParts);
    // Adjacent literals arrive as one line of 81 characters. It is copied before the list is
    // cleared, then cut up: the third row is the nine characters from index 18.
    if (lines.size() == 1 && lines[0].size() == BoardSize * BoardSize) { // adjacent literals
        const QString all = lines[0];
        lines.clear();
        for (int row = 0; row < BoardSize; ++row)
            lines << all.mid(row * BoardSize, BoardSize);
    }
    if (lines.size() != BoardSize)
        refuse(QStringLiteral("%1 lines instead of nine").arg(lines.size()), picture);
    TMatrix position;
    for (int row = 1; row <= BoardSize; ++row) {
        // Trimming lets the rows of a picture be indented.
        const QString line = lines[row - 1].trimmed();
        if (line.size() != BoardSize)
            refuse(QStringLiteral("row %1 has %2 cells instead of nine").arg(row).arg(line.size()), picture);
        for (int column = 1; column <= BoardSize; ++column) {
            const QChar c = line[column - 1];
            const std::int32_t code = codeOf(c);
            if (code < 0)
                refuse(QStringLiteral("unknown character '%1' at row %2, column %3").arg(c).arg(row).arg(column),
                       picture);
            position(row, column) = code;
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
            // Only the last digit of a larger code is drawn: 13 appears as '3' and would parse
            // back as 3.
            picture += code == Empty ? QChar('.')
                     : code == BluePiece ? QChar('B')
                     : code == RedPiece ? QChar('R')
                                        : QChar('0' + code % 10);
        }
        picture += '\n';
    }
    return picture;
}
