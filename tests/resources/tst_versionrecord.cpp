// tst_versionrecord.cpp: the Windows resource script compiled with windres: icon and pointer
// groups, the version record with its strings in order, and the manifest.
#include "BuildInfo.h"
#include "FileBytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString Dir = QStringLiteral(PELVAR_RESOURCE_DIR);
constexpr unsigned Swedish = 0x041D;

// Rounds up to a multiple of 4: 85 becomes 88, and 88 stays 88.
qsizetype align4(qsizetype at)
{
    return (at + 3) & ~qsizetype(3);
}

// Reads text up to its 16-bit zero and leaves the position just after it. If the data ends before
// a zero is found, the position can end up past the end of the data.
QString utf16z(const QByteArray& bytes, qsizetype& at)
{
    QString text;
    while (at + 1 < bytes.size() && U16(bytes, at) != 0) {
        text.append(QChar(char16_t(U16(bytes, at))));
        at += 2;
    }
    at += 2;
    return text;
}

// One resource of a compiled .res file; numbered types and names are written "#N".
struct Resource {
    QString type, name;
    unsigned language;
    QByteArray data;
};

// A first unit of 0xFFFF means that a number follows, so FFFF 0010 reads as "#16" and takes 4
// bytes. Anything else is text with a closing zero. Either way the position moves to the next
// field.
QString resourceId(const QByteArray& bytes, qsizetype& at)
{
    if (U16(bytes, at) == 0xFFFF) {
        const unsigned number = U16(bytes, at + 2);
        at += 4;
        return QStringLiteral("#%1").arg(number);
    }
    return utf16z(bytes, at);
}

// Walks the entries of the compiled file one after another. Each starts with its data size and
// header size, followed by type, name and the remaining header fields, and then the data.
QList<Resource> readRes(const QByteArray& bytes)
{
    QList<Resource> resources;
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const quint32 dataSize = U32(bytes, at);
        const quint32 headerSize = U32(bytes, at + 4);
        // Besides refusing a malformed header, this keeps the loop moving: with both sizes 0, the
        // position would never change.
        if (headerSize < 16)
            break;
        qsizetype field = at + 8;
        Resource resource;
        resource.type = resourceId(bytes, field);
        resource.name = resourceId(bytes, field);
        field = align4(field);
        // After the aligned names come four bytes of data version and two of flags, so the
        // language is at +6.
        resource.language = U16(bytes, field + 6);
        // The data is located from the header size, not from the fields parsed so far, because
        // further header fields follow the language.
        resource.data = bytes.mid(at + headerSize, dataSize);
        if (dataSize > 0) // the file opens with an empty entry
            resources.append(resource);
        // Padding after the data is not part of its size. An entry at 32 with a 32 byte header and
        // 21 bytes of data ends at 85, and the next starts at 88.
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

// Returns the first match whatever its language, or null. The pointer leads into the list, so it
// holds only while the list lives unchanged; callers check it before use.
const Resource* find(const QList<Resource>& resources, const QString& type, const QString& name)
{
    for (const Resource& resource : resources)
        if (resource.type == type && resource.name == name)
            return &resource;
    return nullptr;
}

// A node of the version record: key, value (text or bytes) and children.
struct VersionNode {
    QString key;
    bool text = false;
    QByteArray value;
    QList<VersionNode> children;

    QString textValue() const
    {
        QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(value.constData()), value.size() / 2);
        // The stored value may include its closing zero or padding, which would make the
        // comparison with plain text fail. A value of zeros alone becomes empty.
        while (s.endsWith(QChar(0)))
            s.chop(1);
        return s;
    }
};

// Reads one node and, by calling itself, the nodes inside it. Positions count from the start of
// the whole record, so the 4 byte alignment is right at each depth.
VersionNode readVersionNode(const QByteArray& bytes, qsizetype at)
{
    VersionNode node;
    // The length covers the node with its value and children, so it marks where the search for
    // children ends.
    const qsizetype end = at + U16(bytes, at);
    const unsigned valueLength = U16(bytes, at + 2);
    node.text = U16(bytes, at + 4) == 1;
    qsizetype field = at + 6;
    node.key = utf16z(bytes, field);
    field = align4(field);
    // A text length of 8 therefore means 16 bytes, while a binary length of 52 means 52 bytes.
    const qsizetype valueBytes = node.text ? 2 * valueLength : valueLength; // text counts characters
    node.value = bytes.mid(field, valueBytes);
    field = align4(field + valueBytes);
    // A child needs at least its three 16-bit header fields, so fewer than 6 remaining bytes are
    // taken as padding.
    while (field + 6 <= end) {
        const unsigned length = U16(bytes, field);
        // A zero length would leave the position where it is and repeat this loop without end.
        if (length == 0)
            break;
        node.children.append(readVersionNode(bytes, field));
        field = align4(field + length);
    }
    return node;
}

QStringList keysOf(const VersionNode& node)
{
    QStringList keys;
    for (const VersionNode& child : node.children)
        keys.append(child.key);
    return keys;
}

// Finds the picture through its directory entry, with the length at +8 and the offset at +12.
QByteArray icoPicture(const QByteArray& ico, int index)
{
    return ico.mid(U32(ico, 6 + 16 * index + 12), U32(ico, 6 + 16 * index + 8));
}

} // namespace

// initTestCase compiles the script once, splits the result into resources and parses the version
// record into a tree. The other tests read that shared list and tree without changing them, so
// their order does not matter. Pictures and the manifest are compared with the committed files,
// and the last test parses the manifest file itself.
class TestVersionRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void versionRecordFixedPart();
    void versionRecordStringsInOrder();
    void versionRecordTranslation();
    void iconGroupHoldsTheFivePictures();
    void pointerGroups_data();
    void pointerGroups();
    void manifestIsCarriedLanguageNeutral();
    void manifestHoldsOnlyTheTwoIdentities();

private:
    QTemporaryDir work;
    QList<Resource> resources;
    VersionNode version;
};

void TestVersionRecord::initTestCase()
{
    QVERIFY(work.isValid());
    const QString res = work.filePath("pelvar.res");
    QProcess windres;
    windres.setProcessChannelMode(QProcess::MergedChannels);
    // The -xc option makes the preprocessor read the script as C whatever its file extension.
    // RC_INVOKED is the macro by which Windows headers leave out declarations that a resource
    // compiler cannot parse.
    windres.start(QStringLiteral(PELVAR_WINDRES),
                  {QStringLiteral("--preprocessor=" PELVAR_CPP), "--preprocessor-arg=-xc",
                   "--preprocessor-arg=-DRC_INVOKED", "-i", QStringLiteral(PELVAR_RESOURCE_SCRIPT), "-O", "res",
                   "-o", res});
    QVERIFY2(windres.waitForFinished(30000), "windres did not finish");
    QVERIFY2(windres.exitStatus() == QProcess::NormalExit && windres.exitCode() == 0,
             windres.readAll().constData());
    resources = readRes(ReadBytes(res));
    QVERIFY(!resources.isEmpty());

    // Resource type 16 is the version record, and the record itself must have number 1.
    const Resource* record = find(resources, "#16", "#1");
    QVERIFY(record);
    QCOMPARE(record->language, Swedish);
    version = readVersionNode(record->data, 0);
    QCOMPARE(version.key, QStringLiteral("VS_VERSION_INFO"));
}

void TestVersionRecord::versionRecordFixedPart()
{
    const QByteArray& fixed = version.value;
    // The fixed part is 13 fields of 4 bytes. Checking the size first keeps the offsets below in
    // range.
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(U32(fixed, 0), 0xFEEF04BDu);
    // The high half holds the major number and the low half the minor one, so 0x00010000 reads as
    // 1.0.
    QCOMPARE(U32(fixed, 8), 0x00010000u); // file version 1.0
    QCOMPARE(U32(fixed, 12), 0x00000000u); // .0.0
    QCOMPARE(U32(fixed, 16), 0x00010000u); // product version 1.0
    QCOMPARE(U32(fixed, 20), 0x00000000u); // .0.0
    QCOMPARE(U32(fixed, 24), 0x3Fu); // the mask covers all six flags
    QCOMPARE(U32(fixed, 28), 0u); // none set
    QCOMPARE(U32(fixed, 32), 0x4u); // 32-bit Windows
    QCOMPARE(U32(fixed, 36), 0x1u); // application
    QCOMPARE(U32(fixed, 40), 0u);
    QCOMPARE(U32(fixed, 44), 0u); // no file date
    QCOMPARE(U32(fixed, 48), 0u);
}

void TestVersionRecord::versionRecordStringsInOrder()
{
    // Checks order as well as presence, and makes it certain that children[0] exists.
    QCOMPARE(keysOf(version), (QStringList {"StringFileInfo", "VarFileInfo"}));
    const VersionNode& strings = version.children[0];
    // The key joins the language 041D and the code page 04E4, which is 1252 in hexadecimal.
    QCOMPARE(keysOf(strings), QStringList {"041D04E4"});
    const VersionNode& table = strings.children[0];
    const QList<std::pair<QString, QString>> expected = {
        {"CompanyName", QString::fromUtf8(PelvarMaker)},
        {"FileDescription", "Pelvar"},
        {"FileVersion", "1.0.0.0"},
        {"InternalName", "Pelvar"},
        {"LegalCopyright", QString::fromUtf8(PelvarNotice)},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "pelvar.exe"},
        {"ProductName", "Pelvar"},
        {"ProductVersion", "1.0.0.0"},
        {"Comments", ""},
        {"Webbplats", QString::fromUtf8(PelvarWebsite)},
    };
    // An added or missing string fails here, before the loop indexes both lists.
    QCOMPARE(table.children.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(table.children[i].key, expected[i].first);
        QVERIFY(table.children[i].text);
        QCOMPARE(table.children[i].textValue(), expected[i].second);
    }
}

void TestVersionRecord::versionRecordTranslation()
{
    // If the second child is missing, value(1) gives an empty node, so the comparison of keys
    // fails instead of an index going out of range.
    const VersionNode& variables = version.children.value(1);
    QCOMPARE(keysOf(variables), QStringList {"Translation"});
    // Two 16-bit numbers, low byte first: 1D 04 is 0x041D and E4 04 is 0x04E4.
    QCOMPARE(variables.children[0].value, QByteArray("\x1D\x04\xE4\x04", 4)); // 041D, code page 1252
}

void TestVersionRecord::iconGroupHoldsTheFivePictures()
{
    const Resource* group = find(resources, "#14", "MAINICON");
    QVERIFY(group);
    QCOMPARE(group->language, Swedish);
    const QByteArray& dir = group->data;
    QCOMPARE(U16(dir, 2), 1u);
    QCOMPARE(U16(dir, 4), 5u);
    const QByteArray ico = ReadBytes(Dir + "/pelvar.ico");
    const unsigned widths[] = {0, 48, 32, 24, 16}; // 0 stands for 256
    for (int i = 0; i < 5; ++i) {
        // An entry takes 14 bytes here, not 16 as in the icon file, because a 2 byte resource
        // number replaces the 4 byte offset. Entry 2 starts at 34 and has its number at 46.
        const qsizetype entry = 6 + 14 * i;
        QCOMPARE(Byte(dir, entry), widths[i]);
        QCOMPARE(U16(dir, entry + 6), 32u);
        // Type 14 is the group and type 3 a single icon picture; the number in the entry leads
        // from one to the other.
        const Resource* picture = find(resources, "#3", QStringLiteral("#%1").arg(U16(dir, entry + 12)));
        QVERIFY(picture);
        QCOMPARE(picture->data, icoPicture(ico, i));
    }
}

void TestVersionRecord::pointerGroups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("PELVARDEF") << "PELVARDEF" << "pelvardef.cur";
    QTest::newRow("PELVARFOCUS") << "PELVARFOCUS" << "pelvarfocus.cur";
}

void TestVersionRecord::pointerGroups()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    // Type 12 is the pointer group, and type 1 below is the pointer picture that it refers to.
    const Resource* group = find(resources, "#12", name);
    QVERIFY(group);
    QCOMPARE(group->language, Swedish);
    QCOMPARE(U16(group->data, 2), 2u);
    QCOMPARE(U16(group->data, 4), 1u);
    // In a pointer group, width and height are 16-bit numbers, not single bytes as in an icon
    // group.
    QCOMPARE(U16(group->data, 6), 32u);
    QCOMPARE(U16(group->data, 8), 64u); // a pointer group counts both masks in the height
    QCOMPARE(U16(group->data, 12), 1u);
    const Resource* picture = find(resources, "#1", QStringLiteral("#%1").arg(U16(group->data, 18)));
    QVERIFY(picture);
    QCOMPARE(U16(picture->data, 0), 15u); // hotspot
    QCOMPARE(U16(picture->data, 2), 15u);
    // The resource puts the 4 byte hotspot before the picture, whereas the file keeps it in its 22
    // byte directory. With both skipped, the remaining bytes must be the same.
    QCOMPARE(picture->data.mid(4), ReadBytes(Dir + "/" + file).mid(22));
}

void TestVersionRecord::manifestIsCarriedLanguageNeutral()
{
    // Type 24 is the manifest, and number 1 is the one Windows uses for a program.
    const Resource* manifest = find(resources, "#24", "#1");
    QVERIFY(manifest);
    QCOMPARE(manifest->language, 0u);
    QCOMPARE(manifest->data, ReadBytes(Dir + "/pelvar.manifest"));
}

void TestVersionRecord::manifestHoldsOnlyTheTwoIdentities()
{
    QXmlStreamReader xml(ReadBytes(Dir + "/pelvar.manifest"));
    QStringList paths;
    QList<QXmlStreamAttributes> identities;
    // The names of the elements open at this point, outermost first. Joining them gives the path
    // of the element just started.
    QStringList open;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartDocument)
            QCOMPARE(xml.documentEncoding().toString(), QStringLiteral("UTF-8"));
        if (token == QXmlStreamReader::StartElement) {
            open.append(xml.name().toString());
            paths.append(open.join('/'));
            // Applies to each element, so one that leaves the expected namespace fails at once.
            QCOMPARE(xml.namespaceUri().toString(), QStringLiteral("urn:schemas-microsoft-com:asm.v1"));
            if (xml.name() == QLatin1String("assemblyIdentity"))
                identities.append(xml.attributes());
        } else if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
        }
    }
    // The loop also ends at a parse error, so a damaged document must be told apart from a
    // finished one here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The complete list in document order is compared, so an added element anywhere in the
    // manifest fails.
    QCOMPARE(paths, (QStringList {"assembly", "assembly/assemblyIdentity", "assembly/dependency",
                                  "assembly/dependency/dependentAssembly",
                                  "assembly/dependency/dependentAssembly/assemblyIdentity"}));
    QCOMPARE(identities.size(), 2);

    const QXmlStreamAttributes& own = identities[0];
    // Counting the attributes catches an extra one that the single lookups below would not notice.
    QCOMPARE(own.size(), 4);
    QCOMPARE(own.value("type").toString(), QStringLiteral("win32"));
    QVERIFY(!own.value("name").isEmpty());
    QCOMPARE(own.value("version").toString(), QStringLiteral("1.0.0.0"));
    QCOMPARE(own.value("processorArchitecture").toString(), QStringLiteral("*"));

    const QXmlStreamAttributes& controls = identities[1];
    QCOMPARE(controls.size(), 6);
    QCOMPARE(controls.value("type").toString(), QStringLiteral("win32"));
    QCOMPARE(controls.value("name").toString(), QStringLiteral("Microsoft.Windows.Common-Controls"));
    QCOMPARE(controls.value("version").toString(), QStringLiteral("6.0.0.0"));
    QCOMPARE(controls.value("publicKeyToken").toString(), QStringLiteral("6595b64144ccf1df"));
    QCOMPARE(controls.value("language").toString(), QStringLiteral("*"));
    QCOMPARE(controls.value("processorArchitecture").toString(), QStringLiteral("*"));
}

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_versionrecord.moc"
