// tst_hyperlink.cpp: the link label's look, and what a click hands to the system to open.
#include "Hyperlink.h"
#include "ControlTesting.h"
#include "UrlRecorder.h"

#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The longest run of exactly `colour` in any row: the underline.
int longestRun(const QImage& image, QRgb colour)
{
    // Counts matching neighbours along each row and restarts at every other colour. A row of blue,
    // blue, white, blue, blue, blue counts 1, 2, 0, 1, 2, 3 and yields 3. An image without the
    // colour yields 0.
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Starting afresh on each row keeps a run at the right edge from joining one at the left
        // edge of the next.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row. The handlers and the
// recorder write to one shared log, so a single comparison can check what happened and in which
// order.
class TestHyperlink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeALink();
    void showsMarkupAsPlainText();
    void clickRunsOnClickThenOpens_data();
    void clickRunsOnClickThenOpens();
    void doubleClickOpensOnce();
    void onlyACompletedLeftClickOpens();
    void captionAndUrlAreIndependent();
    void handlerMayDeleteTheLabel();

private:
    // The recorder holds a pointer to m_log, which is declared later and therefore destroyed
    // first. The reset in cleanup() keeps the recorder from outliving that list.
    std::unique_ptr<UrlRecorder> m_system; // the system's opener, for each test
    QStringList m_log;
};

void TestHyperlink::init()
{
    m_log.clear();
    // The schemes cover the addresses used in these tests, including http, which a bare host name
    // turns into.
    m_system = std::make_unique<UrlRecorder>(QStringList{"pelvartest", "http", "https"});
    m_system->log = &m_log;
}

void TestHyperlink::cleanup()
{
    m_system.reset();
}

void TestHyperlink::looksLikeALink()
{
    QWidget window;
    // The parent gets a different pointer, so the hand found on the label cannot have been
    // inherited.
    window.setCursor(Qt::CrossCursor);
    window.setPalette(QPalette(Qt::white));
    window.setAutoFillBackground(true);
    window.resize(300, 100);
    auto* link = new THyperlink(&window);
    link->move(10, 10);
    link->SetCaption(QStringLiteral("pelvar.example.org"));
    link->adjustSize();
    QVERIFY(link->URL.isEmpty());

    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());
    QVERIFY(!link->font().bold() && !link->font().italic() && !link->font().strikeOut());

    // A blue underline as long as the text.
    const QImage image = picture(window);
    const int textWidth = QFontMetrics(link->font()).horizontalAdvance(link->Caption());
    const int underline = longestRun(image, qRgb(0, 0, 255));
    // The underline is found by its exact colour and may differ from the text's advance width by
    // up to two pixels.
    QVERIFY2(qAbs(underline - textWidth) <= 2,
             qPrintable(QStringLiteral("underline %1, text %2").arg(underline).arg(textWidth)));
}

void TestHyperlink::showsMarkupAsPlainText()
{
    THyperlink link;
    QPalette background = link.palette();
    background.setColor(QPalette::Window, Qt::white);
    link.setPalette(background);
    link.setAutoFillBackground(true);
    // Read as rich text this would shrink to "fet & x". An underline as wide as the raw string
    // shows that tags and entities were drawn literally.
    const QString markup = QStringLiteral("<b>fet</b> &amp; <a href=\"x\">x</a>");
    link.SetCaption(markup);
    link.adjustSize();
    const QImage image = picture(link);
    const int textWidth = QFontMetrics(link.font()).horizontalAdvance(markup);
    const int underline = longestRun(image, qRgb(0, 0, 255));
    QVERIFY2(qAbs(underline - textWidth) <= 2,
             qPrintable(QStringLiteral("underline %1, markup as text %2").arg(underline).arg(textWidth)));
    QCOMPARE(link.Caption(), markup);
}

// The expected log tells whether anything opens. An empty scheme marks the rows where nothing
// does, and their host and path go unused.
void TestHyperlink::clickRunsOnClickThenOpens_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");

    const QStringList clickThenOpen = {"click", "open"};
    QTest::newRow("an address") << "pelvartest://open/page" << clickThenOpen << "pelvartest"
                                << "open" << "/page";
    QTest::newRow("a web address") << "https://pelvar.example.org/" << clickThenOpen << "https"
                                    << "pelvar.example.org" << "/";
    // The text has no scheme, so http is put in front and the whole text becomes the host, leaving
    // the path empty.
    QTest::newRow("a bare host opens as a web address") << "pelvar.example.org" << clickThenOpen
                                                        << "http" << "pelvar.example.org" << "";
    QTest::newRow("shell characters stay inside the one address")
        << "pelvartest://open/a;b&c|d $(e) `f`" << clickThenOpen << "pelvartest" << "open"
        << "/a;b&c|d $(e) `f`";
    QTest::newRow("an empty address opens nothing") << "" << QStringList{"click"} << "" << "" << "";
    QTest::newRow("an option-like text opens nothing") << "-e sh" << QStringList{"click"} << "" << "" << "";
}

void TestHyperlink::clickRunsOnClickThenOpens()
{
    QFETCH(QString, url);
    QFETCH(QStringList, log);
    QFETCH(QString, scheme);
    QFETCH(QString, host);
    QFETCH(QString, path);

    QWidget window;
    window.resize(300, 100);
    auto* link = new THyperlink(&window);
    link->setGeometry(10, 10, 200, 20);
    link->SetCaption(QStringLiteral("Webbplats"));
    link->URL = url;
    link->OnClick = [&](QObject* sender) {
        m_log << (sender == link ? "click" : "click from elsewhere");
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    UserInput::click(link, {20, 10});
    QCOMPARE(m_log, log);
    // Nothing was opened in these rows, so first() below would be called on an empty list.
    if (scheme.isEmpty())
        return;
    QCOMPARE(m_system->opened.size(), 1);
    const QUrl opened = m_system->opened.first();
    QCOMPARE(opened.scheme(), scheme);
    QCOMPARE(opened.host(), host);
    // QUrl may hold characters such as the space in percent-encoded form; decoding fully gives
    // back the text in the table.
    QCOMPARE(opened.path(QUrl::FullyDecoded), path);
}

void TestHyperlink::doubleClickOpensOnce()
{
    QWidget window;
    window.resize(300, 100);
    auto* link = new THyperlink(&window);
    link->setGeometry(10, 10, 200, 20);
    link->URL = QStringLiteral("pelvartest://open/page");
    link->OnClick = [&](QObject*) { m_log << "click"; };
    link->OnDblClick = [&](QObject*) { m_log << "double"; };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    UserInput::doubleClick(link, {20, 10});
    // The address opens with the first click, before the double click is reported, and the second
    // release adds neither a click nor an opening.
    QCOMPARE(m_log, QStringList({"click", "open", "double"}));
    QCOMPARE(m_system->opened.size(), 1);
}

void TestHyperlink::onlyACompletedLeftClickOpens()
{
    QWidget window;
    window.resize(300, 100);
    auto* link = new THyperlink(&window);
    link->setGeometry(10, 10, 200, 20);
    link->URL = QStringLiteral("pelvartest://open/page");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    UserInput::click(link, {20, 10}, Qt::RightButton);
    UserInput::press(link, {20, 10});
    // The label is 200 by 20, so (250, 80) lies outside it in both directions.
    UserInput::release(link, {250, 80}); // let go outside the label
    QVERIFY(m_system->opened.isEmpty());
    UserInput::click(link, {20, 10});
    UserInput::click(link, {20, 10}); // each click opens again
    QCOMPARE(m_system->opened.size(), 2);
}

void TestHyperlink::captionAndUrlAreIndependent()
{
    QWidget window;
    window.resize(300, 100);
    auto* link = new THyperlink(&window);
    link->setGeometry(10, 10, 200, 20);
    link->SetCaption(QStringLiteral("A"));
    link->URL = QStringLiteral("pelvartest://one");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Changing the caption must leave the address alone, so the click that follows still opens the
    // first one.
    link->SetCaption(QStringLiteral("B"));
    UserInput::click(link, {20, 10});
    link->URL = QStringLiteral("pelvartest://two");
    // Setting the address in turn leaves the caption as it was.
    QCOMPARE(link->Caption(), QStringLiteral("B"));
    QCOMPARE(link->text(), QStringLiteral("B"));
    UserInput::click(link, {20, 10});
    QCOMPARE(m_system->opened, QList<QUrl>({QUrl("pelvartest://one"), QUrl("pelvartest://two")}));
}

void TestHyperlink::handlerMayDeleteTheLabel()
{
    QWidget window;
    window.resize(300, 100);
    // A QPointer becomes null when its object is destroyed, so the test can ask about the label
    // after the handler has deleted it. Deletion also removes the label from its parent, so the
    // window does not delete it again.
    QPointer<THyperlink> link = new THyperlink(&window);
    link->setGeometry(10, 10, 200, 20);
    link->URL = QStringLiteral("pelvartest://open/page");
    // The label is destroyed while it is still handling the click. After calling OnClick the
    // control must therefore check that it still exists before reading URL or any other member.
    link->OnClick = [&](QObject*) { delete link.data(); };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    UserInput::click(link, {20, 10});
    QVERIFY(link.isNull());
    // With the label gone its address is not opened, even though it was set before the click.
    QVERIFY(m_system->opened.isEmpty());
}

QTEST_MAIN(TestHyperlink)
#include "tst_hyperlink.moc"
