// The dispositions and the statistics as documents: copies, page breaks,
// the refusals, and what the finished file holds.

#include "DocumentRows.h"
#include "base/Paths.h"
#include "data/Workspace.h"
#include "documents/Dispositions.h"
#include "documents/DocumentRefusal.h"
#include "documents/SemesterStatistics.h"
#include "engines/rtf/RtfReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

// A template as a word processor saves it: a header, then a body that
// begins at the first \pard and ends with the document's closing brace.
const char *const kSmallTemplate = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                                   "\\pard\\plain BODY [NR] [SOLICITANT]\\par\r\n"
                                   "[COPII]|[NUMIT]|[DNEI]|[DATAAZI]\\par\r\n"
                                   "}\r\n";

const char *const kStatisticsTemplate =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
    "\\pard [LOCALITATE]|[SEMESTRU]|[ANUL]|[NRCOPII]|[TOTAL]|[MASC]|[FEM]\\par\r\n"
    "}\r\n";

// Returns the net nesting depth of the unescaped braces, so a well-formed RTF document gives 0.
// For example, "{a\}}" gives +1 for the opening brace, skips the escaped one, then -1 for the last
// brace, for a total of 0.
int braceBalance(const QByteArray &text)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The pair "\\" has to be skipped as well. Otherwise, in the text \\{ the second backslash
        // would be read as escaping the brace, and a real brace would go uncounted.
        if (text[i] == '\\' && i + 1 < text.size() &&
            (text[i + 1] == '{' || text[i + 1] == '}' || text[i + 1] == '\\')) {
            ++i;
            continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
    }
    return depth;
}

// The document's lines after the header: "BODY n", "\page", "\par \page", "}".
QStringList skeleton(const QByteArray &document)
{
    // The RTF files use CRLF line ends. After splitting on '\n', trimmed() removes the leftover
    // '\r', so the exact comparisons below can match.
    QStringList out;
    for (const QByteArray &line : document.split('\n')) {
        const QString l = QString::fromLatin1(line).trimmed();
        // A filled body line reads "\pard\plain BODY 3 ...". Its third space-separated word is the
        // value that replaced [NR], so it becomes "BODY 3". The header line and the second
        // template line are dropped.
        if (l.startsWith(QLatin1String("\\pard\\plain BODY")))
            out << QStringLiteral("BODY ") + l.section(u' ', 2, 2);
        else if (l == QLatin1String("\\page") || l == QLatin1String("\\par \\page") ||
                 l == QLatin1String("}"))
            out << l;
    }
    // The result is the order of bodies, page breaks and the closing brace. Text filled into the
    // placeholders does not affect it.
    return out;
}

// SetUp writes the same small template under both template names. The refusal test removes
// Disp4.rtf to fail the layette kind, and the limits test rewrites Disp3.rtf for the newborn kind.
class DispositionDocuments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeAll(QDir(DataDir()).filePath("Disp3.rtf"), kSmallTemplate);
        writeAll(QDir(DataDir()).filePath("Disp4.rtf"), kSmallTemplate);
    }

    // The year is fixed at 2026 to match the dates of the rows added by the tests; rows dated in
    // another year are not picked up. The output goes to the scratch folder, so the tests can
    // inspect or pre-fill it.
    DispositionRun run(DispositionKind kind, int first, int last, int copies)
    {
        DispositionRun r;
        r.kind = kind;
        r.first = first;
        r.last = last;
        r.copies = copies;
        r.year = 2026;
        r.output = folder.scratch.file("out.rtf");
        r.workspace = ProgramWorkspace();
        r.workspace.constants.PRIMARIA = "Primaria Sacele";
        return r;
    }

    // The rows added here are the records the runs select from. Its scratch folder receives the
    // outputs.
    DocumentFolder folder;
};

} // namespace

TEST_F(DispositionDocuments, CopiesAndPageBreaksBetweenRecords)
{
    // The request numbers run opposite to the disposition numbers. The record with nr 1,
    // disposition 3, comes first in the expected skeleton.
    folder.add({.nr = 2, .nrdisp = 7, .datadisp = QDate(2026, 3, 1)});
    folder.add({.nr = 1, .nrdisp = 3, .datadisp = QDate(2026, 2, 1)});
    // With two copies, the copies of one record are split by "\page" and the records by "\par
    // \page". With one copy, only the record separator remains. Only the last body is followed
    // directly by the closing brace.
    const struct
    {
        DispositionKind kind;
        int copies;
        QStringList lines;
    } cases[] = {
        {DispositionKind::NewbornAllowance,
         2,
         {"BODY 3", "\\page", "BODY 3", "\\par \\page", "BODY 7", "\\page", "BODY 7", "}"}},
        {DispositionKind::NewbornAllowance, 1, {"BODY 3", "\\par \\page", "BODY 7", "}"}},
    };
    for (const auto &c : cases) {
        DispositionRun r = run(c.kind, 1, 10, c.copies);
        int rowsSeen = 0;
        // afterRow is counted once per record, not once per copy, so it gives 2 even when two
        // copies are written.
        r.afterRow = [&] { ++rowsSeen; };
        // WriteDispositions returns the number of records written, not the number of copies.
        EXPECT_EQ(WriteDispositions(r), 2);
        EXPECT_EQ(rowsSeen, 2);
        const QByteArray doc = readAll(r.output);
        EXPECT_EQ(skeleton(doc), c.lines) << c.copies;
        // Joining several bodies into one document must leave the braces balanced and no [NR]
        // unfilled in any copy.
        EXPECT_EQ(braceBalance(doc), 0);
        EXPECT_FALSE(doc.contains("[NR]"));
    }
}

TEST_F(DispositionDocuments, LayetteValuesReachTheDocument)
{
    folder.add({.nr = 4,
                .tip = "4",
                .nrdisp = 9,
                .datadisp = QDate(2026, 1, 5),
                .subsemn = "POP ELENA",
                .cnp = "8850101123459",
                .children = {"POP ANA", "POP DAN", "POP IOAN"},
                .codes = {"6200312123451", "5200312123455", "5200312123455"}});
    // The range 9 to 9 selects only the layette numbered 9. The applicant's code starts with 8,
    // which gives the feminine words checked below.
    const DispositionRun r = run(DispositionKind::Layette, 9, 9, 1);
    EXPECT_EQ(WriteDispositions(r), 1);
    const QString doc = QString::fromLatin1(readAll(r.output));
    // Placeholders of five letters or more written in capitals get their value in capitals.
    EXPECT_TRUE(doc.contains("A COPIILOR  POP ANA, CNP 6200312123451, POP DAN, CNP 5200312123455, POP IOAN, "
                             "CNP 5200312123455, |NUMITA|DOAMNEI|05.IANUARIE.2026"))
        << doc.toStdString();
    // The applicant is already in capitals, so the body line shows it as stored after the
    // disposition number.
    EXPECT_TRUE(doc.contains("BODY 9 POP ELENA"));
}

TEST_F(DispositionDocuments, Refusals)
{
    // A single layette, numbered 3, dated in 2026. Each case below changes one input so that the
    // run is refused.
    folder.add({.nr = 1, .tip = "4", .nrdisp = 3, .datadisp = QDate(2026, 2, 1)});
    const struct
    {
        const char *why;
        std::function<DispositionRun(DispositionRun)> change;
        const char *title, *text;
    } cases[] = {
        {"empty range",
         [](DispositionRun r) {
             r.first = 5;
             r.last = 9;
             return r;
         },
         "Listare Dispozitii", "Nu exista nici o dispozitie cu numarul intre 5 si 9."},
        {"document cannot be started",
         [](DispositionRun r) {
             r.output = DataDir() + "/no-such-folder/out.rtf";
             return r;
         },
         "Listare Dispozitii", "Nu pot scrie pe harddisk!"},
        {"layette template missing",
         [](DispositionRun r) {
             QFile::remove(QDir(DataDir()).filePath("Disp4.rtf"));
             return r;
         },
         "Vizualizare dispozitie", nullptr},
    };
    for (const auto &c : cases) {
        // change receives a fresh run by value. The missing-template case leaves the run unchanged
        // and instead deletes Disp4.rtf as a side effect before WriteDispositions is called.
        const DispositionRun r = c.change(run(DispositionKind::Layette, 1, 9, 1));
        try {
            WriteDispositions(r);
            // Reached only if no refusal was thrown, which fails the case.
            ADD_FAILURE() << c.why;
        } catch (const DocumentRefusal &refusal) {
            EXPECT_EQ(refusal.title(), c.title) << c.why;
            // A null text means that the expected message depends on the data folder, so it is
            // built here with native separators.
            const QString text = c.text ? QString(c.text)
                                        : "Lipseste fisierul " +
                                              QDir::toNativeSeparators(DataDir() + "/Disp4.rtf") +
                                              "\r\nSalvati datele si reinstalati programul!";
            EXPECT_EQ(refusal.message(), text) << c.why;
        }
        // Every refusal, including the one raised when the output cannot be started, must leave no
        // output file behind.
        EXPECT_FALSE(QFile::exists(r.output)) << c.why;
    }
}

TEST_F(DispositionDocuments, StatisticsDocumentAndItsRefusals)
{
    // The row is dated in August 2026, which is the second semester. Its two child codes start
    // with 5 and 8, and by the sex rule in the values tests that is one boy and one girl, so
    // [MASC] and [FEM] are each 1.
    folder.add({.tip = "4",
                .nrdisp = 1,
                .datadisp = QDate(2026, 8, 1),
                .children = {"A", "B"},
                .codes = {"5200312123455", "8200312123450"},
                .cuantum = 150});
    StatisticsRun r;
    r.semester = 2;
    r.year = 2026;
    r.workspace = ProgramWorkspace();
    r.workspace.constants.PRIMARIA = "Primaria Sacele";

    // A data folder without the template gets the one the installation
    // supplies, which the program carries, and the document is made.
    const QString installed = QDir(DataDir()).filePath("Statistic.rtf");
    ASSERT_FALSE(QFile::exists(installed));
    // WriteStatistics returns the path it wrote. That path is removed at once so the next run can
    // choose a name again.
    const QString first = WriteStatistics(r);
    EXPECT_EQ(readAll(installed), readAll(test::sourcePath("install/Data/Statistic.rtf")));
    EXPECT_FALSE(readAll(first).contains("[MASC]")) << "every figure filled in";
    QFile::remove(first);

    // The bar-separated template lets one contains() check all seven figures.
    writeAll(QDir(DataDir()).filePath("Statistic.rtf"), kStatisticsTemplate);
    // Statistica1.rtf that cannot be replaced (here a folder of that name):
    // Statistica2.rtf.
    QDir().mkpath(ProgramDir() + "/Statistica1.rtf/held");
    const QString written = WriteStatistics(r);
    EXPECT_EQ(QDir::fromNativeSeparators(written),
              QDir::fromNativeSeparators(ProgramDir() + "/Statistica2.rtf"));
    const QByteArray doc = readAll(written);
    // The figures read as: place from the constants in capitals, semester 2, year 2026, 2
    // children, total 150 (the row's cuantum), 1 boy and 1 girl.
    EXPECT_TRUE(doc.contains("PRIMARIA SACELE|2|2026|2|150|1|1")) << doc.constData();
    EXPECT_EQ(braceBalance(doc), 0);

    // All hundred names taken.
    QFile::remove(written);
    // Statistica1.rtf is still a folder from above. Together with these, names 1 through 99 are
    // all taken, and the run must be refused rather than write anywhere else.
    for (int n = 2; n <= 99; ++n)
        QDir().mkpath(ProgramDir() + QStringLiteral("/Statistica%1.rtf/held").arg(n));
    try {
        WriteStatistics(r);
        ADD_FAILURE() << "no free name";
    } catch (const DocumentRefusal &refusal) {
        EXPECT_EQ(refusal.title(), "Statistica");
        EXPECT_EQ(refusal.message(), "Nu pot scrie in " + QDir::toNativeSeparators(ProgramDir()) +
                                         "!\rSalvati, dezinstalati si reinstalati programul in alta parte!");
    }
}

// A template too large or broken, or a document over the engine's limit, is
// refused before anything is written: an earlier document at the
// destination stays as it was.
TEST_F(DispositionDocuments, LimitsAndBrokenTemplatesRefuseBeforeWriting)
{
    folder.add({.nr = 2, .nrdisp = 7, .datadisp = QDate(2026, 3, 1)});
    folder.add({.nr = 1, .nrdisp = 3, .datadisp = QDate(2026, 2, 1)});
    const QString disp3 = QDir(DataDir()).filePath("Disp3.rtf");
    const QString advice = QString::fromUtf8(
        "\rRefaceti-l din Administrare › Modele de Listare › Dispozitie Alocatie nou-nascuti › "
        "Refa modelul initial !");
    // The large template is the small one padded with kRtfTemplateLimit spaces. The expected text
    // reports its size as 9 MB against the 8 MB allowed.
    const QByteArray small = kSmallTemplate;
    QByteArray large = small;
    large.insert(large.lastIndexOf('}'), QByteArray(kRtfTemplateLimit, ' '));
    QByteArray extraBrace = small;
    extraBrace.replace("[NR]", "[NR]}");
    // Paragraphs ended ("\par") but none begun ("\pard"): no body to fill.
    QByteArray noParagraphMark = small;
    noParagraphMark.replace("\\pard\\plain", "\\plain");
    // The limit: a document of one copy of each, exactly.
    writeAll(disp3, small);
    WriteDispositions(run(DispositionKind::NewbornAllowance, 1, 10, 1));
    const qint64 oneCopy = QFileInfo(folder.scratch.file("out.rtf")).size();
    // Per the expected texts, a size of a few hundred bytes is reported as 1 MB, and so is a limit
    // of the same size.
    const struct
    {
        const char *name;
        QByteArray tmpl;
        qint64 limit; // 0: the engine's own
        int copies;
        QString text; // empty: written
    } cases[] = {
        {"exactly at the limit", small, oneCopy, 1, {}},
        {"over the limit", small, oneCopy, 2,
         "Documentul ar avea 1 MB, peste limita de 1 MB: alegeti mai putine dispozitii sau mai putine "
         "exemplare !"},
        {"template too large", large, 0, 1,
         "Modelul " + QDir::toNativeSeparators(disp3) +
             " are 9 MB; un model de document poate avea cel mult 8 MB !" + advice},
        {"a brace too many", extraBrace, 0, 1,
         "Modelul " + QDir::toNativeSeparators(disp3) +
             " are o acolada } in plus: documentul se inchide pe linia 2, inainte de sfarsitul "
             "fisierului !" +
             advice},
        {"no paragraph mark", noParagraphMark, 0, 1,
         "Modelul " + QDir::toNativeSeparators(disp3) +
             " nu are nici un paragraf de completat (lipseste marcajul \\pard, cu care incepe un paragraf) "
             "!" +
             advice},
    };
    for (const auto &c : cases) {
        writeAll(disp3, c.tmpl);
        // The limit is process-wide state. It is reset to 0 after every case so that the next
        // case, and later tests, run under the engine's default.
        RtfReplace::setDocumentLimit(c.limit);
        const DispositionRun r = run(DispositionKind::NewbornAllowance, 1, 10, c.copies);
        // A file is pre-written at the destination so that a refused case can show nothing was
        // touched.
        writeAll(r.output, "earlier");
        try {
            // Reaching this branch means the run wrote its document, so only cases with an empty
            // expected text may get here.
            EXPECT_EQ(WriteDispositions(r), 2) << c.name;
            EXPECT_TRUE(c.text.isEmpty()) << c.name;
            EXPECT_EQ(skeleton(readAll(r.output)), QStringList({"BODY 3", "\\par \\page", "BODY 7", "}"}));
        } catch (const DocumentRefusal &refusal) {
            EXPECT_EQ(refusal.title(), "Listare Dispozitii") << c.name;
            EXPECT_EQ(refusal.message(), c.text) << c.name;
            EXPECT_EQ(readAll(r.output), "earlier") << c.name;
        }
        RtfReplace::setDocumentLimit(0);
    }
    // Neither the written runs nor the refused runs may leave temporary files next to out.rtf.
    EXPECT_EQ(QDir(folder.scratch.path()).entryList(QDir::Files), QStringList{"out.rtf"});

    // The statistics: one record, over the limit only by a template of many fields.
    writeAll(QDir(DataDir()).filePath("Statistic.rtf"), kStatisticsTemplate);
    StatisticsRun stats;
    stats.semester = 1;
    stats.year = 2026;
    stats.output = folder.scratch.file("stat.rtf");
    stats.workspace = ProgramWorkspace();
    // With 64 bytes allowed, even one record overflows. Since there is nothing to choose fewer of,
    // the message blames the number of fields in the template.
    RtfReplace::setDocumentLimit(64);
    try {
        WriteStatistics(stats);
        ADD_FAILURE() << "statistics over the limit";
    } catch (const DocumentRefusal &refusal) {
        EXPECT_EQ(refusal.title(), "Statistica");
        EXPECT_TRUE(refusal.message().endsWith("Statistic.rtf are prea multe campuri de completat !"))
            << refusal.message().toStdString();
    }
    RtfReplace::setDocumentLimit(0);
    EXPECT_FALSE(QFile::exists(stats.output));
    // Once the limit is back to the default, the same run succeeds. Because output is set, it
    // returns that path instead of a numbered Statistica name.
    EXPECT_EQ(WriteStatistics(stats), stats.output);
}
