// tst_dialogframe.cpp: what all four dialogs share: frame, look, placement, Escape and results.
#include "FlatButton.h"
#include "GameState.h"
#include "ModalDriver.h"
#include "aboutWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <memory>

using UserInput::key;

namespace {

enum Kind { NamePrompt, QuestionBox, Options, About };

std::unique_ptr<TPelvarDialog> makeDialog(int kind, QWidget* owner = nullptr)
{
    switch (kind) {
    case NamePrompt: return std::make_unique<TpibFrm>(owner);
    case QuestionBox: return std::make_unique<TpqbFrm>(owner);
    case Options: return std::make_unique<ToptionsFrm>(owner);
    default: return std::make_unique<TaboutFrm>(owner);
    }
}

void addKindRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QString>("title");
    QTest::newRow("name prompt") << int(NamePrompt) << QSize(484, 84) << "";
    QTest::newRow("question box") << int(QuestionBox) << QSize(484, 84) << "";
    QTest::newRow("options") << int(Options) << QSize(528, 223) << "Alternativ";
    QTest::newRow("about") << int(About) << QSize(448, 110) << "Om Pelvar";
}

bool tahomaInstalled()
{
    return QFile::exists("/usr/share/wine/fonts/tahoma.ttf");
}

} // namespace

class TestDialogFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void frameIsFixedWithOnlyACloseButton_data() { addKindRows(); }
    void frameIsFixedWithOnlyACloseButton();
    void blackBackgroundAndTahoma_data() { addKindRows(); }
    void blackBackgroundAndTahoma();
    void textLinesAreWhiteOnBlackAndTakeNoTab_data();
    void textLinesAreWhiteOnBlackAndTakeNoTab();
    void opensCentredOnTheScreenNotOverItsOwner_data() { addKindRows(); }
    void opensCentredOnTheScreenNotOverItsOwner();
    void escapeDoesNothingAndTitleBarCloseCancels_data() { addKindRows(); }
    void escapeDoesNothingAndTitleBarCloseCancels();
    void resultSetInAHandlerEndsTheDialogAfterIt_data();
    void resultSetInAHandlerEndsTheDialogAfterIt();
};

void TestDialogFrame::initTestCase()
{
    ResetRulesToDefaults();
}

void TestDialogFrame::frameIsFixedWithOnlyACloseButton()
{
    QFETCH(int, kind);
    QFETCH(QSize, clientSize);
    QFETCH(QString, title);

    const auto dialog = makeDialog(kind);
    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog->size(), clientSize);
    QCOMPARE(dialog->minimumSize(), clientSize);
    QCOMPARE(dialog->maximumSize(), clientSize);
    QCOMPARE(dialog->windowTitle(), title);
}

void TestDialogFrame::blackBackgroundAndTahoma()
{
    QFETCH(int, kind);
    QFETCH(QSize, clientSize);

    const auto dialog = makeDialog(kind);
    const QImage image = dialog->grab().toImage();
    QCOMPARE(image.size(), clientSize);
    // The corners are free of controls in every layout.
    for (const QPoint corner : {QPoint(2, 2), QPoint(clientSize.width() - 3, 2),
                                QPoint(2, clientSize.height() - 3),
                                QPoint(clientSize.width() - 3, clientSize.height() - 3)})
        QCOMPARE(image.pixelColor(corner), QColor(0, 0, 0));

    const QFontInfo font(dialog->font());
    QCOMPARE(font.pixelSize(), 16);
    if (!tahomaInstalled())
        QSKIP("fonts-wine's Tahoma is not installed; the system sans stands in");
    QCOMPARE(font.family(), QString("Tahoma"));
}

void TestDialogFrame::textLinesAreWhiteOnBlackAndTakeNoTab_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("name field") << int(NamePrompt) << "edit" << false << QRect(7, 47, 370, 33);
    QTest::newRow("prompt line") << int(NamePrompt) << "lbl" << true << QRect(8, 7, 473, 33);
    QTest::newRow("question line") << int(QuestionBox) << "lbl" << true << QRect(8, 7, 473, 33);
}

void TestDialogFrame::textLinesAreWhiteOnBlackAndTakeNoTab()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(bool, readOnly);
    QFETCH(QRect, geometry);

    const auto dialog = makeDialog(kind);
    auto* edit = dialog->findChild<QLineEdit*>(line);
    QVERIFY(edit);
    QCOMPARE(edit->geometry(), geometry);
    QCOMPARE(edit->isReadOnly(), readOnly);
    QVERIFY(!edit->hasFrame());
    QCOMPARE(edit->focusPolicy(), readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    QCOMPARE(QFontInfo(edit->font()).pixelSize(), 21);

    edit->setText("Åsa");
    const QImage image = edit->grab().toImage();
    QCOMPARE(image.pixelColor(1, 1), QColor(0, 0, 0));
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            white += image.pixelColor(x, y) == QColor(255, 255, 255);
    }
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    if (tahomaInstalled())
        QCOMPARE(QFontInfo(edit->font()).family(), QString("Tahoma"));
}

void TestDialogFrame::opensCentredOnTheScreenNotOverItsOwner()
{
    QFETCH(int, kind);

    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const auto dialog = makeDialog(kind, &owner);

    QRect seen;
    ModalDriver driver;
    driver.expect<TPelvarDialog>([&](TPelvarDialog* shown) {
        seen = shown->frameGeometry();
        shown->close();
    });
    dialog->ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    const QRect screen = owner.screen()->geometry();
    QVERIFY2(qAbs(seen.center().x() - screen.center().x()) <= 1
                 && qAbs(seen.center().y() - screen.center().y()) <= 1,
             qPrintable(QString("dialog at %1,%2 %3x%4 on a %5x%6 screen")
                            .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())
                            .arg(screen.width()).arg(screen.height())));
}

void TestDialogFrame::escapeDoesNothingAndTitleBarCloseCancels()
{
    QFETCH(int, kind);

    const auto dialog = makeDialog(kind);
    bool openAfterEscape = false;
    ModalDriver driver;
    driver.expect<TPelvarDialog>([&](TPelvarDialog* shown) {
        key(Qt::Key_Escape);
        QCoreApplication::processEvents();
        openAfterEscape = shown->isVisible() && shown->ModalResult() == mrNone;
        shown->close();
    });
    const TModalResult result = dialog->ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(openAfterEscape);
    QCOMPARE(result, mrCancel);
    QCOMPARE(dialog->ModalResult(), mrCancel);
    QVERIFY(!dialog->isVisible());
}

void TestDialogFrame::resultSetInAHandlerEndsTheDialogAfterIt_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("byTitleBar");
    QTest::newRow("OK") << mrOK << false;
    QTest::newRow("Yes") << mrYes << false;
    QTest::newRow("No") << mrNo << false;
    QTest::newRow("closed from the title bar") << mrCancel << true;
}

// The handler finishes with the dialog still open; the close handler then runs once, seeing
// the result, whichever way the dialog ends.
void TestDialogFrame::resultSetInAHandlerEndsTheDialogAfterIt()
{
    QFETCH(int, result);
    QFETCH(bool, byTitleBar);

    TPelvarDialog dialog(nullptr, QSize(200, 100));
    auto* button = new TFlatButton(&dialog);
    button->setGeometry(10, 10, 80, 30);
    button->SetTabStop(true);
    bool openAtEndOfHandler = false;
    button->OnClick = [&](QObject*) {
        dialog.SetModalResult(result);
        openAtEndOfHandler = dialog.isVisible();
    };
    QList<int> resultsSeenOnClose;
    dialog.OnClose = [&](QObject* sender) {
        QCOMPARE(sender, &dialog);
        resultsSeenOnClose << dialog.ModalResult();
    };

    ModalDriver driver;
    driver.expect<TPelvarDialog>([&](TPelvarDialog* shown) {
        if (byTitleBar)
            shown->close();
        else
            key(Qt::Key_Return);
    });
    const TModalResult returned = dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(openAtEndOfHandler, !byTitleBar);
    QCOMPARE(returned, result);
    QCOMPARE(resultsSeenOnClose, QList<int>{result});
}

QTEST_MAIN(TestDialogFrame)
#include "tst_dialogframe.moc"
