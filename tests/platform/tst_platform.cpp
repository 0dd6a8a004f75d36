// tst_platform.cpp: the clock texts, random numbers and colour values of our platform layer.
#include "ApplicationPalette.h"
#include "Color.h"
#include "LocaleTime.h"
#include "Random.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <array>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void clockText_data();
    void clockText();
    void separatorFollowsTheHourInEveryLocale();
    void longDateFollowsTheLocale();
    void randomStaysInRangeAndCoversIt();
    void replayableRandomRepeatsItself();
    void randomOfNothingIsZero();
    void systemColoursResolveThroughThePalette();
};

void TestPlatform::clockText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("Swedish afternoon") << "sv_SE" << QTime(14, 5) << "14:05";
    QTest::newRow("Swedish midnight") << "sv_SE" << QTime(0, 0) << "00:00";
    QTest::newRow("Finnish uses a dot") << "fi_FI" << QTime(9, 7) << "09.07";
    QTest::newRow("American stays 24-hour") << "en_US" << QTime(23, 59) << "23:59";
    // Formats that open with the AM/PM marker: the separator is still the one after the hour.
    QTest::newRow("Korean, AP h:mm") << "ko_KR" << QTime(14, 5) << "14:05";
    QTest::newRow("Tamil, AP h:mm") << "ta_IN" << QTime(7, 30) << "07:30";
    QTest::newRow("Assamese, AP h.mm") << "as_IN" << QTime(18, 45) << "18.45";
    QTest::newRow("Hong Kong Chinese, APh:mm") << "zh_HK" << QTime(0, 1) << "00:01";
}

void TestPlatform::clockText()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(ClockText(time, QLocale(locale)), text);
}

// The separator of every locale Qt knows: the character right after the hour field (h or H,
// one or two), outside quoted literals, before the minute field; never a letter or digit.
void TestPlatform::separatorFollowsTheHourInEveryLocale()
{
    static const QRegularExpression quotedLiteral("'[^']*'");
    static const QRegularExpression hourField("[hH]{1,2}");
    int checked = 0;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString format = locale.timeFormat(QLocale::ShortFormat);
        QString fields = format; // the literals blanked out, each character kept in place
        for (const QRegularExpressionMatch& literal : quotedLiteral.globalMatch(format))
            fields.replace(literal.capturedStart(), literal.capturedLength(), QString(literal.capturedLength(), '#'));
        const QRegularExpressionMatch hour = hourField.match(fields);
        const QString where = locale.name() + " \"" + format + "\"";
        QVERIFY2(hour.hasMatch(), qPrintable(where));
        const qsizetype after = hour.capturedEnd();
        const qsizetype minute = fields.indexOf('m', after);
        QVERIFY2(minute > after, qPrintable(where));
        const QChar expected = format.at(after) == '\'' ? format.at(after + 1) : format.at(after);
        QVERIFY2(!expected.isLetterOrNumber(), qPrintable(where));
        QCOMPARE(TimeSeparator(locale), QString(expected));
        ++checked;
    }
    QVERIFY2(checked > 300, qPrintable(QString::number(checked))); // the whole table, not a stub
}

void TestPlatform::longDateFollowsTheLocale()
{
    const QDate date(2026, 12, 17);
    const QString swedish = LongDateText(date, QLocale("sv_SE"));
    QVERIFY2(swedish.contains("december") && swedish.contains("2026") && swedish.contains("17"), qPrintable(swedish));
    QVERIFY(swedish != LongDateText(date, QLocale("de_DE")));
}

void TestPlatform::randomStaysInRangeAndCoversIt()
{
    Randomize();
    std::array<int, 7> seen{};
    for (int i = 0; i < 7000; ++i) {
        const int k = Random(7);
        QVERIFY(k >= 0 && k < 7);
        ++seen[k];
    }
    for (int count : seen)
        QVERIFY2(count > 800 && count < 1200, qPrintable(QString::number(count)));
}

// A test's seed replaces the clock: the same seed gives the same numbers after every
// Randomize(), a new game's numbers differ from the last game's, and another seed differs.
void TestPlatform::replayableRandomRepeatsItself()
{
    const auto draw = [] {
        QList<int> numbers;
        for (int i = 0; i < 50; ++i)
            numbers << Random(1000);
        return numbers;
    };
    const auto games = [&draw](std::uint64_t seed) {
        MakeRandomReplayable(seed);
        QList<QList<int>> seen{draw()};
        for (int game = 0; game < 3; ++game) {
            Randomize();
            seen << draw();
        }
        return seen;
    };
    const QList<QList<int>> first = games(0x1234'5678'9abc'def0u);
    QCOMPARE(games(0x1234'5678'9abc'def0u), first);
    QVERIFY(first[1] != first[2]);
    QVERIFY(games(0x1234'5678'9abc'def1u) != first);
    QVERIFY(games(0x0234'5678'9abc'def0u) != first); // the high half counts too
}

void TestPlatform::randomOfNothingIsZero()
{
    QCOMPARE(Random(0), 0);
    QCOMPARE(Random(-5), 0);
    QCOMPARE(Random(1), 0);
}

void TestPlatform::systemColoursResolveThroughThePalette()
{
    const ApplicationPaletteGuard restorePalette;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    QApplication::setPalette(palette);
    QCOMPARE(ColorToRGB(clWindow), RGB(1, 2, 3));
    QCOMPARE(ToQColor(clWindow), QColor(1, 2, 3));
    QCOMPARE(ColorToRGB(clNavy), clNavy);
    QCOMPARE(ToQColor(clMaroon), QColor(128, 0, 0));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
