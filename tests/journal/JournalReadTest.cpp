// The journal read back: rows grouped into events, each event's heading and
// lines, the CSV text, the filters at the edges of a period, the listing
// and the workbook.

#include "../exports/XlsReader.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "engines/dbf/SqlEngine.h"
#include "journal/JournalEvents.h"
#include "journal/JournalListing.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

// Every row gets the same date, time, program, user and computer, so every heading in these tests
// reads "10.12.2026 09:41:07 ... kovara ana@BIROU1".
JournalRow row(qint64 event, const QString &code, qint64 request, const QString &column,
               const QString &before, const QString &after)
{
    JournalRow r;
    r.date = QDate(2026, 12, 10);
    r.time = QStringLiteral("09:41:07");
    r.program = QStringLiteral("kovara");
    r.user = QStringLiteral("ana");
    r.computer = QStringLiteral("BIROU1");
    r.code = code;
    r.event = event;
    r.request = request;
    r.column = column;
    r.before = before;
    r.after = after;
    return r;
}

// Each kind of event as the office reads it: its heading and its lines.
TEST(JournalText, EventsAsTheyRead)
{
    struct Case
    {
        const char *what;
        QList<JournalRow> rows;
        QString text;
    };
    // A heading is the date and time, two spaces, the event title with its request when it has
    // one, then the program and user@computer.
    const QString head = QStringLiteral("10.12.2026 09:41:07  ");
    const QString who = QStringLiteral("  kovara  ana@BIROU1\n");
    // An empty value on a change shows as "(gol)". A new request lists only the after values and a
    // deletion only the before values. Numbering rows name different requests, so each line
    // carries "cererea N, " and the heading names none. A backup with request 0 gets no "cererea"
    // in its heading.
    const Case cases[] = {
        {"a change, an empty value named",
         {row(4, "MODIFICARE", 12, "SUBSEMN", "POPESCU ŞTEFAN", "POPESCU ȘTEFAN"),
          row(4, "MODIFICARE", 12, "CNP2", "", "5150101123456"), row(4, "MODIFICARE", 12, "HANDI", "DA", "")},
         head + "Modificare cerere  cererea 12" + who + "    SUBSEMN: POPESCU ŞTEFAN → POPESCU ȘTEFAN\n" +
             "    CNP2: (gol) → 5150101123456\n" + "    HANDI: DA → (gol)\n"},
        {"a new request: what it got",
         {row(1, "ADAUGARE", 7, "NR", "", "15"), row(1, "ADAUGARE", 7, "SUBSEMN", "", "ION")},
         head + "Cerere noua  cererea 7" + who + "    NR: 15\n    SUBSEMN: ION\n"},
        {"a deletion: what it had",
         {row(9, "STERGERE", 7, "NR", "15", "")},
         head + "Stergere cerere  cererea 7" + who + "    NR: 15\n"},
        {"a numbering run over several requests: each line names its request",
         {row(11, "NUMEROTARE", 3, "NRDISP", "0", "41"), row(11, "NUMEROTARE", 5, "NRDISP", "0", "42")},
         head + "Numerotare dispozitii" + who + "    cererea 3, NRDISP: 0 → 41\n" +
             "    cererea 5, NRDISP: 0 → 42\n"},
        {"a backup: the file written",
         {row(20, "SALVARE", 0, "FISIER", "", "C:\\Salvari\\date; 2026.kov")},
         head + "Salvare date" + who + "    FISIER: C:\\Salvari\\date; 2026.kov\n"},
        {"an event without lines: the heading alone",
         {row(21, "PAROLA", 0, "", "", "")},
         head + "Schimbare parola" + who},
        {"a code this program does not know: shown as it is, as a change",
         {row(22, "ALTCEVA", 0, "X", "1", "2")},
         head + "ALTCEVA" + who + "    X: 1 → 2\n"},
    };
    // All rows of a case share one event number, so JournalEntries must give exactly one entry.
    for (const Case &c : cases) {
        const QList<JournalEntry> entries = JournalEntries(c.rows);
        ASSERT_EQ(entries.size(), 1) << c.what;
        EXPECT_EQ(JournalEventText(entries.first()), c.text) << c.what;
    }
}

// Rows become events where NREVEN changes, in the order read; an event
// names a request only when all its rows do.
TEST(JournalText, GroupingByEventNumber)
{
    // Event numbers 1, 3 and 5. Event 5's rows name requests 7, 8 and 0, so that entry names no
    // request.
    const QList<JournalRow> rows{
        row(1, "ADAUGARE", 7, "NR", "", "1"),        row(1, "ADAUGARE", 7, "TIP", "", "3"),
        row(3, "MODIFICARE", 7, "NR", "1", "2"),     row(5, "NUMEROTARE", 7, "NRDISP", "0", "1"),
        row(5, "NUMEROTARE", 8, "NRDISP", "0", "2"), row(5, "NUMEROTARE", 0, "X", "", "")};
    const QList<JournalEntry> entries = JournalEntries(rows);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].rows.size(), 2);
    EXPECT_EQ(entries[0].request, 7);
    EXPECT_EQ(entries[1].number, 3);
    EXPECT_EQ(entries[1].rows.size(), 1);
    // All three rows stay in one entry though their requests differ.
    EXPECT_EQ(entries[2].rows.size(), 3);
    EXPECT_EQ(entries[2].request, 0);
    // No rows give no entries.
    EXPECT_TRUE(JournalEntries({}).isEmpty());
}

// Fields a spreadsheet would split or join are quoted, quotes doubled;
// Romanian letters pass as they are.
TEST(JournalText, CsvQuoting)
{
    // A semicolon, a quote, a line break or a leading space forces quoting, with inner quotes
    // doubled; the empty value stays empty.
    const struct
    {
        QString value, field;
    } cases[] = {
        {"POPESCU ION", "POPESCU ION"},
        {"Str. Lunga; nr. 4", "\"Str. Lunga; nr. 4\""},
        {"zis \"Nelu\"", "\"zis \"\"Nelu\"\"\""},
        {"doua\nranduri", "\"doua\nranduri\""},
        {" 12", "\" 12\""},
        {"ŞTEFĂNESCU ȚÎȘ", "ŞTEFĂNESCU ȚÎȘ"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalCsvField(c.value), c.field) << c.value.toStdString();

    // Each row ends in CRLF. Request 0 leaves the Cererea field empty, and the event code becomes
    // its readable name.
    const QString csv = JournalCsv({row(4, "MODIFICARE", 12, "ADRESA", "Str. A; 1", "Str. \"B\""),
                                    row(20, "SALVARE", 0, "FISIER", "", "x.kov")});
    EXPECT_EQ(csv, QStringLiteral(
                       "Data;Ora;Eveniment;Nr. eveniment;Cererea;Coloana;Valoare veche;Valoare noua;"
                       "Program;Utilizator;Calculator\r\n"
                       "10.12.2026;09:41:07;Modificare cerere;4;12;ADRESA;\"Str. A; 1\";\"Str. \"\"B\"\"\";"
                       "kovara;ana;BIROU1\r\n"
                       "10.12.2026;09:41:07;Salvare date;20;;FISIER;;x.kov;kovara;ana;BIROU1\r\n"));
}

TEST(JournalText, NothingFoundSaysWhatWasChosen)
{
    JournalFilter f;
    EXPECT_EQ(NoJournalEventsText(f), QStringLiteral("Jurnalul nu are evenimente."));
    f.from = QDate(2026, 11, 1);
    f.to = QDate(2026, 11, 30);
    f.kind = JournalEvent::Deletion;
    f.request = 12;
    // Each chosen part of the filter adds its own clause, in the order period, kind, request.
    EXPECT_EQ(NoJournalEventsText(f),
              QStringLiteral("Jurnalul nu are evenimente intre 01.11.2026 si 30.11.2026, de "
                             "tipul Stergere cerere, pentru cererea 12."));
    EXPECT_EQ(JournalPeriodText(f), QStringLiteral("Perioada: 01.11.2026 - 30.11.2026"));
    EXPECT_EQ(JournalPeriodText(JournalFilter{}), QStringLiteral("Toata perioada"));
}

// Request 0 and no kind leave those parts unchosen, as the "everything" and period-only cases
// below rely on.
JournalFilter chosen(const QDate &from, const QDate &to, qint64 request = 0,
                     std::optional<JournalEvent> kind = std::nullopt)
{
    JournalFilter f;
    f.from = from;
    f.to = to;
    f.request = request;
    f.kind = kind;
    return f;
}

// A journal written through the program's writer, read back by period,
// kind and request.
class JournalFolder : public ::testing::Test
{
protected:
    ScratchDir dir;
    Database db;

    // Writes one NR line at 23:59:59 of the day, the day's last second, so a "to" bound on that
    // day must still take it in.
    void write(const QDate &day, JournalEvent kind, qint64 request, const QString &value)
    {
        Transaction tx(db);
        WriteJournal(db, dir.path(), kind, {{request, QStringLiteral("NR"), QString(), value}},
                     QDateTime(day, QTime(23, 59, 59)));
        tx.commit();
    }

    // Gives the after values in the order read. value() is only reached where a journal exists,
    // since ReadJournal has no value for a folder without one.
    QStringList read(const JournalFilter &filter)
    {
        QStringList out;
        const QList<JournalRow> rows = ReadJournal(db, dir.path(), filter).value();
        for (const JournalRow &r : rows)
            out << r.after;
        return out;
    }
};

// Five events around November's edges, from 31 October to 1 December.
TEST_F(JournalFolder, FiltersAtThePeriodsEdges)
{
    write(QDate(2026, 10, 31), JournalEvent::NewRequest, 1, "oct31");
    write(QDate(2026, 11, 1), JournalEvent::NewRequest, 2, "nov01");
    write(QDate(2026, 11, 15), JournalEvent::Change, 1, "nov15");
    write(QDate(2026, 11, 30), JournalEvent::Change, 2, "nov30");
    write(QDate(2026, 12, 1), JournalEvent::Deletion, 1, "dec01");

    const struct
    {
        const char *what;
        JournalFilter filter;
        // "a kind in a period" keeps only the two changes: the new requests and the 1 December
        // deletion are of other kinds.
        QStringList rows;
    } cases[] = {
        {"everything", {}, {"oct31", "nov01", "nov15", "nov30", "dec01"}},
        {"a month, both ends inside", chosen({2026, 11, 1}, {2026, 11, 30}), {"nov01", "nov15", "nov30"}},
        {"one day", chosen({2026, 11, 30}, {2026, 11, 30}), {"nov30"}},
        {"from a day on", chosen({2026, 11, 30}, {}), {"nov30", "dec01"}},
        {"up to a day", chosen({}, {2026, 11, 1}), {"oct31", "nov01"}},
        {"a request", chosen({}, {}, 1), {"oct31", "nov15", "dec01"}},
        {"a kind in a period",
         chosen({2026, 11, 1}, {2026, 12, 31}, 0, JournalEvent::Change),
         {"nov15", "nov30"}},
        {"a request and a kind", chosen({}, {}, 2, JournalEvent::NewRequest), {"nov01"}},
        {"a request with no events", chosen({}, {}, 99), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.filter), c.rows) << c.what;
}

// A folder without a journal has no events, and reading does not make one.
TEST_F(JournalFolder, NoJournalYet)
{
    // ReadJournal has no value here, and the call leaves no Jurnal.dbf behind.
    EXPECT_FALSE(ReadJournal(db, dir.path(), {}).has_value());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("Jurnal.dbf"))));
}

// The listing: title, choice, one line per row, the event's columns only
// on its first row, the totals; the workbook read back by xlrd.
TEST_F(JournalFolder, ListingAndWorkbook)
{
    // Two rows of event 4 and one of event 7; the filter passed next only supplies the period
    // line, the rows are listed as given.
    QList<JournalRow> rows{row(4, "MODIFICARE", 12, "SUBSEMN", "POPESCU ŞTEFAN", "POPESCU ȚIȚI"),
                           row(4, "MODIFICARE", 12, "CUANTUM", "150", "200"),
                           row(7, "SALVARE", 0, "FISIER", "", "date.kov")};
    const JournalFilter filter = chosen({2026, 12, 1}, {2026, 12, 31});
    MunicipalityConstants c;
    c.JUDET = QStringLiteral("BRASOV");
    c.PRIMARIA = QStringLiteral("ZARNESTI");
    const report::ReportDocument doc = JournalListing(c, filter, rows);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.rows, 3);
    QStringList texts;
    for (const report::PlacedText &t : doc.pages.front().texts)
        texts << t.text;
    for (const char *expected : {"JUDETUL BRASOV", "PRIMARIA ZARNESTI", "JURNALUL MODIFICARILOR",
                                 "Perioada: 01.12.2026 - 31.12.2026", "Evenimente: Toate", "POPESCU ŞTEFAN",
                                 "POPESCU ȚIȚI", "Evenimente: 2   Randuri: 3", "Pagina 1 din 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // The date and the event title are printed only on an event's first row, so the title appears
    // once and the date once per event.
    EXPECT_EQ(texts.count(QStringLiteral("Modificare cerere")), 1); // once for its two rows
    EXPECT_EQ(texts.count(QStringLiteral("10.12.2026")), 2);        // once per event

    // The rest of the test needs python3-xlrd and stops here when it is missing.
    KOVARA_NEEDS(xlrdAvailable(), "python3-xlrd");
    const QString file = dir.file(QStringLiteral("jurnal.xls"));
    EXPECT_EQ(WriteJournalWorkbook(file, filter, rows), file);
    const QList<XlrdSheet> sheets = readWithXlrd(file);
    ASSERT_EQ(sheets.size(), 1);
    const XlrdSheet &s = sheets.first();
    // Four heading rows, then one row per journal row. xlrd counts rows and columns from 0, so row
    // 3 holds the column titles and row 4 the first event, with its request as the number 12.
    EXPECT_EQ(s.nrows, 4 + 3);
    EXPECT_EQ(s.at(0, 0).value.toString(), QStringLiteral("JURNALUL MODIFICARILOR"));
    EXPECT_EQ(s.at(3, 6).value.toString(), QStringLiteral("Valoare veche"));
    EXPECT_EQ(s.at(4, 0).value.toString(), QStringLiteral("10.12.2026"));
    EXPECT_EQ(s.at(4, 2).value.toString(), QStringLiteral("Modificare cerere"));
    EXPECT_EQ(s.at(4, 4).value.toDouble(), 12);
    EXPECT_EQ(s.at(4, 6).value.toString(), QStringLiteral("POPESCU ŞTEFAN"));
    // Row 6 is the backup row, and column 7 its new value.
    EXPECT_EQ(s.at(6, 7).value.toString(), QStringLiteral("date.kov"));
}

// More rows than a sheet takes are refused before the file is touched.
TEST_F(JournalFolder, WorkbookTooLongIsRefused)
{
    const QString file = dir.file(QStringLiteral("jurnal.xls"));
    // The file is filled with "vechi" first, so that any write to it would show.
    writeAll(file, "vechi");
    // One row more than a sheet holds; the refusal's message must name the limit.
    const QList<JournalRow> rows(JournalSheetRows() + 1, row(1, "ADAUGARE", 1, "NR", "", "1"));
    try {
        WriteJournalWorkbook(file, {}, rows);
        // Reached only when nothing was thrown.
        FAIL() << "refused";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QString::number(JournalSheetRows()))) << e.message().toStdString();
    }
    EXPECT_EQ(readAll(file), QByteArray("vechi"));
}

} // namespace
