// RandomPlayAccessible.cpp: accessibility on, and the names it gives read back.
#include "RandomPlayAccessible.h"

#include "GradientControl.h"
#include "PelvarAccessible.h"
#include "frame.h"
#include "mainWin.h"

#include "AccessibleEvents.h"

#include <QAccessible>

namespace RandomPlay {

namespace {

// Builds the name a cell should have from the model alone, to be held against what Qt's
// accessibility interface reports for the real widget. Any piece other than 1 or 2 reads as empty:
// row 5, column 5, piece 0 gives "Rad 5, kolumn 5: tom".
QString expectedCellName(int row, int column, int piece)
{
    const QString what = piece == 1 ? QStringLiteral("blå") : piece == 2 ? QStringLiteral("röd") : QStringLiteral("tom");
    return QStringLiteral("Rad %1, kolumn %2: %3").arg(row).arg(column).arg(what);
}

// A missing interface yields a placeholder text, so it turns up as an ordinary difference instead
// of a null dereference.
QString nameOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(no accessible interface)");
}

} // namespace

bool switchAccessibilityOn()
{
    InstallPelvarAccessibility();
    return AccessibleEvents::SwitchOn();
}

long long accessibilityUpdates()
{
    return AccessibleEvents::Count();
}

QString accessibleDifferences(TmainFrm& window, const Model& model)
{
    QString differences;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const QString said = nameOf(window.playdesk->Cell(row, column));
            const QString expected = expectedCellName(row, column, model.board[row][column]);
            // The two names go into one arg call, which fills both places in a single pass; a
            // percent sign in the first is not taken for a placeholder.
            if (said != expected)
                differences += QStringLiteral("cell %1,%2 reads \"%3\", expected \"%4\"\n").arg(row).arg(column).arg(said, expected);
        }
    }
    // The status line must equal the model's label exactly, player names included.
    const QString status = nameOf(window.lblPlayer);
    if (status != model.label)
        differences += QStringLiteral("the status line reads \"%1\", expected \"%2\"\n").arg(status, model.label);
    return differences;
}

} // namespace RandomPlay
