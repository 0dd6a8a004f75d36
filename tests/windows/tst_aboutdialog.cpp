// tst_aboutdialog.cpp: the about box: its texts, its look, its link and how it closes.
#include "BuildInfo.h"
#include "FlatButton.h"
#include "Hyperlink.h"
#include "ModalDriver.h"
#include "UrlRecorder.h"
#include "aboutWin.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QUrl>

using UserInput::click;
using UserInput::key;

// Tests the about box both at rest and in use. Two tests only build a TaboutFrm and inspect its
// widgets or a picture of it. The other two run it with ShowModal, which returns only once the box
// has closed, so a ModalDriver is told beforehand what to do with it. Its handler copies what it
// sees into locals, and the comparisons come after the box has closed.
class TestAboutDialog : public QObject {
    Q_OBJECT
private slots:
    void showsNameNoticeAndAddress();
    void whiteTextOnBlackWithUnderlinedLink();
    void enterOrSpaceAtOnceCloses_data();
    void enterOrSpaceAtOnceCloses();
    void linkOpensTheAddressAndTheBoxStaysOpen();
};

void TestAboutDialog::showsNameNoticeAndAddress()
{
    TaboutFrm dialog;
    QCOMPARE(dialog.windowTitle(), QString("Om Pelvar"));
    QCOMPARE(dialog.Label1->text(), QString("Pelvar"));
    QCOMPARE(dialog.Label2->text(), QString::fromUtf8(PelvarNotice));
    QVERIFY(!dialog.Label2->text().isEmpty());
    QCOMPARE(dialog.Hyperlink1->Caption(), QString::fromUtf8(PelvarWebsite));
    QCOMPARE(dialog.Hyperlink1->URL, QString::fromUtf8(PelvarWebsite));
    QVERIFY(QUrl(dialog.Hyperlink1->URL).isValid());

    // With a height of 19 the three lines cover rows 16 to 34, 40 to 58 and 72 to 90, so they
    // never overlap.
    const QList<QPair<QWidget*, QPoint>> lines{
        {dialog.Label1, {16, 16}}, {dialog.Label2, {16, 40}}, {dialog.Hyperlink1, {16, 72}}};
    // The cast to QLabel below is used without a null check, so whatever joins this list must be a
    // QLabel.
    for (const auto& [line, topLeft] : lines) {
        QCOMPARE(line->pos(), topLeft);
        QCOMPARE(line->height(), 19);
        // Sized to the text: the whole of it fits, with nothing much to spare.
        const int textWidth = line->fontMetrics().horizontalAdvance(qobject_cast<QLabel*>(line)->text());
        QVERIFY2(line->width() >= textWidth && line->width() <= textWidth + 4,
                 qPrintable(QString("%1 wide for a text of %2").arg(line->width()).arg(textWidth)));
        // QFontInfo tells the size of the font actually matched, where the QFont itself would only
        // repeat what was asked for.
        QCOMPARE(QFontInfo(line->font()).pixelSize(), 16);
    }
    QVERIFY(dialog.Hyperlink1->font().underline());
    QCOMPARE(dialog.Hyperlink1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(dialog.btnOK->geometry(), QRect(336, 56, 100, 41));
    QCOMPARE(dialog.btnOK->Caption(), QString("OK"));
    QVERIFY(dialog.btnOK->TabStop());
    QVERIFY(!dialog.btnOK->Down());
}

void TestAboutDialog::whiteTextOnBlackWithUnderlinedLink()
{
    TaboutFrm dialog;
    // grab() paints the dialog without showing it. The areas below come from geometry(), so one
    // picture pixel has to stand for one widget unit.
    const QImage image = dialog.grab().toImage();
    const QColor white(255, 255, 255);
    // The point 5,5 lies above and left of the first line, which starts at 16,16, so it shows the
    // background alone.
    QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 0));

    for (QWidget* line : QList<QWidget*>{dialog.Label1, dialog.Label2, dialog.Hyperlink1}) {
        const QRect area = line->geometry();
        int whites = 0;
        int coloured = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                whites += c == white;
                // Antialiased white on black stays grey; the link's own blue must not show.
                coloured += c.red() != c.green() || c.green() != c.blue();
            }
        }
        // Only exact white counts, not the grey edges of letters; a line left unpainted would have
        // none.
        QVERIFY2(whites > 20, qPrintable(line->objectName()));
        QVERIFY2(coloured == 0, qPrintable(line->objectName()));
    }

    // The underline: one row in the link's lower half that is white nearly all the way across.
    const QRect link = dialog.Hyperlink1->geometry();
    int longestRun = 0;
    // The run starts afresh on each row and so cannot wrap, while longestRun is kept over all
    // rows.
    for (int y = link.center().y(); y <= link.bottom(); ++y) {
        int run = 0;
        for (int x = link.left(); x <= link.right(); ++x) {
            run = image.pixelColor(x, y) == white ? run + 1 : 0;
            longestRun = qMax(longestRun, run);
        }
    }
    // Integer arithmetic: a link 205 wide needs a run of 1845 / 10 = 184.
    QVERIFY2(longestRun >= link.width() * 9 / 10,
             qPrintable(QString("longest white run %1 of %2").arg(longestRun).arg(link.width())));
}

// Each row runs the test once; the column name must match the one QFETCH asks for.
void TestAboutDialog::enterOrSpaceAtOnceCloses_data()
{
    QTest::addColumn<int>("confirmKey");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestAboutDialog::enterOrSpaceAtOnceCloses()
{
    QFETCH(int, confirmKey);

    QString focusAtOpening;
    ModalDriver driver;
    driver.expect<TaboutFrm>(
        [&](TaboutFrm*) {
            // Read before the key is sent, as the key closes the box. No control is clicked first,
            // so the key works only through the focus the box opens with.
            focusAtOpening = QApplication::focusWidget()->objectName();
            key(confirmKey);
        },
        "Om Pelvar");
    TaboutFrm dialog;
    const TModalResult result = dialog.ShowModal();

    // Checked first, so that trouble met by the driver is reported in its own words, not as a
    // differing focus or result.
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(focusAtOpening, QString("btnOK"));
    QCOMPARE(result, mrOK);
}

void TestAboutDialog::linkOpensTheAddressAndTheBoxStaysOpen()
{
    const QUrl address(QString::fromUtf8(PelvarWebsite));
    // The scheme is taken from the address itself, so the recorder still fits if PelvarWebsite
    // changes to another one.
    UrlRecorder system({address.scheme()});

    int openedWhileOpen = 0;
    bool openAfterClick = false;
    QString focusAfterClick;
    ModalDriver driver;
    driver.expect<TaboutFrm>([&](TaboutFrm* dialog) {
        click(dialog->Hyperlink1);
        // Lets anything the click has posted run before the openings are counted.
        QCoreApplication::processEvents();
        openedWhileOpen = system.opened.size();
        openAfterClick = dialog->isVisible();
        focusAfterClick = QApplication::focusWidget()->objectName();
        key(Qt::Key_Return);
    });
    TaboutFrm dialog;
    const TModalResult result = dialog.ShowModal();

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(openedWhileOpen, 1);
    // Compared after closing, so this also shows that Enter on the button did not open the address
    // again.
    QCOMPARE(system.opened, QList<QUrl>{address});
    QVERIFY(openAfterClick);
    QCOMPARE(focusAfterClick, QString("btnOK")); // the link takes no focus
    QCOMPARE(result, mrOK);
}

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
