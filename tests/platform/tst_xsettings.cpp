// tst_xsettings.cpp: the X desktop's settings property read from its bytes, in either byte
// order, with every type of value, and refused when damaged or hostile; and the double-click
// time and cursor blink taken from it into Qt's style hints.
#include "DesktopTimings.h"
#include "XSettingsData.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

namespace {

using Settings = QHash<QByteArray, QVariant>;

// Bytes written out by hand: hex digits (spaces between them are skipped) and text.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}
QByteArray text(const char* characters)
{
    // The constructor stops at the terminating zero and leaves it out, so a name or string gets no
    // padding here. Padding is spelled out with zeros(), which lets a row leave it off.
    return QByteArray(characters);
}
// Fills a name or a string up to the next multiple of four: 19 bytes take one zero, 7 take one, 12
// take none.
QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// The header, least significant byte first: serial 7 and `count` settings.
QByteArray lsbHeader(const char* countDigits)
{
    // Twelve bytes: the byte order and three of padding, then serial and count at four bytes
    // apiece. The count is passed as hex digits in file order, so "03000000" means three, and a
    // row can claim a count that its settings do not match.
    return hex("00 000000 07000000") + hex(countDigits);
}

// Net/DoubleClickTime = 800, least significant byte first (name: 19 bytes and 1 of padding).
QByteArray lsbDoubleClick()
{
    // The name's length 0x0013 is 19. After the padding come the setting's own serial and the
    // value, 0x0320 = 800. That makes 4 + 20 + 4 + 4 = 32 bytes, so a setting put after it starts
    // on a multiple of four.
    return hex("00 00 1300") + text("Net/DoubleClickTime") + zeros(1) + hex("00000000") + hex("20030000");
}

// Gtk/FontName = "Sans 10", least significant byte first.
QByteArray lsbFontName()
{
    // The 12-byte name needs no padding. Its serial is 5 and the text's length 7, two different
    // numbers, so a reader that mixed up the two fields would show. The length leaves out the zero
    // that pads the text to eight bytes.
    return hex("01 00 0c00") + text("Gtk/FontName") + hex("05000000") + hex("07000000") + text("Sans 10") + zeros(1);
}

// A whole property with three settings, one of each type.
QByteArray lsbThreeSettings()
{
    // Comes to 12 + 32 + 32 + 24 = 100 bytes. The settings follow one another without separators,
    // so a wrong length or padding in one would put the reader out of step for the next.
    return lsbHeader("03000000") + lsbDoubleClick() + lsbFontName()
        + hex("02 00 0700") + text("Net/Red") + zeros(1) + hex("00000000") + hex("ffff 0000 8080 ffff");
}

} // namespace

// The parser is tested first, on properties built by the helpers above, then the way from parsed
// settings to the style hints. The second half fills in XSettingsData directly and so does not
// depend on the parser.
class TestXSettings : public QObject {
    Q_OBJECT
private slots:
    void readsWellFormedProperties_data();
    void readsWellFormedProperties();
    void refusesDamagedProperties_data();
    void refusesDamagedProperties();
    void refusesEveryTruncation();
    void typedLookups();

    void timingsReachQtsStyleHints_data();
    void timingsReachQtsStyleHints();
    void droppedSettingsGoBackToQtsOwn();
};

// A row holds the raw property, the serial expected from its header and the settings expected from
// its body. The settings are a hash, so their order in the bytes does not matter to the
// comparison.
void TestXSettings::readsWellFormedProperties_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<Settings>("settings");
    // The suffix in 7u matters: QtTest checks the type of a value against its column at run time,
    // and a plain 7 would be an int where quint32 is declared.
    QTest::newRow("no settings") << lsbHeader("00000000") << 7u << Settings{};
    QTest::newRow("an integer, least significant byte first")
        << lsbHeader("01000000") + lsbDoubleClick() << 7u << Settings{{"Net/DoubleClickTime", 800}};
    // The serial's bytes 00 00 01 02 give 0x102 in this order; read the other way round they would
    // give 0x02010000. The setting's serial, 9, differs from the header's, so returning the wrong
    // one would show.
    QTest::newRow("an integer, most significant byte first")
        << hex("01 000000 00000102 00000001") + hex("00 00 0013") + text("Net/DoubleClickTime") + zeros(1)
               + hex("00000009 00000320")
        << 0x102u << Settings{{"Net/DoubleClickTime", 800}};
    // The bytes fb ff ff ff make 0xfffffffb, which as a signed 32-bit number is -5. An unsigned
    // reading would give 4294967291.
    QTest::newRow("a negative integer")
        << lsbHeader("01000000") + hex("00 00 0f00") + text("Net/CursorBlink") + zeros(1) + hex("00000000 fbffffff")
        << 7u << Settings{{"Net/CursorBlink", -5}};
    QTest::newRow("a string and its padding")
        << lsbHeader("01000000") + lsbFontName() << 7u << Settings{{"Gtk/FontName", QByteArray("Sans 10")}};
    // Name and value both end on a multiple of four, so the property stops right after the zero
    // length. The reader must accept a value that starts exactly at the end of the bytes.
    QTest::newRow("an empty string, no padding")
        << lsbHeader("01000000") + hex("01 00 0400") + text("Net/") + hex("00000000 00000000") << 7u
        << Settings{{"Net/", QByteArray()}};
    // Eight characters fill two groups of four, so no padding follows; a reader that added four
    // bytes here would run past the end.
    QTest::newRow("a string, most significant byte first")
        << hex("01 000000 00000001 00000001") + hex("01 00 000c") + text("Gtk/FontName") + hex("00000000 00000008")
               + text("Cantarel")
        << 1u << Settings{{"Gtk/FontName", QByteArray("Cantarel")}};
    // A colour's channels come red, blue, green, alpha.
    QTest::newRow("a colour, channels in their order")
        << lsbHeader("01000000") + hex("02 00 0700") + text("Net/Red") + zeros(1) + hex("00000000")
               + hex("ffff 0000 8080 ffff")
        << 7u << Settings{{"Net/Red", QColor::fromRgba64(0xffff, 0x8080, 0x0000, 0xffff)}};
    // Shows that the reader goes on from one setting to the next after each of the three types,
    // whose values differ in size: four bytes, a length with its text, and eight bytes.
    QTest::newRow("one of each type") << lsbThreeSettings() << 7u
                                      << Settings{{"Net/DoubleClickTime", 800},
                                                  {"Gtk/FontName", QByteArray("Sans 10")},
                                                  {"Net/Red", QColor::fromRgba64(0xffff, 0x8080, 0x0000, 0xffff)}};
    // Read back from xsettingsd with xprop, given a font, blinking off and a 2,500 ms double-click.
    QTest::newRow("as a settings manager publishes them")
        << hex("00000000 01000000 03000000"
               "0100 0c00 47746b2f466f6e744e616d65 01000000 07000000 53616e73203130 00"
               "0000 0f00 4e65742f437572736f72426c696e6b 00 01000000 00000000"
               "0000 1300 4e65742f446f75626c65436c69636b54696d65 00 01000000 c4090000")
        << 1u
        << Settings{{"Gtk/FontName", QByteArray("Sans 10")}, {"Net/CursorBlink", 0}, {"Net/DoubleClickTime", 2500}};
    // The count is two but one entry comes out: 0x0258 = 600 replaces the 800 read before it.
    QTest::newRow("a name given twice: the later value")
        << lsbHeader("02000000") + lsbDoubleClick() + hex("00 00 1300") + text("Net/DoubleClickTime") + zeros(1)
               + hex("00000000 58020000")
        << 7u << Settings{{"Net/DoubleClickTime", 600}};
    // The count of one ends the reading, not the end of the bytes, so the four left over do not
    // make the property damaged.
    QTest::newRow("bytes after the last setting are ignored")
        << lsbHeader("01000000") + lsbDoubleClick() + hex("deadbeef") << 7u << Settings{{"Net/DoubleClickTime", 800}};
}

void TestXSettings::readsWellFormedProperties()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, serial);
    // The alias is needed here: the comma in QHash<QByteArray, QVariant> would split the macro's
    // argument in two.
    QFETCH(Settings, settings);
    const std::optional<XSettingsData> data = ParseXSettings(bytes);
    // Must come before the comparisons, which look inside the optional; on failure QVERIFY leaves
    // the function.
    QVERIFY(data);
    QCOMPARE(data->serial, serial);
    QCOMPARE(data->settings, settings);
}

// The rows give no expected reason, since a refusal is just an empty result. They are therefore
// built from well-formed pieces with one thing wrong, so that little else could cause the refusal.
void TestXSettings::refusesDamagedProperties_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("a header one byte short") << lsbHeader("00000000").left(11);
    QTest::newRow("an unknown byte order") << hex("02 000000 07000000 00000000");
    QTest::newRow("a byte order given as text") << hex("6c 000000 07000000 00000000");
    // The first setting is whole, yet the property is refused: what was read before the damage is
    // not handed back as a partial result.
    QTest::newRow("more settings counted than given") << lsbHeader("02000000") + lsbDoubleClick();
    // Taken as a signed number this count is -1, and a loop up to it would make no turn and accept
    // the property as one without settings.
    QTest::newRow("the largest count and no settings") << lsbHeader("ffffffff");
    QTest::newRow("the largest count and one setting") << lsbHeader("ffffffff") + lsbDoubleClick();
    // Name, serial and a four-byte value are whole, as they would be for an integer, which leaves
    // the type 3 as the reason.
    QTest::newRow("an unknown type") << lsbHeader("01000000") + hex("03 00 0400") + text("Net/") + hex("00000000 00000000");
    QTest::newRow("a name running past the end") << lsbHeader("01000000") + hex("00 00 ffff") + text("Net/DoubleClickTime");
    QTest::newRow("a name without its padding")
        << lsbHeader("01000000") + hex("00 00 1300") + text("Net/DoubleClickTime");
    QTest::newRow("an integer cut short")
        << lsbHeader("01000000") + hex("00 00 1300") + text("Net/DoubleClickTime") + zeros(1) + hex("00000000 2003");
    // Rounding 0xffffffff up to a multiple of four in 32 bits wraps round to 0, and a length check
    // made after that would let it through.
    QTest::newRow("the largest string length")
        << lsbHeader("01000000") + hex("01 00 0c00") + text("Gtk/FontName") + hex("00000000 ffffffff") + text("Sans");
    // Eight bytes are left, seven of text and one of padding, and the length says 9.
    QTest::newRow("a string length past the end by one")
        << lsbHeader("01000000") + hex("01 00 0c00") + text("Gtk/FontName") + hex("00000000 09000000") + text("Sans 10")
               + zeros(1);
    QTest::newRow("a string without its padding")
        << lsbHeader("01000000") + hex("01 00 0c00") + text("Gtk/FontName") + hex("00000000 07000000") + text("Sans 10");
    // Six of the eight bytes are there: the alpha channel is missing.
    QTest::newRow("a colour cut short")
        << lsbHeader("01000000") + hex("02 00 0700") + text("Net/Red") + zeros(1) + hex("00000000 ffff 0000 8080");
    QTest::newRow("a setting's serial missing") << lsbHeader("01000000") + hex("00 00 0400") + text("Net/");
}

void TestXSettings::refusesDamagedProperties()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!ParseXSettings(bytes));
}

// Cut anywhere, a property is refused; a read past its end would abort the test.
void TestXSettings::refusesEveryTruncation()
{
    const QByteArray whole = lsbThreeSettings();
    // The uncut property has to be accepted first, or the refusals below would prove nothing about
    // the cuts.
    QVERIFY(ParseXSettings(whole));
    // Runs from 0 to 99 bytes. Cuts at 12, 44 and 76 fall between settings, where what remains is
    // well formed and the header's count of three alone gives the cut away.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        // Copies the bytes into a buffer of its own, so that a read past the cut does not find the
        // rest of the whole property there.
        const QByteArray cut(whole.constData(), length);
        QVERIFY2(!ParseXSettings(cut), qPrintable(QStringLiteral("cut to %1 bytes").arg(length)));
    }
}

// A lookup gives an empty optional both for a name that is absent and for a value of another type.
// The fallbacks -1 and "none" turn a failed lookup into a readable mismatch.
void TestXSettings::typedLookups()
{
    const std::optional<XSettingsData> data = ParseXSettings(lsbThreeSettings());
    QVERIFY(data);
    QCOMPARE(data->Integer("Net/DoubleClickTime").value_or(-1), 800);
    QCOMPARE(data->String("Gtk/FontName").value_or("none"), QByteArray("Sans 10"));
    QVERIFY(!data->Integer("Gtk/FontName")); // a string is no integer
    QVERIFY(!data->String("Net/DoubleClickTime"));
    QVERIFY(!data->Integer("Net/Red"));
    QVERIFY(!data->Integer("Net/CursorBlinkTime"));
}

void TestXSettings::timingsReachQtsStyleHints_data()
{
    QTest::addColumn<Settings>("settings");
    // Zero cannot mark Qt's own time, because it is a real setting in both columns.
    QTest::addColumn<int>("doubleClickMs"); // -1: Qt's own
    QTest::addColumn<int>("flashMs"); // -1: Qt's own
    QTest::newRow("nothing set") << Settings{} << -1 << -1;
    QTest::newRow("a long double-click time") << Settings{{"Net/DoubleClickTime", 800}} << 800 << -1;
    QTest::newRow("no double-clicks at all") << Settings{{"Net/DoubleClickTime", 0}} << 0 << -1;
    // Refused and left to Qt, while the zero in the row above is passed on as given.
    QTest::newRow("a negative double-click time") << Settings{{"Net/DoubleClickTime", -5}} << -1 << -1;
    QTest::newRow("a double-click time given as text")
        << Settings{{"Net/DoubleClickTime", QByteArray("800")}} << -1 << -1;
    QTest::newRow("GNOME's blink cycle") << Settings{{"Net/CursorBlinkTime", 1200}} << -1 << 1200;
    QTest::newRow("blinking off") << Settings{{"Net/CursorBlink", 0}} << -1 << 0;
    QTest::newRow("blinking off, a cycle given too")
        << Settings{{"Net/CursorBlink", 0}, {"Net/CursorBlinkTime", 1200}} << -1 << 0;
    QTest::newRow("blinking on, KDE's cycle") << Settings{{"Net/CursorBlink", 1}, {"Net/CursorBlinkTime", 800}} << -1
                                              << 800;
    // Raised to the shortest cycle the hints accept, not dropped.
    QTest::newRow("a cycle too short to follow") << Settings{{"Net/CursorBlinkTime", 1}} << -1
                                                 << TimingHints::ShortestBlinkMs;
    // Counts as no cycle given, so Qt's own stays. Turning the blinking off takes Net/CursorBlink
    // = 0.
    QTest::newRow("a cycle of nothing") << Settings{{"Net/CursorBlinkTime", 0}} << -1 << -1;
    QTest::newRow("everything") << Settings{{"Net/DoubleClickTime", 2500}, {"Net/CursorBlinkTime", 1200},
                                            {"Net/CursorBlink", 1}, {"Gtk/FontName", QByteArray("Sans 10")}}
                                << 2500 << 1200;
}

void TestXSettings::timingsReachQtsStyleHints()
{
    QFETCH(Settings, settings);
    QFETCH(int, doubleClickMs);
    QFETCH(int, flashMs);
    QStyleHints* hints = QGuiApplication::styleHints();
    // Read before anything is applied: the hints belong to the whole application, and a row that
    // left its times behind would change the starting point of the next.
    const int qtDoubleClick = hints->mouseDoubleClickInterval();
    const int qtFlash = hints->cursorFlashTime();
    {
        TimingHints timings;
        XSettingsData data;
        data.settings = settings;
        timings.Apply(TimingsFromXSettings(data));
        QCOMPARE(hints->mouseDoubleClickInterval(), doubleClickMs < 0 ? qtDoubleClick : doubleClickMs);
        QCOMPARE(hints->cursorFlashTime(), flashMs < 0 ? qtFlash : flashMs);
        // Empty timings give both times back to Qt, which the checks after the block confirm.
        timings.Apply({});
    }
    QCOMPARE(hints->mouseDoubleClickInterval(), qtDoubleClick);
    QCOMPARE(hints->cursorFlashTime(), qtFlash);
}

// A manager that quits, or a setting it drops, hands the times back to Qt's own, and the
// widgets hear of each change.
void TestXSettings::droppedSettingsGoBackToQtsOwn()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int qtDoubleClick = hints->mouseDoubleClickInterval();
    const int qtFlash = hints->cursorFlashTime();
    // Were Qt's own times already 2500 or 0, the checks below could not tell a change from none.
    QVERIFY(qtDoubleClick != 2500 && qtFlash != 0);
    TimingHints timings;
    // Blinking off wins over the cycle of 1200 given with it, so the flash time becomes 0.
    timings.Apply({2500, false, 1200});
    QCOMPARE(hints->mouseDoubleClickInterval(), 2500);
    QCOMPARE(hints->cursorFlashTime(), 0);
    // The same object is used again, so it must still know Qt's times from before its first Apply
    // and not take 2500 and 0 for them.
    timings.Apply({std::nullopt, true, std::nullopt});
    QCOMPARE(hints->mouseDoubleClickInterval(), qtDoubleClick);
    QCOMPARE(hints->cursorFlashTime(), qtFlash);
}

QTEST_MAIN(TestXSettings)
#include "tst_xsettings.moc"
