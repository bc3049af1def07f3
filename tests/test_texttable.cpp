// Tests of the text tables: each language's slots, how a run chooses its language, the cipher pieces
// and the pictures.
#include "texts/cipher.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/storedform.h"
#include "texts/storedtexts.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <numeric>
#include <utility>

using namespace textcipher;

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(LanguageSource)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

Bytes fromHex(const char *hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    return {b.begin(), b.end()};
}
QByteArray toHex(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())).toHex();
}
std::span<const std::uint8_t> bytesOf(std::string_view s)
{
    return {reinterpret_cast<const std::uint8_t *>(s.data()), s.size()};
}

QByteArray readFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plain texts the build enciphered for a language, one per line.
std::vector<std::string> plainTexts(Language language = textLanguage())
{
    std::vector<std::string> texts;
    QList<QByteArray> lines =
        readFile(language == Language::English ? PIPELOSS_TEXTS_EN : PIPELOSS_TEXTS_TR).split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        texts.push_back(line.toStdString());
    }
    return texts;
}

// Lets a test run decipherTexts on a table of its own.
struct TableSwap {
    std::vector<std::string> saved;
    explicit TableSwap(std::vector<std::string> table) : saved(std::exchange(TextTable, std::move(table))) {}
    ~TableSwap() { TextTable = std::move(saved); }
};

// A test that fills the table in another language puts the run's language back.
struct LanguageSwap {
    Language saved = textLanguage();
    explicit LanguageSwap(Language language)
    {
        setTextLanguage(language);
        initTexts();
    }
    ~LanguageSwap()
    {
        setTextLanguage(saved);
        initTexts();
    }
};

using Source = std::optional<QString>;

} // namespace

class TestTextTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTexts(); }

    void slotsHoldThePlainTexts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Turkish") << Language::Turkish;
        QTest::newRow("English") << Language::English;
    }

    // One program holds both tables, each stored enciphered, and fills the table of the language in force.
    void slotsHoldThePlainTexts()
    {
        QFETCH(Language, language);
        const LanguageSwap swap(language);
        const std::vector<std::string> plain = plainTexts(language);
        QCOMPARE(plain.size(), std::size_t(TextSlotCount));
        QCOMPARE(TextTable.size(), std::size_t(TextSlotCount));
        for (std::size_t i = 0; i < plain.size(); ++i) {
            QVERIFY2(TextTable[i] == plain[i], qPrintable(QString("slot %1").arg(i)));
            if (TextsEnciphered && !plain[i].empty())
                QVERIFY2(storedForms(language)[i] != plain[i], qPrintable(QString("slot %1 stored plain").arg(i)));
        }
        // The two files differ where a text is written in words, so the table is truly the language's own.
        QVERIFY(plainTexts(Language::Turkish).at(1) != plainTexts(Language::English).at(1));
    }

    void languageChoice_data()
    {
        QTest::addColumn<Source>("option");
        QTest::addColumn<Source>("environment");
        QTest::addColumn<Source>("kept");
        QTest::addColumn<Language>("language");
        QTest::addColumn<LanguageSource>("fault");
        QTest::addColumn<bool>("given");
        const Source none, tr(QStringLiteral("tr")), en(QStringLiteral("en")), empty{QString()};
        const auto bad = [](const char *value) { return Source(QString::fromUtf8(value)); };
        const Language T = Language::Turkish, E = Language::English;
        const LanguageSource ok = LanguageSource::None;

        QTest::newRow("nothing given: Turkish") << none << none << none << T << ok << false;
        QTest::newRow("kept English") << none << none << en << E << ok << true;
        QTest::newRow("environment over kept") << none << tr << en << T << ok << true;
        QTest::newRow("environment English") << none << en << tr << E << ok << true;
        QTest::newRow("option over environment") << tr << en << en << T << ok << true;
        QTest::newRow("option English") << en << tr << tr << E << ok << true;
        QTest::newRow("empty environment is not given") << none << empty << en << E << ok << true;
        QTest::newRow("empty kept value is not given") << none << none << empty << T << ok << false;
        QTest::newRow("option without a value") << empty << en << en << T << LanguageSource::Option << true;
        QTest::newRow("option fr") << bad("fr") << en << en << T << LanguageSource::Option << true;
        QTest::newRow("capitals are no code") << bad("EN") << none << none << T << LanguageSource::Option << true;
        QTest::newRow("a locale is no code") << bad("en_US") << none << none << T << LanguageSource::Option << true;
        QTest::newRow("blank around") << bad(" en") << none << none << T << LanguageSource::Option << true;
        QTest::newRow("bad environment, good kept")
            << none << bad("de") << en << T << LanguageSource::Environment << true;
        QTest::newRow("bad environment under a good option") << en << bad("de") << none << E << ok << true;
        QTest::newRow("bad kept value") << none << none << bad("english") << T << LanguageSource::Kept << true;
        QTest::newRow("bad kept value under the environment") << none << en << bad("x") << E << ok << true;
    }

    void languageChoice()
    {
        QFETCH(Source, option);
        QFETCH(Source, environment);
        QFETCH(Source, kept);
        const LanguageChoice choice = chooseLanguage(option, environment, kept);
        QTEST(choice.language, "language");
        QTEST(choice.fault, "fault");
        QTEST(choice.given, "given");
        if (choice.fault != LanguageSource::None) {
            const QString value = choice.fault == LanguageSource::Option
                                      ? *option
                                      : (choice.fault == LanguageSource::Environment ? *environment : *kept);
            QCOMPARE(choice.faultValue, value);
            // The message names where the value came from, and the value.
            const QString subject = languageFaultSubject(choice);
            QVERIFY2(subject.contains(value.isEmpty() ? QStringLiteral("\"\"") : value), qPrintable(subject));
            QVERIFY2(subject.contains(choice.fault == LanguageSource::Option
                                          ? QStringLiteral("--language")
                                          : (choice.fault == LanguageSource::Environment
                                                 ? QStringLiteral("PIPELOSS_LANGUAGE")
                                                 : QStringLiteral("language="))),
                     qPrintable(subject));
        }
    }

    // The feedback register restarts at every slot, so no slot depends on those before it.
    void eachSlotDeciphersOnItsOwn()
    {
        if (!TextsEnciphered)
            QSKIP("this build stores the plain texts");
        for (std::size_t i = TextSlotCount; i-- > 0;) {
            TableSwap alone({std::string(storedForms(textLanguage())[i])});
            decipherTexts();
            QVERIFY2(TextTable.front() == alone.saved[i], qPrintable(QString("slot %1").arg(i)));
        }
    }

    void unreadableStoredFormGivesAnEmptySlot()
    {
        const Key key = deriveKey(TextPassPhrase);
        const Block iv = startingVector(key);
        TableSwap table({"not Base64!", encipherText(key, iv, "Boru"), "Zg="});
        decipherTexts();
        QCOMPARE(TextTable, (std::vector<std::string>{"", "Boru", ""}));
    }

    void identicalSlotGroups_data()
    {
        QTest::addColumn<QList<int>>("group");
        QTest::newRow("tool-button hints and window titles") << QList<int>{1, 150};
        QTest::newRow("help hint and title") << QList<int>{2, 75};
        QTest::newRow("about hint and title") << QList<int>{3, 164};
        QTest::newRow("flow label and column") << QList<int>{6, 193};
        QTest::newRow("length label and column") << QList<int>{7, 192};
        QTest::newRow("gradient label and column") << QList<int>{9, 195};
        QTest::newRow("velocity label and column") << QList<int>{11, 194};
        QTest::newRow("selection groups") << QList<int>{12, 21, 30, 40, 47, 54, 62};
        QTest::newRow("properties groups") << QList<int>{17, 24, 35, 43, 50, 58, 65};
        QTest::newRow("pressure labels") << QList<int>{13, 41, 48, 56, 63};
        QTest::newRow("diameter labels") << QList<int>{16, 23, 31, 42, 49, 57, 64};
        QTest::newRow("inner-diameter labels") << QList<int>{18, 25, 36, 44, 51, 59, 66};
        QTest::newRow("wall-thickness labels") << QList<int>{19, 32, 45, 52, 60};
        QTest::newRow("outer-diameter labels") << QList<int>{20, 28, 37, 46, 53, 61};
        QTest::newRow("lining labels") << QList<int>{27, 39};
        QTest::newRow("family Po") << QList<int>{104, 152, 176};
        QTest::newRow("family Di") << QList<int>{106, 153};
        QTest::newRow("family St") << QList<int>{108, 154, 183};
        QTest::newRow("family Pe") << QList<int>{110, 155};
        QTest::newRow("family Pu") << QList<int>{112, 156, 187};
        QTest::newRow("family Fr") << QList<int>{114, 157, 188};
        QTest::newRow("family Ac") << QList<int>{116, 158, 190};
        QTest::newRow("help lines 105 111 113 115") << QList<int>{105, 111, 113, 115};
        QTest::newRow("help lines 107 117") << QList<int>{107, 117};
        QTest::newRow("help line and about label") << QList<int>{97, 170};
    }

    void identicalSlotGroups()
    {
        QFETCH(QList<int>, group);
        for (const int slot : group) {
            QVERIFY(!TextTable.at(std::size_t(slot)).empty());
            QCOMPARE(textSlot(slot), textSlot(group.front()));
            QCOMPARE(storedForms(textLanguage()).at(std::size_t(slot)),
                     storedForms(textLanguage()).at(std::size_t(group.front())));
        }
    }

    void storedFormRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("A");
        QTest::newRow("two bytes, one padding") << QByteArray("PE");
        QTest::newRow("Turkish letters") << QByteArray("İç çap, şişe, ğ, ı, ö, ü (mm)");
        QTest::newRow("mark-up, quotes, backslash") << QByteArray("<a href=\"https://x.org\">a\\b</a> N/m²");
        QTest::newRow("long") << QByteArray("Hazen–Williams ").repeated(300);
    }

    void storedFormRoundTrip()
    {
        QFETCH(QByteArray, plain);
        const Key key = deriveKey("round-trip phrase");
        const Block iv = startingVector(key);
        const std::string text = plain.toStdString();
        const std::string stored = encipherText(key, iv, text);

        QCOMPARE(stored.size(), (text.size() + 2) / 3 * 4);
        const std::optional<Bytes> cipher = base64Decode(stored);
        QVERIFY(cipher);
        QCOMPARE(cipher->size(), text.size()); // the mode adds nothing
        QCOMPARE(decipherStoredForm(key, iv, stored), text);
    }

    // NIST SP 800-38A F.3.17 and F.3.18, CFB8-AES256.
    void cfb8KnownAnswer()
    {
        const Bytes keyBytes = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
        const Bytes ivBytes = fromHex("000102030405060708090a0b0c0d0e0f");
        Key key{};
        Block iv{};
        std::copy(keyBytes.begin(), keyBytes.end(), key.begin());
        std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
        const Bytes plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d");
        const Bytes cipher = fromHex("dc1f1a8520a64db55fcc8ac554844e889700");

        QCOMPARE(toHex(cfb8Encrypt(key, iv, plain)), toHex(cipher));
        QCOMPARE(toHex(cfb8Decrypt(key, iv, cipher)), toHex(plain));
    }

    void sha256KnownAnswer_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray("")
                               << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        QTest::newRow("two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                    << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    }

    void sha256KnownAnswer()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, digest);
        QCOMPARE(toHex(deriveKey(message.toStdString())), digest);
    }

    void startingVectorKnownAnswer()
    {
        QCOMPARE(toHex(startingVector(Key{})), QByteArray("dc95c078a2408989ad48a21492842087"));
    }

    // RFC 4648, section 10.
    void base64KnownAnswer_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("f") << QByteArray("f") << QByteArray("Zg==");
        QTest::newRow("fo") << QByteArray("fo") << QByteArray("Zm8=");
        QTest::newRow("foo") << QByteArray("foo") << QByteArray("Zm9v");
        QTest::newRow("foob") << QByteArray("foob") << QByteArray("Zm9vYg==");
        QTest::newRow("fooba") << QByteArray("fooba") << QByteArray("Zm9vYmE=");
        QTest::newRow("foobar") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
        QTest::newRow("all of the alphabet's end") << QByteArray::fromHex("fbff bf") << QByteArray("+/+/");
    }

    void base64KnownAnswer()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(base64Encode(bytesOf(bytes.toStdString()))), text);
        const std::optional<Bytes> decoded = base64Decode(text.toStdString());
        QVERIFY(decoded);
        QCOMPARE(toHex(*decoded), bytes.toHex());
    }

    void base64RejectsMalformed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("length 3") << QByteArray("Zm9");
        QTest::newRow("length 5") << QByteArray("Zm9vY");
        QTest::newRow("padding missing") << QByteArray("Zg");
        QTest::newRow("padding short") << QByteArray("Zg=");
        QTest::newRow("three paddings") << QByteArray("Z===");
        QTest::newRow("only padding") << QByteArray("====");
        QTest::newRow("padding in the middle") << QByteArray("Zg==Zm9v");
        QTest::newRow("padding first") << QByteArray("=Zm9");
        QTest::newRow("padding before a letter") << QByteArray("Zm=v");
        QTest::newRow("leftover bits set") << QByteArray("Zh==");
        QTest::newRow("leftover bits set, one padding") << QByteArray("Zm9=");
        QTest::newRow("blank") << QByteArray("Zm 9");
        QTest::newRow("line break") << QByteArray("Zm9v\nYmFy");
        QTest::newRow("URL alphabet") << QByteArray("Zm9-");
        QTest::newRow("not ASCII") << QByteArray("Zm9\xc3");
        QTest::newRow("NUL") << QByteArray("Zm9\0", 4);
    }

    void base64RejectsMalformed()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!base64Decode(std::string_view(text.constData(), std::size_t(text.size()))));
    }

    void xorBytesTwiceRestores_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("empty") << 0 << 0xA7;
        QTest::newRow("all byte values") << 256 << 0xA7;
        QTest::newRow("key 0xFF") << 256 << 0xFF;
        QTest::newRow("key 0 changes nothing") << 256 << 0x00;
    }

    void xorBytesTwiceRestores()
    {
        QFETCH(int, size);
        QFETCH(int, key);
        std::vector<std::uint8_t> bytes(std::size_t(size), 0);
        std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
        const std::vector<std::uint8_t> original = bytes;

        xorBytes(bytes, std::uint8_t(key));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            QCOMPARE(int(bytes[i]), int(original[i]) ^ key);
        xorBytes(bytes, std::uint8_t(key));
        QCOMPARE(bytes, original);
    }

    void picturesAreUnscrambledOnce_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("about") << 0 << readFile(PIPELOSS_ABOUT_PNG);
        QTest::newRow("splash") << 1 << readFile(PIPELOSS_SPLASH_PNG);
    }

    void picturesAreUnscrambledOnce()
    {
        QFETCH(int, picture);
        QFETCH(QByteArray, file);
        initTexts(); // a second call must neither scramble nor decipher again

        const TByteArr pictures[] = {AboutImageBytes, SplashImageBytes};
        const TByteArr p = pictures[picture];
        const QByteArray bytes(reinterpret_cast<const char *>(p.data()), qsizetype(p.size()));
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(bytes == file);
        QVERIFY(!QImage::fromData(bytes, "PNG").isNull());
        QCOMPARE(TextTable.at(0), plainTexts().at(0));
    }
};

QTEST_GUILESS_MAIN(TestTextTable)
#include "test_texttable.moc"
