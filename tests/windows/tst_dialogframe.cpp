// tst_dialogframe.cpp: what all four dialogs share: frame, look, placement, Escape and results.
#include "FlatButton.h"
#include "GameState.h"
#include "ModalDriver.h"
#include "TextInk.h"
#include "aboutWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <memory>

using UserInput::key;

namespace {

enum Kind { NamePrompt, QuestionBox, Options, About };

// The kind is an int because the test tables store it that way. The default branch serves About
// and any value without a case of its own, so a new kind that lacks a case would be tested as the
// about dialog. The returned pointer owns the dialog even when an owner is passed; the caller
// declares the owner first, so that the dialog is destroyed before it.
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
    // The enum values are cast because a streamed value must have the type its column declares,
    // here int. An empty title is an expectation too: both small boxes must have no title text.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QString>("title");
    QTest::newRow("name prompt") << int(NamePrompt) << QSize(484, 84) << "";
    QTest::newRow("question box") << int(QuestionBox) << QSize(484, 84) << "";
    QTest::newRow("options") << int(Options) << QSize(528, 223) << "Alternativ";
    QTest::newRow("about") << int(About) << QSize(448, 110) << "Om Pelvar";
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
    void buttonsHaveTheirPlacesCaptionsAndFont_data();
    void buttonsHaveTheirPlacesCaptionsAndFont();
    void optionsHeadingSitsAboveTheDirections();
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
    // The type is compared as a whole after masking. Qt builds its window types from shared bits,
    // Qt::Dialog being 0x3 and Qt::Tool 0xb, so testing for the dialog bits alone would also
    // accept a tool window.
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
    // The coordinates below need one image pixel for each dialog pixel, which grab() gives at a
    // device pixel ratio of 1, so the size is checked first. The corner points lie two pixels in
    // from the edges: at a width of 484 they are x 2 and 481, the last column being 483.
    QCOMPARE(image.size(), clientSize);
    // The corners are free of controls in every layout.
    for (const QPoint corner : {QPoint(2, 2), QPoint(clientSize.width() - 3, 2),
                                QPoint(2, clientSize.height() - 3),
                                QPoint(clientSize.width() - 3, clientSize.height() - 3)})
        QCOMPARE(image.pixelColor(corner), QColor(0, 0, 0));

    // QFontInfo tells which font Qt really uses after matching, while QFont would just repeat the
    // requested family. Without Tahoma installed the request would still read Tahoma, and this
    // check is what fails.
    const QFontInfo font(dialog->font());
    QCOMPARE(font.pixelSize(), 16);
    QCOMPARE(font.family(), QString("Tahoma")); // fonts-wine, installed by scripts/setup.sh
}

void TestDialogFrame::buttonsHaveTheirPlacesCaptionsAndFont_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<bool>("down"); // with the default rules

    QTest::newRow("name prompt: OK") << int(NamePrompt) << "btn" << QRect(384, 40, 92, 33) << "OK" << false << false;
    QTest::newRow("question: Ja") << int(QuestionBox) << "btnYes" << QRect(280, 40, 92, 33) << "Ja" << true << false;
    QTest::newRow("question: Nej") << int(QuestionBox) << "btnNo" << QRect(384, 40, 92, 33) << "Nej" << true << false;
    QTest::newRow("options: OK") << int(Options) << "btnOK" << QRect(400, 167, 113, 41) << "OK" << true << false;
    QTest::newRow("options: Fyll nedåt") << int(Options) << "btnFill" << QRect(16, 16, 113, 41) << "Fyll nedåt" << true << false;
    QTest::newRow("options: N") << int(Options) << "btnN" << QRect(144, 16, 113, 41) << "4 i rad" << true << false;
    QTest::newRow("options: Horisontellt") << int(Options) << "btnHor" << QRect(16, 104, 113, 41) << "Horisontellt" << true << true;
    QTest::newRow("options: Vertikalt") << int(Options) << "btnVert" << QRect(144, 104, 113, 41) << "Vertikalt" << true << true;
    QTest::newRow("options: Diagonalt (+)") << int(Options) << "btnDP" << QRect(272, 104, 113, 41) << "Diagonalt (+)" << true << true;
    QTest::newRow("options: Diagonalt (-)") << int(Options) << "btnDM" << QRect(400, 104, 113, 41) << "Diagonalt (-)" << true << true;
}

// Each button where its layout puts it, in Tahoma of 16 pixels, its caption centred with
// truncating halves in white on black (black on orange when down), outlined to the pixel.
void TestDialogFrame::buttonsHaveTheirPlacesCaptionsAndFont()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, tabStop);
    QFETCH(bool, down);

    const auto dialog = makeDialog(kind);
    auto* button = dialog->findChild<TFlatButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->Caption(), caption);
    QCOMPARE(button->TabStop(), tabStop);
    QVERIFY(button->ClickFocus);
    QCOMPARE(button->Down(), down);
    const QFontInfo font(button->font());
    QCOMPARE(font.family(), QString("Tahoma"));
    QCOMPARE(font.pixelSize(), 16);

    const QImage image = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor black(0, 0, 0), white(255, 255, 255), orange(255, 211, 137);
    const QColor face = down ? orange : black;
    const QColor text = down ? black : white;
    for (const QPoint corner : {geometry.topLeft(), geometry.topRight(), geometry.bottomLeft(), geometry.bottomRight()})
        QCOMPARE(image.pixelColor(corner), text); // the outline takes the text's colour
    // QRect's right and bottom are the last pixels inside, so the rectangle at (384, 40) of 92 by
    // 33 ends at (475, 72) and the points tested are (383, 39) and (476, 73). With the face pixel
    // one step inside the corner, this pins the outline to a thickness of one pixel.
    for (const QPoint outside : {geometry.topLeft() - QPoint(1, 1), geometry.bottomRight() + QPoint(1, 1)})
        QCOMPARE(image.pixelColor(outside), black);
    QCOMPARE(image.pixelColor(geometry.topLeft() + QPoint(1, 1)), face);

    const QFontMetrics metrics(button->font());
    // Button width and text advance are halved separately, each rounding down, which differs from
    // halving their difference. For a button 92 wide and a caption 61 wide the offset is 46 - 30 =
    // 16, whereas (92 - 61) / 2 would give 15 and move the text by a pixel.
    const QPoint origin = geometry.topLeft()
        + QPoint(geometry.width() / 2 - metrics.horizontalAdvance(caption) / 2,
                 geometry.height() / 2 - metrics.height() / 2);
    // The outline has the text's colour and would count as ink, so the search area leaves out one
    // pixel on each side: 92 by 33 becomes 90 by 31.
    const QRect inside = geometry.adjusted(1, 1, -1, -1);
    QCOMPARE(InkBounds(image, inside, face), TextInk(button->font(), caption, origin, text, face));
}

void TestDialogFrame::optionsHeadingSitsAboveTheDirections()
{
    ToptionsFrm dialog;
    const QLabel* heading = dialog.Label1;
    QCOMPARE(heading->text(), QString("Vinnande ställningar:"));
    QCOMPARE(heading->pos(), QPoint(16, 80));
    QCOMPARE(QFontInfo(heading->font()).family(), QString("Tahoma"));
    QCOMPARE(QFontInfo(heading->font()).pixelSize(), 16);
    QVERIFY(heading->focusPolicy() == Qt::NoFocus);

    // The whole text in white on one line inside the label, between the top buttons and
    // the row of direction toggles.
    const QImage image = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor black(0, 0, 0);
    // The band runs from row 57, the first below the top buttons (16 + 41), through row 103, the
    // last above the toggles at 104. That keeps the button outlines out of it, so the ink found is
    // the heading's.
    const QRect band(0, 16 + 41, 528, 104 - 16 - 41);
    const QRect ink = InkBounds(image, band, black);
    // The text starts at the label's left edge, which clips what a glyph reaches beyond it.
    const QRect text = TextInk(heading->font(), heading->text(), QPoint(16, 0), Qt::white, black);
    // If the first glyph reached back to x 15, the label would cut it at 16, and 16 is then the
    // expected left edge. The text was measured at y 0, so vertically just the heights can be
    // compared; a heading wrapped to two lines would be taller.
    QCOMPARE(ink.left(), qMax(text.left(), 16));
    QCOMPARE(ink.right(), text.right());
    QCOMPARE(ink.height(), text.height());
    QVERIFY2(heading->geometry().contains(ink), qPrintable(QString("ink at %1,%2 %3x%4")
                                                               .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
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
    // Strong focus takes in both Tab and click, so the name field stays in the tab order, while a
    // read-only line takes focus by click alone and Tab passes it by.
    QCOMPARE(edit->focusPolicy(), readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    QCOMPARE(QFontInfo(edit->font()).pixelSize(), 21);

    edit->setText("Åsa");
    const QImage image = edit->grab().toImage();
    QCOMPARE(image.pixelColor(1, 1), QColor(0, 0, 0));
    // Smoothed glyph edges are grey and are not counted. The test asks for a clear number of fully
    // white pixels, not an exact one that would depend on font rendering.
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            white += image.pixelColor(x, y) == QColor(255, 255, 255);
    }
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    QCOMPARE(QFontInfo(edit->font()).family(), QString("Tahoma"));
}

void TestDialogFrame::opensCentredOnTheScreenNotOverItsOwner()
{
    QFETCH(int, kind);

    QWidget owner;
    // The owner's centre is at (99, 74), far from the middle of a usual screen, so a dialog
    // centred over its owner would fail the comparison below.
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const auto dialog = makeDialog(kind, &owner);

    QRect seen;
    ModalDriver driver;
    // The step is registered before ShowModal, which does not return until the dialog is closed,
    // and so the step itself has to close it. The frame is read there, while the dialog is on the
    // screen.
    driver.expect<TPelvarDialog>([&](TPelvarDialog* shown) {
        seen = shown->frameGeometry();
        shown->close();
    });
    dialog->ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    const QRect screen = owner.screen()->geometry();
    // Centres fall on whole pixels, so one pixel of play is allowed. On a screen 1024 wide the
    // centre is x 511; a frame 485 wide placed at x 270 has its centre at 512 and still passes.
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
        // Events that Escape may have queued are handled before the look, so a delayed close would
        // be noticed too. The flag starts as false, so a step that did not run fails the test as
        // well.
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
    // A list and not a flag, so that a second call of the close handler would show as a second
    // entry. A failed comparison inside the handler leaves just the handler, but the test is still
    // marked as failed.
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
    // From the title bar the button's handler does not run, so the flag keeps its starting value
    // false. In the three other rows it must have found the dialog still visible after
    // SetModalResult.
    QCOMPARE(openAtEndOfHandler, !byTitleBar);
    QCOMPARE(returned, result);
    QCOMPARE(resultsSeenOnClose, QList<int>{result});
}

QTEST_MAIN(TestDialogFrame)
#include "tst_dialogframe.moc"
