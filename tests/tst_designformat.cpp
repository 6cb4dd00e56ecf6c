// The design file format without a window: the key table, how values are written and cut back
// out of a file, and what the lines of older releases become.
#include "designfile/designformat.h"
#include "designfile/designreader.h"
#include "values/engvalues.h"

#include <QSet>
#include <QTest>

#include <climits>

using namespace designfile;

namespace {

// Parses the text and hands each parsed line, in order, to the same reader with the same
// WindowState. The state is never updated between lines, so older keys that read the window all
// see the state given here. The reader itself keeps what earlier lines told it, such as the
// release from a Version line. A text without the header parses to no lines and yields no
// assignments.
QVector<Assignment> translateAll(DesignReader &reader, const QString &text, WindowState now = {})
{
    QVector<Assignment> out;
    for (const FileLine &line : parseDesign(text).lines)
        out += reader.translate(line, now);
    return out;
}

// Renders assignments as key=value joined by '|', with a firstItem assignment shown as <first> in
// place of its value. For example {Page,"2"},{SOAVs_pos,"40"} gives "Page=2|SOAVs_pos=40". An
// empty vector gives an empty string, which is what the rows that expect "" compare against.
QString describe(const QVector<Assignment> &as)
{
    QStringList parts;
    for (const Assignment &a : as)
        parts << a.key + QLatin1Char('=') + (a.firstItem ? QStringLiteral("<first>") : a.value);
    return parts.join(QLatin1Char('|'));
}

// Stand-ins for the catalog: the names show which list was asked and with what index.
CatalogIndexNames fakeNames()
{
    // Index i of the first, second and third list comes back as amp, host or pwm followed by i. So
    // an older AmpSelecterSOA: 8 reads as amp8, and hostSelector: 11 reads as host11.
    return {[](int i) { return QStringLiteral("amp%1").arg(i); },
            [](int i) { return QStringLiteral("host%1").arg(i); },
            [](int i) { return QStringLiteral("pwm%1").arg(i); }};
}

// parseDesign takes a text as a design only when this exact line, in capitals, is its first
// non-blank line; the same words in small letters are refused.
const QString kHead = QStringLiteral("KEST AMPWRIGHT SAVED PREFERENCES\n");
// A release-6 Version line, which makes the reader take part selectors written as numbers as list
// indices.
const QString kOld = kHead + QStringLiteral("Version: 6.2\n");
// The same release string that writeDesign and lackedKeys are given below, so a text with this
// header counts as one of this release.
const QString kNew = kHead + QStringLiteral("Version: 9.0.2\n");

} // namespace

class TestDesignFormat : public QObject
{
    Q_OBJECT

private slots:
    void keyTableOrder_data();
    void keyTableOrder();
    void keyTableShape();
    void valueTexts();
    void writtenFile();
    void parsing_data();
    void parsing();
    void lastLineWithoutLineFeed();
    void integersAndFlags_data();
    void integersAndFlags();
    void fixedParts_data();
    void fixedParts();
    void missingKeysOfCutFile();
    void lackedKeys_data();
    void lackedKeys();

    // From here on the slots drive DesignReader: how the Version line decides the reading of part
    // selectors, how older keys and loads are converted, which values are refused, and what
    // readAll keeps when a key repeats.
    void versionRule_data();
    void versionRule();
    void olderPartSelectors();
    void olderKeys_data();
    void olderKeys();
    void olderSignalTab_data();
    void olderSignalTab();
    void olderLoad_data();
    void olderLoad();
    void olderLoadAtZeroFrequency();
    void olderKeysReadTheWindow();
    void garbageValues_data();
    void garbageValues();
    void unknownKeys_data();
    void unknownKeys();
    void quotedValues_data();
    void quotedValues();
    void eachKeyOnce_data();
    void eachKeyOnce();
};

void TestDesignFormat::keyTableOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("line");
    // The first key of each group of the file, its last key and a few in between.
    const std::pair<const char *, int> rows[] = {{"Page", 3},
                                                 {"CompOption", 4},
                                                 {"sweepIHCP", 9},
                                                 {"ResS", 10},
                                                 {"FreqP", 21},
                                                 {"SConRint", 22},
                                                 {"SConCv", 40},
                                                 {"LPScurrent", 41},
                                                 {"LPSRelax", 50},
                                                 {"AmpSelecterSOA", 51},
                                                 {"SOAtabWidget", 58},
                                                 {"NumParallel", 99},
                                                 {"AmpSelectorStab", 100},
                                                 {"HidePhaseLegend", 123},
                                                 {"hostCng", 142},
                                                 {"SPScurrent", 143},
                                                 {"ampSelectorFilter", 149},
                                                 {"percentAttenuation", 168},
                                                 {"P1", 169},
                                                 {"L5", 180},
                                                 {"Lparasitics", 183},
                                                 {"Fmax", 203},
                                                 {"HSchoosePart", 204},
                                                 {"HSfanY", 222},
                                                 {"V1button", 223},
                                                 {"SConTab", 237},
                                                 {"IHCPRin", 238},
                                                 {"IHCPNonButton", 258},
                                                 {"P3ampSelector", 259},
                                                 {"ThreePhaseR", 273},
                                                 {"P3graphables", 287},
                                                 {"ExampleSelection", 288}};
    // The key doubles as the row's name, so a failure names the key.
    for (const auto &r : rows)
        QTest::newRow(r.first) << QString::fromLatin1(r.first) << r.second;
}

void TestDesignFormat::keyTableOrder()
{
    QFETCH(QString, key);
    QFETCH(int, line);
    // The +3 skips the header and Version lines that come before the first key.
    QCOMPARE(currentKeyIndex(key) + 3, line);
}

void TestDesignFormat::keyTableShape()
{
    const QVector<KeyRule> &keys = currentKeys();
    // The three source counts, 168 + 115 + 3, add up to the 286 entries, so every entry has one of
    // these three sources.
    QCOMPARE(keys.size(), 286);
    QSet<QString> names;
    int widgets = 0, members = 0, fields = 0;
    for (const KeyRule &k : keys) {
        names.insert(k.key);
        widgets += k.source == Source::Widget;
        members += k.source == Source::Member;
        fields += k.source == Source::Fields;
        // A colon in a key would be taken by the parser as the end of the key. The parser does
        // keep a blank in a key, but writeDesign puts the blank after the colon, so a key must
        // hold neither.
        QVERIFY2(!k.key.contains(QLatin1Char(':')) && !k.key.contains(QLatin1Char(' ')),
                 qPrintable(k.key));
    }
    // 286 distinct names among 286 entries: no key appears twice in the table.
    QCOMPARE(names.size(), 286);
    QCOMPARE(widgets, 168);
    QCOMPARE(members, 115);
    QCOMPARE(fields, 3);
    QCOMPARE(currentKeyIndex("page"), -1);
    QCOMPARE(currentKeyIndex("Version"), -1);
    // A Fields-source key such as Pparasitics stands for four field names, in this order.
    QCOMPARE(quadrupleFields("Pparasitics"), QStringList({"PESRC", "PESRB", "PESLC", "PESLB"}));
}

void TestDesignFormat::valueTexts()
{
    QCOMPARE(flagValue(true), QStringLiteral("1"));
    QCOMPARE(flagValue(false), QStringLiteral("0"));
    QCOMPARE(integerValue(-1), QStringLiteral("-1"));
    QCOMPARE(integerValue(12345), QStringLiteral("12345"));
    QCOMPARE(partsValue({"0", "open", "short"}), QStringLiteral("0 open short"));
    // partsValue joins with one blank each and keeps empty parts, so an empty first part leaves a
    // leading blank; fixedPartsOf reads that blank back as an empty place.
    QCOMPARE(partsValue({"", "0", "0"}), QStringLiteral(" 0 0"));
    // listValue puts a blank after every item, trailing one included; an empty list gives a null
    // string rather than a lone blank.
    QCOMPARE(listValue({"0", "1", "2", "3", "4"}), QStringLiteral("0 1 2 3 4 "));
    QCOMPARE(listValue({}), QString());
    // Only blanks are removed; the tab survives.
    QCOMPARE(removeBlanks(" 4.7 k\t "), QStringLiteral("4.7k\t"));
}

void TestDesignFormat::writtenFile()
{
    // Keys are written in the order given, each as key, colon, blank, value and line feed. An
    // empty value still gets its ": " and its line, and the blanks of a value are kept, so " 5 0 "
    // leaves two blanks after the colon.
    const QByteArray bytes = writeDesign(
        {{"Page", "0"}, {"LPScurrent", ""}, {"SOAVs_pos", " 5 0 "}, {"ThreePhaseTimeVector", ""}},
        "9.0.2");
    QCOMPARE(bytes, QByteArray("KEST AMPWRIGHT SAVED PREFERENCES\n"
                               "Version: 9.0.2\n"
                               "Page: 0\n"
                               "LPScurrent: \n"
                               "SOAVs_pos:  5 0 \n"
                               "ThreePhaseTimeVector: \n"));
}

void TestDesignFormat::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDesign");
    // Each expected line is key=value, with the value exactly as parseDesign keeps it, blanks
    // included.
    QTest::addColumn<QStringList>("lines"); // key=value of each line after the header

    QTest::newRow("header only") << kHead << true << QStringList();
    QTest::newRow("empty file") << QString() << false << QStringList();
    QTest::newRow("other first line") << QStringLiteral("Hello\n") << false << QStringList();
    QTest::newRow("other first line with CR LF")
        << QStringLiteral("Hello\r\nPage: 1\r\n") << false << QStringList();
    QTest::newRow("header in small letters")
        << QStringLiteral("kest ampwright saved preferences\nPage: 1\n") << false << QStringList();
    QTest::newRow("CR LF line ends read as line feeds")
        << QStringLiteral("KEST AMPWRIGHT SAVED PREFERENCES\r\nPage: 1\r\n") << true
        << QStringList({"Page=1"});
    QTest::newRow("a line feed header, CR LF lines")
        << kHead + QStringLiteral("AmpSelecterSOA: LX49\r\nSOAVs_pos: 5 0 \r\n") << true
        << QStringList({"AmpSelecterSOA=LX49", "SOAVs_pos=5 0 "});
    QTest::newRow("blank lines anywhere vanish")
        << QStringLiteral("\n\nKEST AMPWRIGHT SAVED PREFERENCES\n\nPage: 4\n\n\nLPSRelax: 2\n")
        << true << QStringList({"Page=4", "LPSRelax=2"});
    // When the colon is not followed by a blank, every tab and blank after it is dropped. When it
    // is, only that one blank, the one writeDesign writes, is dropped: "custTempLine:  85 " keeps
    // " 85 ".
    QTest::newRow("no blank after the colon") << kHead + QStringLiteral("Page:3\nSConVinMax:3.2\n")
                                              << true << QStringList({"Page=3", "SConVinMax=3.2"});
    QTest::newRow("a tab after the colon")
        << kHead + QStringLiteral("SConFreq:\t100\n") << true << QStringList({"SConFreq=100"});
    QTest::newRow("tabs and blanks after a bare colon")
        << kHead + QStringLiteral("SConFreq:\t \t100\n") << true << QStringList({"SConFreq=100"});
    QTest::newRow("after the writer's blank the value is as written")
        << kHead + QStringLiteral("custTempLine:  85 \n") << true
        << QStringList({"custTempLine= 85 "});
    QTest::newRow("blanks inside and at the end stay")
        << kHead + QStringLiteral("SOAVs_pos: 5 0\nSOAVs_neg: -50  \n") << true
        << QStringList({"SOAVs_pos=5 0", "SOAVs_neg=-50  "});
    QTest::newRow("empty value") << kHead + QStringLiteral("LPScurrent: \n") << true
                                 << QStringList({"LPScurrent="});
    // A line without a colon becomes a key with an empty value, blanks and all. Such a key matches
    // no table entry because table keys hold no blank.
    QTest::newRow("no colon: the line is the key")
        << kHead + QStringLiteral("Page 3\n") << true << QStringList({"Page 3="});
    QTest::newRow("a blank before the colon")
        << kHead + QStringLiteral("a b: c\n") << true << QStringList({"a b=c"});
    // Only the first colon splits the line, so a value may itself hold colons.
    QTest::newRow("second colon belongs to the value")
        << kHead + QStringLiteral("SOAfreq: 1:2\n") << true << QStringList({"SOAfreq=1:2"});
}

void TestDesignFormat::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, isDesign);
    QFETCH(QStringList, lines);
    const ParsedDesign d = parseDesign(text);
    QCOMPARE(d.isDesign, isDesign);
    QStringList got;
    for (const FileLine &l : d.lines)
        got << l.key + QLatin1Char('=') + l.value;
    QCOMPARE(got, lines);
    // Every row's text ends with a line feed (or holds no line at all), so the last line always
    // counts as ended here.
    QVERIFY(d.lastLineEnded);
}

void TestDesignFormat::lastLineWithoutLineFeed()
{
    // Blank lines still count toward line numbers: header 1, Page 2, blank 3, SOAVs_pos 4. The
    // value "5" is read even though no line feed follows it.
    const ParsedDesign d = parseDesign(kHead + QStringLiteral("Page: 4\n\nSOAVs_pos: 5"));
    QVERIFY(d.isDesign);
    QCOMPARE(d.lines.size(), 2);
    QCOMPARE(d.lines[1].key, QStringLiteral("SOAVs_pos"));
    QCOMPARE(d.lines[1].value, QStringLiteral("5"));
    QCOMPARE(d.lines[1].number, 4);
    QCOMPARE(d.lastLineNumber, 4);
    QVERIFY(!d.lastLineEnded);
    // CR LF followed by a lone LF still ends the last line.
    QVERIFY(parseDesign(kHead + QStringLiteral("Page: 4\r\n\n")).lastLineEnded);

    // A header with nothing after it, not even a line feed, is still a design with no lines.
    const ParsedDesign header = parseDesign(QStringLiteral("KEST AMPWRIGHT SAVED PREFERENCES"));
    QVERIFY(header.isDesign);
    QVERIFY(header.lines.isEmpty());
}

// integerOf takes only an optional minus sign and digits. Digits beyond the range of int clamp to
// INT_MAX or INT_MIN and still count as read. Anything else gives 0 and not read. flagOf is true
// exactly for the values that read as a non-zero integer.
void TestDesignFormat::integersAndFlags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("flag");
    QTest::newRow("zero") << "0" << 0 << true << false;
    QTest::newRow("one") << "1" << 1 << true << true;
    QTest::newRow("any non-zero is true") << "2" << 2 << true << true;
    QTest::newRow("negative") << "-1" << -1 << true << true;
    QTest::newRow("word") << "yes" << 0 << false << false;
    QTest::newRow("decimal point") << "1.0" << 0 << false << false;
    QTest::newRow("empty") << "" << 0 << false << false;
    // A number all the same, too large for whatever holds it.
    QTest::newRow("too large for an int") << "99999999999" << INT_MAX << true << true;
    QTest::newRow("too small for an int") << "-99999999999" << INT_MIN << true << true;
    QTest::newRow("beyond any integer") << "99999999999999999999" << INT_MAX << true << true;
    QTest::newRow("one past the largest int") << "2147483648" << INT_MAX << true << true;
    QTest::newRow("digits and a letter") << "99999999999x" << 0 << false << false;
}

void TestDesignFormat::integersAndFlags()
{
    QFETCH(QString, value);
    QFETCH(int, integer);
    QFETCH(bool, ok);
    QFETCH(bool, flag);
    // read starts as the opposite of the expected result, so the check fails if integerOf leaves
    // it untouched.
    bool read = !ok;
    QCOMPARE(integerOf(value, &read), integer);
    QCOMPARE(read, ok);
    QCOMPARE(flagOf(value), flag);
}

// A value whose single blanks mark exactly count places keeps its empty places: " 0 0" has three.
// "1  2  3" has five places at single blanks, so its double blanks count as one. count does not
// cut the result: five parts come back where four were asked.
void TestDesignFormat::fixedParts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("as written") << "1m 0.2 10p" << 3 << QStringList({"1m", "0.2", "10p"});
    QTest::newRow("empty first part keeps its place") << " 0 0" << 3 << QStringList({"", "0", "0"});
    QTest::newRow("empty middle part") << "1u  5" << 3 << QStringList({"1u", "", "5"});
    QTest::newRow("hand-made double blanks") << "1  2  3" << 3 << QStringList({"1", "2", "3"});
    QTest::newRow("too few") << "1 2" << 3 << QStringList({"1", "2"});
    QTest::newRow("too many") << "1 2 3 4 5" << 4 << QStringList({"1", "2", "3", "4", "5"});
    QTest::newRow("empty") << "" << 3 << QStringList();
}

void TestDesignFormat::fixedParts()
{
    QFETCH(QString, value);
    QFETCH(int, count);
    QFETCH(QStringList, parts);
    QCOMPARE(fixedPartsOf(value, count), parts);
}

void TestDesignFormat::missingKeysOfCutFile()
{
    QVector<Entry> all;
    for (const KeyRule &k : currentKeys())
        all.append({k.key, "0"});
    // Every key in the table with the value 0, written as release 9.0.2, so nothing is missing and
    // the Version line reads back.
    QString text = QString::fromLocal8Bit(writeDesign(all, "9.0.2"));
    QVERIFY(missingKeys(parseDesign(text)).isEmpty());
    QCOMPARE(versionOf(parseDesign(text)), QStringLiteral("9.0.2"));

    // Cut inside the key of the second-last line.
    text.chop(QStringLiteral("ExampleSelection: 0\n").size() + 8);
    const ParsedDesign cut = parseDesign(text);
    // The last line, "ExampleSelection: 0\n", is 20 characters. The 8 more come off "P3graphables:
    // 0\n", which has 16, leaving the line "P3grapha" with no colon. Neither of the last two keys
    // is then found.
    QCOMPARE(missingKeys(cut), QStringList({"P3graphables", "ExampleSelection"}));
}

void TestDesignFormat::lackedKeys_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("cutInALine");
    // Releases 9.0.x and later, and unreadable numbers, are taken as writing every key, so a
    // missing key always counts. Older releases or no Version line count them only when the last
    // line lacks its line feed.
    QTest::addColumn<bool>("lacks"); // the missing keys count
    // A fix writes the keys of its release, a later release at least ours; an older one wrote
    // fewer, and only a last line without its line feed shows that it was cut.
    QTest::newRow("this release, cut at a line end") << "9.0.2" << false << true;
    QTest::newRow("an earlier fix, cut in a line") << "9.0.1" << true << true;
    QTest::newRow("an earlier fix, cut at a line end") << "9.0.1" << false << true;
    QTest::newRow("a later minor release") << "9.1" << false << true;
    QTest::newRow("a later major release") << "10.0" << false << true;
    QTest::newRow("a garbled release") << "99999999999999999999" << false << true;
    QTest::newRow("release 9 without minor") << "9" << false << true;
    QTest::newRow("an older release, cut in a line") << "8.9.9" << true << true;
    QTest::newRow("an older release, cut at a line end") << "8.9.9" << false << false;
    QTest::newRow("release 6, cut at a line end") << "6.0.3" << false << false;
    QTest::newRow("no Version line, cut at a line end") << "" << false << false;
    QTest::newRow("no Version line, cut in a line") << "" << true << true;
}

void TestDesignFormat::lackedKeys()
{
    QFETCH(QString, version);
    QFETCH(bool, cutInALine);
    QFETCH(bool, lacks);
    QString text = kHead + (version.isEmpty() ? QString() : "Version: " + version + "\n");
    for (int i = 0; i < 140; ++i)
        text += currentKeys()[i].key + ": 0\n";
    // Removing "0\n" leaves the last line as "key: " with no line feed, which is the sign of a cut
    // file.
    if (cutInALine) text.chop(2);
    const QStringList lacked = designfile::lackedKeys(parseDesign(text), "9.0.2");
    // 140 of the 286 keys are written, so 146 are lacking when lacking counts.
    QCOMPARE(lacked.size(), lacks ? 146 : 0);
    // A whole file lacks nothing, whatever its release and its end.
    text = kHead + (version.isEmpty() ? QString() : "Version: " + version + "\n");
    for (const KeyRule &k : currentKeys())
        text += k.key + ": 0\n";
    // Removing only the final line feed keeps every key and its value, so nothing is lacking even
    // though the last line looks cut.
    if (cutInALine) text.chop(1);
    QVERIFY(designfile::lackedKeys(parseDesign(text), "9.0.2").isEmpty());
}

void TestDesignFormat::versionRule_data()
{
    QTest::addColumn<QString>("text");
    // A number read as an index shows as amp plus the index; read as it stands it stays "8".
    QTest::addColumn<QString>("selector"); // what AmpSelecterSOA: 8 becomes
    QTest::newRow("no Version line") << kHead + "AmpSelecterSOA: 8\n"
                                     << "amp8";
    QTest::newRow("release 6") << kHead + "Version: 6.9.9\nAmpSelecterSOA: 8\n"
                               << "amp8";
    QTest::newRow("release 7") << kHead + "Version: 7\nAmpSelecterSOA: 8\n"
                               << "8";
    QTest::newRow("this release") << kHead + "Version: 9.0.2\nAmpSelecterSOA: 8\n"
                                  << "8";
    QTest::newRow("release 10") << kHead + "Version: 10.1\nAmpSelecterSOA: 8\n"
                                << "8";
    QTest::newRow("no digits before the point") << kHead + "Version: .9\nAmpSelecterSOA: 8\n"
                                                << "amp8";
    QTest::newRow("not a number") << kHead + "Version: nine\nAmpSelecterSOA: 8\n"
                                  << "amp8";
    // The release is known only from a Version line above, so a selector read before it is taken
    // as an older, index-written one.
    QTest::newRow("Version below the selector") << kHead + "AmpSelecterSOA: 8\nVersion: 9.0.2\n"
                                                << "amp8";
    // The Version line lost or garbled: a part's name is still a name.
    QTest::newRow("no Version line, a part's name") << kHead + "AmpSelecterSOA: LX49\n"
                                                    << "LX49";
    QTest::newRow("garbled Version, a part's name")
        << kHead + "Version: x9.0.2\nAmpSelecterSOA: LX49\n"
        << "LX49";
    QTest::newRow("release 6, a part's name") << kOld + "AmpSelecterSOA: LX49\n"
                                              << "LX49";
    // Only the first Version line sets the release.
    QTest::newRow("a later older Version does not set it again")
        << kHead + "Version: 9.0.2\nVersion: 6\nAmpSelecterSOA: 8\n"
        << "8";
}

void TestDesignFormat::versionRule()
{
    QFETCH(QString, text);
    QFETCH(QString, selector);
    // A fresh reader for each row, since a reader keeps the release it has seen.
    DesignReader reader(fakeNames());
    const QVector<Assignment> as = translateAll(reader, text);
    // The Version line itself yields no assignment, so only the selector's remains.
    QCOMPARE(as.size(), 1);
    QCOMPARE(as[0].key, QStringLiteral("AmpSelecterSOA"));
    QCOMPARE(as[0].value, selector);
}

// In a release-6 file, number selectors become names from one of the three lists, depending on the
// key. P3ampSelector already holds a name and keeps it. HSpart and HSpackage become the first item
// whatever they held.
void TestDesignFormat::olderPartSelectors()
{
    DesignReader reader(fakeNames());
    const QVector<Assignment> as =
        translateAll(reader, kOld + "AmpSelecterSOA: 8\nAmpSelectorStab: 4\nIHCPampSelector: 16\n"
                                    "hostSelector: 11\nampSelectorFilter: 1\nampSelectorPower: 2\n"
                                    "ampSelectorSCon: 4\nP3ampSelector: NV321\nHSpart: 7\n"
                                    "HSpackage: TO3\n");
    QCOMPARE(describe(as), QStringLiteral("AmpSelecterSOA=amp8|AmpSelectorStab=amp4|"
                                          "IHCPampSelector=amp16|hostSelector=host11|"
                                          "ampSelectorFilter=pwm1|ampSelectorPower=pwm2|"
                                          "ampSelectorSCon=pwm4|P3ampSelector=NV321|"
                                          "HSpart=<first>|HSpackage=<first>"));
    QVERIFY(reader.olderRelease());

    DesignReader current(fakeNames());
    QCOMPARE(describe(translateAll(current, kNew + "HSpart: HS-33\nhostSelector: OP07\n")),
             QStringLiteral("HSpart=HS-33|hostSelector=OP07"));
    // With a 9.0.2 Version line the same keys keep the names they hold, and the reader no longer
    // counts as reading an older release.
    QVERIFY(!current.olderRelease());
}

void TestDesignFormat::olderKeys_data()
{
    // Conversions seen in these rows: tRise 25 µs becomes "25 u" seconds, 1.5k µs becomes 1.5 ms
    // "1.5 m", and 0.5 µs becomes "500 n". A time that is no number, such as "short", becomes "0
    // ".
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("assignments");
    QTest::newRow("supplies") << "Vs_pos: 40\nVs_neg: -40\n"
                              << "SOAVs_pos=40|SOAVs_neg=-40";
    QTest::newRow("signal limits") << "Vo_max: 30\nVo_min: -3 0\n"
                                   << "SOAmaxOut=30|SOAminOut=-3 0";
    QTest::newRow("signal type and boost") << "SignalTypeBox: 1\nboostCheckBox: 1\n"
                                           << "SignalType=1|boostSup=1";
    // Only the parity of maxOut matters: 1 and 3 give a voltage (1), 2 and 0 a current (0).
    QTest::newRow("maxOut odd is a voltage") << "maxOut: 1\nmaxOut: 3\n"
                                             << "SOAVout=1|SOAVout=1";
    QTest::newRow("maxOut even is a current") << "maxOut: 2\nmaxOut: 0\n"
                                              << "SOAVout=0|SOAVout=0";
    // Only the exact text "Max I_out" gives 0; any other label, "max I_out" in small letters
    // included, gives 1.
    QTest::newRow("SOAmaxLabel") << "SOAmaxLabel: Max I_out\nSOAmaxLabel: Max V_out\n"
                                    "SOAmaxLabel: max I_out\n"
                                 << "SOAVout=0|SOAVout=1|SOAVout=1";
    QTest::newRow("SOAprevTab") << "SOAprevTab: 2\n"
                                << "SOAprevTab=2";
    // 25 microseconds: 25e-6 s written with a prefix.
    QTest::newRow("trapezoid times in microseconds")
        << "tRise: 25\ntHigh: 1.5k\ntFall: 0.5\ntLow: short\n"
        << "SOAtRise=25 u|SOAtHigh=1.5 m|SOAtFall=500 n|SOAtLow=0 ";
    // With no SOAfreq line after them, the two values produce no assignment. olderLoad shows them
    // turned into a load once SOAfreq is read.
    QTest::newRow("Z_load and theta_load alone set nothing") << "Z_load: 10\ntheta_load: 0\n"
                                                             << "";
    QTest::newRow("unknown key") << "Frobnicate: 1\n"
                                 << "";
}

void TestDesignFormat::olderKeys()
{
    QFETCH(QString, lines);
    QFETCH(QString, assignments);
    DesignReader reader(fakeNames());
    QCOMPARE(describe(translateAll(reader, kOld + lines)), assignments);
    // translate alone reports no problem for any of these rows, the unknown key included;
    // unknownKeys shows readAll reporting such keys.
    QVERIFY(reader.problems().isEmpty());
    // Older keys in a file of this release are read the same way.
    DesignReader current(fakeNames());
    QCOMPARE(describe(translateAll(current, kNew + lines)), assignments);
}

void TestDesignFormat::olderSignalTab_data()
{
    QTest::addColumn<int>("tabWidget");
    QTest::addColumn<int>("prevTab");
    QTest::addColumn<QString>("assignments");
    // Tab 0 and tab 1 of the older window map to signal types 0 and 1 on the first SOA tab. The
    // older third tab reads the previous tab the window holds, and tabs outside 0 to 3 set
    // nothing.
    QTest::newRow("sine") << 0 << 2 << "SignalType=0|SOAtabWidget=0";
    QTest::newRow("trapezoid") << 1 << 2 << "SignalType=1|SOAtabWidget=0";
    // The motor is signal type 3 in this release (2 is an uploaded waveform).
    QTest::newRow("motor") << 2 << 0 << "SignalType=3|SOAtabWidget=1|loadTypeBox=DC Motor";
    QTest::newRow("third tab after sine") << 3 << 0 << "SignalType=0|SOAtabWidget=2";
    QTest::newRow("third tab after trapezoid") << 3 << 1 << "SignalType=1|SOAtabWidget=2";
    QTest::newRow("third tab after motor")
        << 3 << 2 << "SignalType=3|SOAtabWidget=2|loadTypeBox=DC Motor";
    // A previous tab outside 0 to 2 gives no signal type, only the tab.
    QTest::newRow("third tab, unknown previous") << 3 << 5 << "SOAtabWidget=2";
    QTest::newRow("other") << 4 << 0 << "";
    QTest::newRow("negative") << -1 << 0 << "";
}

void TestDesignFormat::olderSignalTab()
{
    QFETCH(int, tabWidget);
    QFETCH(int, prevTab);
    QFETCH(QString, assignments);
    DesignReader reader(fakeNames());
    WindowState now;
    // Only a tabWidget of 3 consults soaPrevTab; the other rows ignore it.
    now.soaPrevTab = prevTab;
    QCOMPARE(describe(translateAll(reader, kOld + QStringLiteral("tabWidget: %1\n").arg(tabWidget),
                                   now)),
             assignments);
}

void TestDesignFormat::olderLoad_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("assignments");
    // An older magnitude and angle become a series R with an L or a C once SOAfreq gives the
    // frequency. The part the angle calls for comes right after the resistor, and the unused part
    // is shorted. A resistance prints with three significant digits, a blank and an SI prefix, the
    // blank standing alone when no prefix is needed.
    QTest::newRow("resistive, 10 ohm")
        << "Z_load: 10\ntheta_load: 0\nSOAfreq: 1k\n"
        << "SOAfreq=1k|SOA_series=1|SOA_Rload=10 |SOA_Lload=short|SOA_Cload=short";
    // 10 cos 30° = 8.66 ohm; 10 sin 30° / (2π · 1 kHz) = 5 / 6283.19 = 795.8 µH.
    QTest::newRow("inductive, 30 degrees")
        << "Z_load: 10\ntheta_load: 30\nSOAfreq: 1k\n"
        << "SOAfreq=1k|SOA_series=1|SOA_Rload=8.66 |SOA_Lload=796 u|SOA_Cload=short";
    // 1 / (2 · 10 · sin 30° · π · 1 kHz) = 1 / 31415.9 = 31.8 µF.
    QTest::newRow("capacitive, -30 degrees")
        << "Z_load: 10\ntheta_load: -30\nSOAfreq: 1k\n"
        << "SOAfreq=1k|SOA_series=1|SOA_Rload=8.66 |SOA_Cload=31.8 u|SOA_Lload=short";
    // 100 · cos 90° is 6e-15 in floating point; sin 90° = 1: 100 / (2π · 50) = 318 mH.
    QTest::newRow("pure inductance")
        << "Z_load: 100\ntheta_load: 90\nSOAfreq: 50\n"
        << "SOAfreq=50|SOA_series=1|SOA_Rload=6.12 f|SOA_Lload=318 m|SOA_Cload=short";
    // Without Z_load the SOAfreq line passes through alone, as in a file of this release.
    QTest::newRow("no load magnitude: a current file") << "SOAfreq: 2k\n"
                                                       << "SOAfreq=2k";
    QTest::newRow("magnitude too small to count") << "Z_load: 0.0000001\nSOAfreq: 2k\n"
                                                  << "SOAfreq=2k";
    // A later Z_load of 0 replaces the 10, and a zero magnitude yields no load.
    QTest::newRow("the last Z_load counts") << "Z_load: 10\nZ_load: 0\nSOAfreq: 2k\n"
                                            << "SOAfreq=2k";
    // capLoad is read in nanofarads: 100 becomes "100 n" and, in olderKeysReadTheWindow, 2.2k
    // becomes "2.2 u".
    QTest::newRow("capacitive load of the trapezoid, 100 nF")
        << "SignalTypeBox: 1\ncapLoad: 100\n"
        << "SignalType=1|SOA_Cload=100 n|SOA_Rload=short|SOA_Lload=short|SOA_series=1";
}

void TestDesignFormat::olderLoad()
{
    QFETCH(QString, lines);
    QFETCH(QString, assignments);
    DesignReader reader(fakeNames());
    // capLoad reads the signal type the window holds at its line: apply SignalType as it comes.
    WindowState now;
    QVector<Assignment> out;
    for (const FileLine &line : parseDesign(kOld + lines).lines) {
        const QVector<Assignment> as = reader.translate(line, now);
        for (const Assignment &a : as)
            if (a.key == QLatin1String("SignalType")) now.signalType = a.value.toInt();
        out += as;
    }
    QCOMPARE(describe(out), assignments);
    QVERIFY(reader.problems().isEmpty());
}

void TestDesignFormat::olderLoadAtZeroFrequency()
{
    DesignReader reader(fakeNames());
    const QVector<Assignment> as =
        translateAll(reader, kOld + "Z_load: 10\ntheta_load: 60\nSOAfreq: 0\n");
    QCOMPARE(describe(as),
             QStringLiteral("SOAfreq=0|SOA_series=1|SOA_Rload=5 |SOA_Lload=short|SOA_Cload=short"));
    QCOMPARE(reader.problems().size(), 1);
    QVERIFY2(reader.problems()[0].startsWith("line 5, SOAfreq: "),
             qPrintable(reader.problems()[0]));
}

void TestDesignFormat::olderKeysReadTheWindow()
{
    // capLoad acts only while the window's signal is the trapezoid; the motor keys take the
    // signal maximum the window holds when their line is read.
    DesignReader reader(fakeNames());
    WindowState now;
    // With signal type 0, capLoad produces nothing. Each motor line gives MotorVDC from soaMaxOut.
    // Only the value 1 also sets MotorBox, and it comes before MotorVDC.
    now.signalType = 0;
    now.soaMaxOut = QStringLiteral("35");
    QCOMPARE(describe(translateAll(reader,
                                   kOld + "capLoad: 100\nMotorNormalOp: 0\n"
                                          "MotorStall: 1\nMotorReverse: 2\n",
                                   now)),
             QStringLiteral("MotorVDC=35|MotorBox=Stall|MotorVDC=35|MotorVDC=35"));
    now.signalType = 1;
    // The same reader is reused; the second text carries its own release-6 Version line.
    QCOMPARE(describe(translateAll(reader, kOld + "capLoad: 2.2k\nMotorReverse: 1\n", now)),
             QStringLiteral("SOA_Cload=2.2 u|SOA_Rload=short|SOA_Lload=short|SOA_series=1|"
                            "MotorBox=Reversal|MotorVDC=35"));
}

void TestDesignFormat::garbageValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("assignments");
    // problem is empty when the reader should report nothing; otherwise it is the one message
    // expected.
    QTest::addColumn<QString>("problem");
    // The page's widget takes what it can, and the window says what it took.
    QTest::newRow("page that is no number") << "Page: two"
                                            << "Page=two"
                                            << "";
    QTest::newRow("flag that is no number")
        << "SOAVout: yes"
        << "SOAVout=yes"
        << "line 2, SOAVout: \"yes\" is not a whole number; 0 was used";
    // A refused value gives no assignment at all, so the window keeps what it had.
    QTest::newRow("signal type out of range")
        << "SignalType: 7"
        << ""
        << "line 2, SignalType: 7 is out of range; the present value was kept";
    QTest::newRow("older signal type out of range")
        << "SignalTypeBox: -1"
        << ""
        << "line 2, SignalTypeBox: -1 is out of range; the present value was kept";
    // The value clamps to INT_MAX as in integersAndFlags, which is then out of range.
    QTest::newRow("signal type beyond any int")
        << "SignalType: 99999999999"
        << ""
        << "line 2, SignalType: 99999999999 is out of range; the present value was kept";
    QTest::newRow("poles that are no number")
        << "ThreePhasenPoles: many"
        << ""
        << "line 2, ThreePhasenPoles: \"many\" is not a whole number; the present value was kept";
    QTest::newRow("no poles")
        << "ThreePhasenPoles: 0"
        << ""
        << "line 2, ThreePhasenPoles: 0 is out of range; the present value was kept";
    QTest::newRow("control code") << "ThreePhaseControlType: 2"
                                  << ""
                                  << "line 2, ThreePhaseControlType: 2 is out of range; the "
                                     "present value was kept";
    QTest::newRow("compensation option") << "CompOption: 9"
                                         << ""
                                         << "line 2, CompOption: 9 is out of range; the present "
                                            "value was kept";
    // A short or long group is still passed on whole, and the message says how it was used.
    QTest::newRow("short triple")
        << "P1: 1m 0.1"
        << "P1=1m 0.1"
        << "line 2, P1: 2 of 3 values; the missing ones were left as they were";
    QTest::newRow("long quadruple")
        << "Lparasitics: 1 2 3 4 5"
        << "Lparasitics=1 2 3 4 5"
        << "line 2, Lparasitics: 5 values where 4 belong; the first 4 were used";
    // A graph list is padded with null entries or cut to six, each entry followed by a blank.
    QTest::newRow("three graphs") << "P3graphables: I1 V1 At "
                                  << "P3graphables=I1 V1 At null null null "
                                  << "line 2, P3graphables: 3 graph entries where 6 belong";
    QTest::newRow("eight graphs") << "P3graphables: a b c d e f g h "
                                  << "P3graphables=a b c d e f "
                                  << "line 2, P3graphables: 8 graph entries where 6 belong";
    // A value longer than any a design holds is refused at once, a list as any other.
    const QString digits(1 << 20, QLatin1Char('7'));
    // 1 << 20 is 1048576 characters, well over the 32767 limit.
    QTest::newRow("a megabyte where a number belongs")
        << "SignalType: " + digits << ""
        << "line 2, SignalType: 1048576 characters, where a value has 32767 at most; the present "
           "value was kept";
    // "1 " repeated 16384 times is 32768 characters, one over the limit. The row at the limit
    // below is 16383 × 2 + 1 = 32767 and passes whole.
    QTest::newRow("a profile over the limit")
        << "ThreePhaseTimeVector: " + QStringLiteral("1 ").repeated(16384) << ""
        << "line 2, ThreePhaseTimeVector: 32768 characters, where a value has 32767 at most; the "
           "present value was kept";
    QTest::newRow("graphs over the limit")
        << "P3graphables: " + QString(32768, QLatin1Char('I')) << ""
        << "line 2, P3graphables: 32768 characters, where a value has 32767 at most; the present "
           "value was kept";
    QTest::newRow("a profile at the limit")
        << "ThreePhaseTimeVector: " + QStringLiteral("1 ").repeated(16383) + "1"
        << "ThreePhaseTimeVector=" + QStringLiteral("1 ").repeated(16383) + "1"
        << "";
    // With no Version line a number would be taken as an index, but a part's name still passes as
    // it is.
    QTest::newRow("older part that is no index: its name") << "AmpSelecterSOA: LX30A"
                                                           << "AmpSelecterSOA=LX30A"
                                                           << "";
}

void TestDesignFormat::garbageValues()
{
    QFETCH(QString, line);
    QFETCH(QString, assignments);
    QFETCH(QString, problem);
    DesignReader reader(fakeNames());
    QCOMPARE(describe(translateAll(reader, kHead + line + "\n")), assignments);
    QCOMPARE(reader.problems(), problem.isEmpty() ? QStringList() : QStringList(problem));
}

void TestDesignFormat::unknownKeys_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("problem");
    // Vs_pos and Z_load are older keys the reader knows, so they are not reported even in a file
    // of this release.
    QTest::newRow("none") << "Page: 1\nVs_pos: 5\nZ_load: 1\n"
                          << "";
    QTest::newRow("a newer release's key")
        << "Page: 1\nP4ampSelector: NV22\n"
        << "1 line names no setting of this release; left out, and a save will not keep it: "
           "\"P4ampSelector\" (line 4)";
    // Matching is case sensitive, and a repeated unknown key is reported once for each line it is
    // on.
    QTest::newRow("a key in other letters")
        << "page: 1\npage: 2\n"
        << "2 lines name no setting of this release; left out, and a save will not keep it: "
           "\"page\" (line 3), \"page\" (line 4)";
    // All unknown keys make one message. It names at most five, each quoted by quotedValue with
    // its line number, and counts the rest.
    QTest::newRow("seven, five named")
        << "a: 1\nb: 1\nc: 1\nd: 1\ne: 1\nf: 1\ng: 1\n"
        << "7 lines name no setting of this release; left out, and a save will not keep it: "
           "\"a\" (line 3), \"b\" (line 4), \"c\" (line 5), \"d\" (line 6), \"e\" (line 7) "
           "and 2 more";
    QTest::newRow("a long key, quoted short")
        << QString(100, QLatin1Char('k')) + "\n"
        << "1 line names no setting of this release; left out, and a save will not keep it: \"" +
               QString(40, QLatin1Char('k')) + "…\" (line 3)";
}

void TestDesignFormat::unknownKeys()
{
    QFETCH(QString, lines);
    QFETCH(QString, problem);
    DesignReader reader(fakeNames());
    reader.readAll(parseDesign(kNew + lines), WindowState{});
    QCOMPARE(reader.problems(), problem.isEmpty() ? QStringList() : QStringList(problem));
}

void TestDesignFormat::quotedValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");
    const QString forty = QStringLiteral("0123456789").repeated(4);
    // quotedValue puts the value in double quotes. It cuts after 40 UTF-16 units, or at the first
    // line break, and marks the cut with an ellipsis.
    QTest::newRow("short") << "LX26"
                           << "\"LX26\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("40 characters, whole") << forty << "\"" + forty + "\"";
    QTest::newRow("41 characters, cut") << forty + "x"
                                        << "\"" + forty + "…\"";
    QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('k'))
                                << "\"" + QString(40, 'k') + "…\"";
    QTest::newRow("second line left out") << "ab\rcd"
                                          << "\"ab…\"";
    QTest::newRow("after a line separator") << QStringLiteral("ab\u2028cd") << "\"ab…\"";
    QTest::newRow("tab kept") << "a\tb"
                              << "\"a\tb\"";
    // A character beyond the 16-bit plane is two; it is never cut in half.
    const QString clef = QString::fromUtf8("\xf0\x9d\x84\x9e"); // U+1D11E
    // 39 units plus the two-unit clef make 41. Cutting at 40 would split the pair, so the whole
    // pair goes and 39 remain.
    QTest::newRow("pair at the cut") << forty.left(39) + clef << "\"" + forty.left(39) + "…\"";
    // 38 units plus the clef fill exactly 40, so the clef stays whole and the cut falls before the
    // x.
    QTest::newRow("pair before the cut") << forty.left(38) + clef + "x"
                                         << "\"" + forty.left(38) + clef + "…\"";
}

void TestDesignFormat::quotedValues()
{
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE(quotedValue(value), quoted);
}

void TestDesignFormat::eachKeyOnce_data()
{
    QTest::addColumn<QString>("text");
    // applied is what stays after readAll, one assignment per key, in the order of the lines it is
    // placed at.
    QTest::addColumn<QString>("applied");
    // lines is the text line each kept assignment is placed at. Assignments made from one older
    // line share its number.
    QTest::addColumn<QString>("lines");
    QTest::newRow("once each, as written")
        << kNew + "SOA_Rload: 1\nIHCPampSelector: LX26\nSOA_Cload: 2\n"
        << "SOA_Rload=1|IHCPampSelector=LX26|SOA_Cload=2"
        << "3 4 5";
    // The part's last change comes after the supply, which it resets: so does it here.
    QTest::newRow("last value, at its last line")
        << kNew + "AmpSelecterSOA: LX26\nSOAVs_pos: 40\nAmpSelecterSOA: LX30A\n"
        << "SOAVs_pos=40|AmpSelecterSOA=LX30A"
        << "4 5";
    QTest::newRow("a part changed back and forth")
        << kNew + QStringLiteral("IHCPampSelector: LX26\nIHCPampSelector: LX27\n").repeated(50000)
        << "IHCPampSelector=LX27"
        << "100002";
    QTest::newRow("a design twice")
        << kNew + QStringLiteral("Page: 2\nSOAVs_pos: 40\n").repeated(2) << "Page=2|SOAVs_pos=40"
        << "5 6";
    // Older keys read the window as the lines before have set it: capLoad acts for the
    // trapezoid signal that the line above chose, and only the last of the signals stays.
    QTest::newRow("older keys read the lines before")
        << kOld + "SignalTypeBox: 1\ncapLoad: 100\nSignalTypeBox: 0\n"
        << "SOA_Cload=100 n|SOA_Rload=short|SOA_Lload=short|SOA_series=1|SignalType=0"
        << "4 4 4 4 5";
    QTest::newRow("a rejected value keeps the one before")
        << kNew + "SignalType: 1\nSignalType: 9\n"
        << "SignalType=1"
        << "3";
}

void TestDesignFormat::eachKeyOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, applied);
    QFETCH(QString, lines);
    DesignReader reader(fakeNames());
    // readAll starts from a default window state and updates it from the lines as it goes, which
    // is why capLoad above sees the trapezoid.
    const QVector<LineAssignment> once = reader.readAll(parseDesign(text), WindowState{});
    QVector<Assignment> as;
    QStringList numbers;
    for (const LineAssignment &placed : once) {
        as << placed.assignment;
        numbers << QString::number(placed.line);
    }
    QCOMPARE(describe(as), applied);
    QCOMPARE(numbers.join(' '), lines);
}

// Runs the slots with a core application only: the format needs no window.
QTEST_GUILESS_MAIN(TestDesignFormat)
#include "tst_designformat.moc"
