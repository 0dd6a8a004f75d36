// tst_themes.cpp: no desktop theme changes a pixel of the game's windows. Each window is
// grabbed under the application's own palette, font and style, then under hostile ones, as a
// dark GTK theme, qt6ct or KDE would set them; the pictures must be the same to the pixel, in
// every state a window is drawn in (active, inactive behind another window, disabled).
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "StandardScheme.h"
#include "TextInk.h"
#include "WidgetPixels.h"
#include "aboutWin.h"

#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>

using namespace MainWindowTesting;

namespace {

enum class Theme { DarkPalette, LightPaletteWithColouredText, LargeSerifFont, WindowsStyle, AllAtOnce };

const QString namePrompt = QStringLiteral("name prompt");
const QString questionBox = QStringLiteral("question box");
const QString optionsDialog = QStringLiteral("options dialog");
const QString aboutBox = QStringLiteral("about box");
const QString mainWindow = QStringLiteral("main window");

// Every role of every group in a colour of its own kind: `background` for surfaces, `text`
// for what is written, `selection` for the highlight; each group a shade darker than the last,
// so that a window drawn in any group shows which one leaked through.
QPalette hostilePalette(QColor background, QColor text, QColor selection)
{
    const QPalette::ColorRole textRoles[] = {QPalette::WindowText, QPalette::Text,         QPalette::ButtonText,
                                             QPalette::BrightText, QPalette::HighlightedText, QPalette::ToolTipText,
                                             QPalette::PlaceholderText, QPalette::Link,    QPalette::LinkVisited};
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    QPalette palette;
    for (int g = 0; g < 3; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = QPalette::ColorRole(r);
            const QColor colour = role == QPalette::Highlight ? selection
                                  : std::find(std::begin(textRoles), std::end(textRoles), role) != std::end(textRoles)
                                      ? text
                                      : background;
            palette.setColor(groups[g], role, colour.darker(100 + 20 * g));
        }
    }
    return palette;
}

// Puts the application's palette, font and style back as they were, also when a test fails.
class ApplicationThemeGuard {
public:
    ApplicationThemeGuard() = default;
    ~ApplicationThemeGuard()
    {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }
    ApplicationThemeGuard(const ApplicationThemeGuard&) = delete;
    ApplicationThemeGuard& operator=(const ApplicationThemeGuard&) = delete;

private:
    QPalette m_palette = QApplication::palette();
    QFont m_font = QApplication::font();
    QString m_style = QApplication::style()->name();
};

void apply(Theme theme)
{
    const bool all = theme == Theme::AllAtOnce;
    if (theme == Theme::WindowsStyle || all)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    if (theme == Theme::DarkPalette || all) // dark grey text on near black, an orange selection
        QApplication::setPalette(hostilePalette(QColor(0x2d, 0x2d, 0x2d), QColor(0x50, 0x50, 0x50), QColor(0xff, 0x7f, 0)));
    if (theme == Theme::LightPaletteWithColouredText)
        QApplication::setPalette(hostilePalette(QColor(0xff, 0xf8, 0xdc), QColor(0xc0, 0, 0), QColor(0, 0xa0, 0)));
    if (theme == Theme::LargeSerifFont || all)
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
}

std::unique_ptr<TPelvarDialog> createDialog(const QString& kind)
{
    if (kind == namePrompt) {
        auto dialog = std::make_unique<TpibFrm>(nullptr, QStringLiteral("Anna"));
        dialog->setWindowTitle(QStringLiteral("Nytt spel"));
        dialog->lbl->setText(QStringLiteral("Ange namnet på den blåa spelaren:"));
        return dialog;
    }
    if (kind == questionBox) {
        auto dialog = std::make_unique<TpqbFrm>(nullptr);
        dialog->setWindowTitle(QStringLiteral("Avsluta"));
        dialog->lbl->setText(QStringLiteral("Vill du avbryta aktuell omgång?"));
        return dialog;
    }
    if (kind == optionsDialog) {
        auto dialog = std::make_unique<ToptionsFrm>(nullptr);
        dialog->FormCreate(dialog.get());
        return dialog;
    }
    return std::make_unique<TaboutFrm>(nullptr);
}

// The window shown, with another window made active in front of it: Qt draws it in its
// inactive colours then, and only then (a window never shown is drawn as an active one).
// Null when the other window never became the active one.
QImage pictureBehindAnotherWindow(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other) || window.isActiveWindow())
        return {};
    return picture(window);
}

// The window as drawn never shown, shown and active with its focus where it opens (the name
// prompt with its name selected and the text cursor), disabled, and behind another window
// (taken before the disabling, which ends the name's selection).
QList<QImage> looks(QWidget& window)
{
    QList<QImage> pictures;
    window.hide();
    pictures << picture(window);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    pictures << picture(window);
    const QImage inactive = pictureBehindAnotherWindow(window);
    window.activateWindow();
    if (inactive.isNull() || !QTest::qWaitForWindowActive(&window))
        return {};
    window.setEnabled(false);
    pictures << picture(window);
    window.setEnabled(true);
    pictures << inactive;
    window.hide();
    return pictures;
}

// Where the two lists of pictures first differ, in words; empty when they are the same.
QString firstDifference(const QList<QImage>& designed, const QList<QImage>& themed);

// What differs in the pictures of the window `how`, as one line; empty when nothing does.
QString differences(const char* how, const QList<QImage>& designed, const QList<QImage>& themed)
{
    const QString difference = firstDifference(designed, themed);
    return difference.isEmpty() ? QString() : QString::fromLatin1(how) + QStringLiteral(": ") + difference + u'\n';
}

QString firstDifference(const QList<QImage>& designed, const QList<QImage>& themed)
{
    static const char* const states[] = {"never shown", "active", "disabled", "behind another window"};
    const auto state = [&designed](int i) { return designed.size() == 4 ? QString::fromLatin1(states[i]) : QStringLiteral("shown"); };
    if (designed.size() != themed.size())
        return QStringLiteral("%1 pictures against %2").arg(designed.size()).arg(themed.size());
    for (int i = 0; i < designed.size(); ++i) {
        const QImage& a = designed[i];
        const QImage& b = themed[i];
        if (a.size() != b.size())
            return QStringLiteral("%1: size %2x%3 against %4x%5")
                .arg(state(i)).arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
            }
        }
        if (differing)
            return QStringLiteral("%1: %2 pixels differ, the first at (%3, %4): %5 designed, %6 themed")
                .arg(state(i)).arg(differing).arg(first.x()).arg(first.y())
                .arg(describe(a.pixel(first)), describe(b.pixel(first)));
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Theme)

class TestThemes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void dialogsLookAsDesignedUnderAnyTheme_data();
    void dialogsLookAsDesignedUnderAnyTheme();
    void mainWindowLooksAsDesignedUnderAnyTheme_data();
    void mainWindowLooksAsDesignedUnderAnyTheme();
    void promptTextAndCursorStayWhiteOnBlack_data();
    void promptTextAndCursorStayWhiteOnBlack();
    void selectedNameBehindAnotherWindowKeepsTheStandardSelection();

private:
    void startGame(std::unique_ptr<TmainFrm>& window);
    QImage designedMainWindow;
    QPoint boardPlace;
};

namespace {

// A row for each window under each theme.
void addThemeRows(const QStringList& windows)
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Theme>("theme");
    const QList<QPair<const char*, Theme>> themes{
        {"a dark palette", Theme::DarkPalette},
        {"a light palette with coloured text", Theme::LightPaletteWithColouredText},
        {"a 14-point serif font", Theme::LargeSerifFont},
        {"the Windows style", Theme::WindowsStyle},
        {"all at once", Theme::AllAtOnce},
    };
    for (const QString& window : windows) {
        for (const auto& [name, theme] : themes)
            QTest::newRow(qPrintable(window + QStringLiteral(", ") + QString::fromLatin1(name))) << window << theme;
    }
}

} // namespace

void TestThemes::initTestCase()
{
    SilenceOffscreenOpacityWarnings();
    // A steady text cursor, so that every picture of a focused name field shows it.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    std::unique_ptr<TmainFrm> window;
    startGame(window);
    if (QTest::currentTestFailed())
        return;
    boardPlace = window->playdesk->pos();
    designedMainWindow = picture(*window);
}

void TestThemes::cleanupTestCase()
{
    QGuiApplication::styleHints()->setCursorFlashTime(-1);
}

// A game after blue's win along the bottom row, the board at the first game's place and the
// clock stopped at a fixed time: everything on screen but the theme is the same each time.
void TestThemes::startGame(std::unique_ptr<TmainFrm>& window)
{
    startShown(window);
    if (QTest::currentTestFailed())
        return;
    if (!boardPlace.isNull())
        window->playdesk->move(boardPlace);
    playBlueWin(*window);
    window->lblClock->setText(QStringLiteral("12.34"));
    QCoreApplication::processEvents();
}

void TestThemes::dialogsLookAsDesignedUnderAnyTheme_data()
{
    addThemeRows({namePrompt, questionBox, optionsDialog, aboutBox});
}

void TestThemes::dialogsLookAsDesignedUnderAnyTheme()
{
    QFETCH(QString, window);
    QFETCH(Theme, theme);

    const std::unique_ptr<TPelvarDialog> designedDialog = createDialog(window);
    const QList<QImage> designed = looks(*designedDialog);
    QCOMPARE(designed.size(), 4);

    // One dialog open and active as the theme changes, and one made under the theme.
    const std::unique_ptr<TPelvarDialog> open = createDialog(window);
    open->show();
    QVERIFY(QTest::qWaitForWindowActive(open.get()));
    const ApplicationThemeGuard restoreTheme;
    apply(theme);
    QCoreApplication::processEvents();
    QString problems = differences("open as it changed", {designed[1]}, {picture(*open)});
    open->hide();
    const std::unique_ptr<TPelvarDialog> made = createDialog(window);
    problems += differences("made under the theme", designed, looks(*made));
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestThemes::mainWindowLooksAsDesignedUnderAnyTheme_data()
{
    addThemeRows({mainWindow});
}

void TestThemes::mainWindowLooksAsDesignedUnderAnyTheme()
{
    QFETCH(Theme, theme);
    QVERIFY(!designedMainWindow.isNull());

    std::unique_ptr<TmainFrm> before;
    startGame(before);
    if (QTest::currentTestFailed())
        return;
    const ApplicationThemeGuard restoreTheme;
    apply(theme);
    QCoreApplication::processEvents();
    QString problems = differences("shown as it changed", {designedMainWindow}, {picture(*before)});
    before.reset();

    std::unique_ptr<TmainFrm> made; // its new game's dialogs under the theme too
    startGame(made);
    if (QTest::currentTestFailed())
        return;
    problems += differences("made under the theme", {designedMainWindow}, {picture(*made)});
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestThemes::promptTextAndCursorStayWhiteOnBlack_data()
{
    addThemeRows({namePrompt});
}

// The prompt, the name typed and the text cursor are white on the black field: the contrast
// the design gives them, whatever the desktop's colour for text fields.
void TestThemes::promptTextAndCursorStayWhiteOnBlack()
{
    QFETCH(Theme, theme);
    const ApplicationThemeGuard restoreTheme;
    apply(theme);

    TpibFrm dialog(nullptr, QString());
    dialog.lbl->setText(QStringLiteral("Ange namnet på den röda spelaren:"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(dialog.edit, QStringLiteral("anna"));
    const QImage image = picture(dialog);

    const auto whiteInk = [&image](const QRect& area) {
        int white = 0, other = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                white += pixel == qRgb(255, 255, 255);
                // Anti-aliased edges are greys between the two; anything else is another colour.
                other += !(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            }
        }
        return QPair<int, int>(white, other);
    };
    const auto [promptWhite, promptOther] = whiteInk(dialog.lbl->geometry());
    QVERIFY2(promptWhite > 50 && promptOther == 0, qPrintable(QStringLiteral("%1 white, %2 coloured").arg(promptWhite).arg(promptOther)));
    const auto [nameWhite, nameOther] = whiteInk(dialog.edit->geometry());
    QVERIFY2(nameWhite > 20 && nameOther == 0, qPrintable(QStringLiteral("%1 white, %2 coloured").arg(nameWhite).arg(nameOther)));

    // The cursor stands after the name: the rightmost ink, a white column the height of the
    // line, taller than any stroke of the name's lower-case letters.
    const QRect ink = InkBounds(image, dialog.edit->geometry(), Qt::black);
    QVERIFY(!ink.isEmpty());
    int whiteInColumn = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        whiteInColumn += image.pixel(ink.right(), y) == qRgb(255, 255, 255);
    QVERIFY2(whiteInColumn >= 18, qPrintable(QString::number(whiteInColumn)));
}

// Behind another window the prompt is drawn in its inactive colours, which are the standard
// scheme's too: under a dark desktop palette the offered name, selected as the prompt opens,
// stays white on the standard blue.
void TestThemes::selectedNameBehindAnotherWindowKeepsTheStandardSelection()
{
    const ApplicationThemeGuard restoreTheme;
    apply(Theme::DarkPalette);

    TpibFrm prompt(nullptr, QStringLiteral("Anna"));
    prompt.lbl->setText(QStringLiteral("Ange namnet på den blåa spelaren:"));
    const QImage image = pictureBehindAnotherWindow(prompt);
    QVERIFY(!image.isNull());
    QCOMPARE(prompt.edit->selectedText(), QStringLiteral("Anna"));

    int selection = 0, white = 0;
    const QRect field = prompt.edit->geometry();
    for (int y = field.top(); y <= field.bottom(); ++y) {
        for (int x = field.left(); x <= field.right(); ++x) {
            selection += image.pixel(x, y) == StandardScheme::Selection;
            white += image.pixel(x, y) == StandardScheme::SelectedText;
        }
    }
    // The selection is the line's height and the name's width; the name's strokes cover less.
    QVERIFY2(selection > 400 && white > 50,
             qPrintable(QStringLiteral("%1 pixels of the selection's blue, %2 white").arg(selection).arg(white)));
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
