// The command line: which options the program takes and what --help and --version print. Linked with
// pipeloss-cli's command line too, which defines functions of the same names in its own namespace.
#include "app/commandline.h"
#include "cli/commandline.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QRegularExpression>
#include <QTest>

using namespace appcmd;

// Lets data columns, QFETCH and QTEST carry std::optional<QString>. The language column needs it
// to tell an absent --language (empty optional) from a --language given with no value (an optional
// holding an empty QString).
Q_DECLARE_METATYPE(std::optional<QString>)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Runs initTexts() once, before the first test. help() and bothCommandLinesInOneProgram
    // compare the printed text with textSlot strings, so the texts are set up ahead of those
    // checks.
    void initTestCase() { initTexts(); }
    void parse_data();
    void parse();
    void listFile_data();
    void listFile();
    void language_data();
    void language();
    void bothCommandLinesInOneProgram();
    void argumentsAfterTheProgramName();
    void help();
    void version();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The action travels as an int, so the column needs no metatype for CommandLine::Action.
    // parse() casts the parsed action the same way before QTEST compares them.
    QTest::addColumn<int>("action");
    const int run = int(CommandLine::Action::Run), help = int(CommandLine::Action::Help),
              version = int(CommandLine::Action::Version);

    QTest::newRow("none") << QStringList{} << run;
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    // When both --help and --version are given, the earlier one decides. A later row shows that
    // words before an option do not stop it from being read.
    QTest::newRow("the first of the two decides") << QStringList{"--version", "--help"} << version;
    QTest::newRow("after other words") << QStringList{"list.txt", "-x", "--help"} << help;
    // The toolkit's own options change nothing.
    QTest::newRow("-reverse") << QStringList{"-reverse"} << run;
    QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Other"} << run;
    QTest::newRow("-style and -platform") << QStringList{"-style", "windows", "-platform", "offscreen"} << run;
    QTest::newRow("the toolkit's -help is not ours") << QStringList{"-help"} << run;
    QTest::newRow("case matters") << QStringList{"--HELP"} << run;
    QTest::newRow("no abbreviation") << QStringList{"--vers"} << run;
    QTest::newRow("no value") << QStringList{"--help=yes"} << run;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    // The list holds only the words after the program name, as programArguments returns them.
    QTEST(int(parseCommandLine(arguments).action), "action");
}

void TestCommandLine::listFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("listFile");

    // An empty string stands for "no file", since listFile is compared as a plain QString.
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("a file, as the desktop entry passes it")
        << QStringList{"/home/a/Hat 1.pipeloss"} << "/home/a/Hat 1.pipeloss";
    QTest::newRow("a relative name") << QStringList{"hat.pipeloss"} << "hat.pipeloss";
    QTest::newRow("the first of two") << QStringList{"a.pipeloss", "b.pipeloss"} << "a.pipeloss";
    // Toolkit options that take a value (-style, -qwindowtitle, -platform with one or two dashes,
    // -session) use up the next word. An unknown option such as -x does not, so the word after it
    // is still the file.
    QTest::newRow("after the toolkit's options")
        << QStringList{"-reverse", "-style", "fusion", "a.pipeloss"} << "a.pipeloss";
    QTest::newRow("a toolkit option's value is no file") << QStringList{"-qwindowtitle", "Other"} << "";
    QTest::newRow("with two dashes too") << QStringList{"--platform", "offscreen"} << "";
    QTest::newRow("-session of a session manager") << QStringList{"-session", "1234", "a.pipeloss"} << "a.pipeloss";
    QTest::newRow("an unknown option") << QStringList{"-x", "a.pipeloss"} << "a.pipeloss";
    // After "--" every word is a name, even one that starts with dashes. A lone "-" is a name too,
    // and an empty argument is skipped.
    QTest::newRow("after --, a name with a dash") << QStringList{"--", "-odd.pipeloss"} << "-odd.pipeloss";
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << "-";
    QTest::newRow("an empty argument is none") << QStringList{"", "a.pipeloss"} << "a.pipeloss";
    QTest::newRow("--help wins, no file") << QStringList{"a.pipeloss", "--help"} << "";
    // --language uses up its value whether it is written apart or with "=". A file may stand
    // before or after it, and --help clears the file entirely.
    QTest::newRow("the language's value is no file") << QStringList{"--language", "en"} << "";
    QTest::newRow("a file after the language") << QStringList{"--language", "en", "a.pipeloss"} << "a.pipeloss";
    QTest::newRow("a file before the language") << QStringList{"a.pipeloss", "--language=en"} << "a.pipeloss";
    QTest::newRow("after --, --language is a name") << QStringList{"--", "--language"} << "--language";
}

void TestCommandLine::listFile()
{
    QFETCH(QStringList, arguments);
    QTEST(parseCommandLine(arguments).listFile, "listFile");
}

void TestCommandLine::language_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<QString>>("language");
    QTest::addColumn<int>("action");
    const int run = int(CommandLine::Action::Run), help = int(CommandLine::Action::Help);
    const std::optional<QString> none, en(QStringLiteral("en")), tr(QStringLiteral("tr"));

    QTest::newRow("none") << QStringList{"a.pipeloss"} << none << run;
    // The first --language wins, and --language is still read alongside --help.
    QTest::newRow("before a file") << QStringList{"--language", "en", "a.pipeloss"} << en << run;
    QTest::newRow("after a file") << QStringList{"a.pipeloss", "--language", "tr"} << tr << run;
    QTest::newRow("with =") << QStringList{"--language=en"} << en << run;
    QTest::newRow("with --help") << QStringList{"--help", "--language", "en"} << en << help;
    QTest::newRow("the first of two") << QStringList{"--language", "tr", "--language", "en"} << tr << run;
    // Told as a fault by the language's choice, not dropped.
    QTest::newRow("a value that is no language")
        << QStringList{"--language", "fr"} << std::optional<QString>("fr") << run;
    // A --language with nothing after it yields a present but empty value, not std::nullopt. Only
    // an option that is absent gives std::nullopt.
    QTest::newRow("no value at the end") << QStringList{"--language"} << std::optional<QString>(QString()) << run;
    QTest::newRow("after --, none") << QStringList{"--", "--language", "en"} << none << run;
    QTest::newRow("one dash is the toolkit's") << QStringList{"-language", "en"} << none << run;
}

void TestCommandLine::language()
{
    QFETCH(QStringList, arguments);
    const CommandLine line = parseCommandLine(arguments);
    // The comparison goes through std::optional's equality, so std::nullopt equals only
    // std::nullopt, and an empty string is a value.
    QTEST(line.language, "language");
    QTEST(int(line.action), "action");
}

// Both programs' functions of the same names live in one program apart, each giving its own program's help.
void TestCommandLine::bothCommandLinesInOneProgram()
{
    // Each namespace keeps its own helpText. The app's help opens with the usage slot and the
    // program name, while clicmd's help names its catalogue command.
    QVERIFY(appcmd::helpText().startsWith(textSlot(slot::HelpUsage) + QStringLiteral(" pipeloss ")));
    const QString cli = clicmd::helpText();
    QVERIFY2(cli.contains(QStringLiteral("  pipeloss-cli catalogue")), qPrintable(cli));
    QVERIFY(cli != appcmd::helpText());
    // clicmd's parser is handed the program name as its first word and reads "catalogue" as a
    // request. appcmd's parser is handed only the later words and takes the same word as a list
    // file.
    QVERIFY(clicmd::parseCommandLine({QStringLiteral("pipeloss-cli"), QStringLiteral("catalogue")}).request);
    QCOMPARE(appcmd::parseCommandLine({QStringLiteral("catalogue")}).listFile, QStringLiteral("catalogue"));
}

void TestCommandLine::argumentsAfterTheProgramName()
{
    // argv ends in nullptr. One argument holds a space, and one is given as raw UTF-8 bytes. The
    // literal is split after the escape so that the hex escape cannot run on into the letters that
    // follow it.
    const char *argv[] = {"pipeloss", "--help", "boru listesi.txt",
                          "\xc3\xa7"
                          "ap",
                          nullptr};
    // argv[0] is dropped and the bytes are decoded as UTF-8. An argc of 1 or 0 gives an empty
    // list.
    QCOMPARE(programArguments(4, argv), (QStringList{"--help", "boru listesi.txt", QStringLiteral(u"çap")}));
    QCOMPARE(programArguments(1, argv), QStringList{});
    QCOMPARE(programArguments(0, argv), QStringList{});
    // A shorter argv than argc claims stops at its end.
    QCOMPARE(programArguments(7, argv).size(), 3);
}

void TestCommandLine::help()
{
    // The help ends in exactly one newline. Chopping it and splitting gives eight lines: usage,
    // summary, a blank line, the options title, three option lines and the file line.
    const QString text = helpText();
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    // Every slot the help uses must have non-blank text. Otherwise the startsWith and endsWith
    // checks below could pass on empty strings.
    for (int s :
         {slot::HelpUsage, slot::HelpOptionPlaceholder, slot::HelpSummary, slot::HelpOptionsTitle, slot::HelpOptionHelp,
          slot::HelpOptionVersion, slot::HelpOptionLanguage, slot::HelpFilePlaceholder, slot::HelpFile})
        QVERIFY2(!textSlot(s).trimmed().isEmpty(), qPrintable(QString::number(s)));

    QCOMPARE(lines[0], textSlot(slot::HelpUsage) + QStringLiteral(" pipeloss ") +
                           textSlot(slot::HelpOptionPlaceholder) + QLatin1Char(' ') +
                           textSlot(slot::HelpFilePlaceholder));
    QCOMPARE(lines[1], textSlot(slot::HelpSummary));
    QVERIFY(lines[2].isEmpty());
    QCOMPARE(lines[3], textSlot(slot::HelpOptionsTitle));
    QVERIFY(lines[4].startsWith(QStringLiteral("  --help ")));
    QVERIFY(lines[4].endsWith(textSlot(slot::HelpOptionHelp)));
    QVERIFY(lines[5].startsWith(QStringLiteral("  --version ")));
    QVERIFY(lines[5].endsWith(textSlot(slot::HelpOptionVersion)));
    QVERIFY(lines[6].startsWith(QStringLiteral("  --language tr|en ")));
    QVERIFY(lines[6].endsWith(textSlot(slot::HelpOptionLanguage)));
    QVERIFY(lines[7].startsWith(QStringLiteral("  ") + textSlot(slot::HelpFilePlaceholder) + QLatin1Char(' ')));
    QVERIFY(lines[7].endsWith(textSlot(slot::HelpFile)));
    // The descriptions start in one column.
    const qsizetype column = lines[5].size() - textSlot(slot::HelpOptionVersion).size();
    // A line's length minus the length of its description is the column where the description
    // starts. For example, with "  --version " padded to width W, the result is W. All four option
    // lines must give the same W.
    QCOMPARE(lines[4].size() - textSlot(slot::HelpOptionHelp).size(), column);
    QCOMPARE(lines[6].size() - textSlot(slot::HelpOptionLanguage).size(), column);
    QCOMPARE(lines[7].size() - textSlot(slot::HelpFile).size(), column);
}

void TestCommandLine::version()
{
    const QString text = versionText();
    // The version line is the program name, PIPELOSS_VERSION and a newline. The pattern also holds
    // the macro to three dot-separated numbers.
    QCOMPARE(text, QStringLiteral("pipeloss ") + QStringLiteral(PIPELOSS_VERSION) + QStringLiteral("\n"));
    QVERIFY(QRegularExpression(QStringLiteral("^pipeloss \\d+\\.\\d+\\.\\d+\n$")).match(text).hasMatch());
}

// Runs the tests under a QCoreApplication, with no widgets, since only strings are checked.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
