// The request list export: the listed requests in the template's rows, read
// back by xlrd; the command's numbered files, its failures and the opening
// of the result.

#include "exports/RequestListExport.h"
#include "ListExportFixture.h"
#include "base/Error.h"
#include "engines/dbf/Query.h"
#include "requests/RequestList.h"
#include "shell/TextHelpers.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace kovara;
using kovara::test::Request;
using kovara::test::XlrdSheet;

namespace {

// Test fixture over ListExportData: it adds requests, exports a year's request list into the
// template workbook and reads the result back with xlrd.
class ListExport : public kovara::test::ListExportData
{
protected:
    // Three requests of 2007, stored in this order. Request 2 has no disposition number or date,
    // and request 3 has no request number, so the blank cells get tested. The names carry Romanian
    // diacritics, so the text must come through as Unicode.
    void addThree()
    {
        add(Request{1,
                    {2007, 10, 31},
                    12,
                    "3",
                    QString::fromUtf8("ŞTEFĂNESCU ŢICU"),
                    "1790101123456",
                    QString::fromUtf8("ŞTEFĂNESCU ÎNGER"),
                    "5071010123451",
                    101,
                    {2007, 11, 15}});
        add(Request{2,
                    {2007, 3, 1},
                    7,
                    "3",
                    QString::fromUtf8("ANDREI MĂRIOARA"),
                    "2800202123452",
                    QStringLiteral("ANDREI ION"),
                    "5070201123452",
                    0,
                    {}});
        add(Request{3,
                    {2007, 12, 31},
                    0,
                    "3",
                    QStringLiteral("POPA ANA"),
                    "2810303123453",
                    QStringLiteral("POPA MIHAI"),
                    "5071230123453",
                    102,
                    {2008, 1, 7}});
    }

    // Opens the year's list of the given kind and order, exports it to a scratch file named after
    // the year and order, and returns the first sheet xlrd reads (an empty sheet if it reads
    // none). Each call writes its own file, so one test can export several orders. For example,
    // 2007 ordered by "SUBSEMN" goes to lista-2007-SUBSEMN.xls.
    XlrdSheet exportYear(int year, int kind, const QString &order = {})
    {
        Query list;
        OpenRequestList(list, year, kind, order);
        // The position is recorded before the export so it can be compared with the position after
        // the export.
        const int current = list.recNo();
        const QString out = scratch.file(QStringLiteral("lista-%1-%2.xls").arg(year).arg(order));
        ExportRequestListTo(list, out);
        EXPECT_EQ(list.recNo(), current); // the list stands where it stood
        return kovara::test::readWithXlrd(out).value(0);
    }

    // Every test here reads the workbook back with xlrd, so the setup requires python3-xlrd.
    void SetUp() override
    {
        ListExportData::SetUp();
        KOVARA_NEEDS(kovara::test::xlrdAvailable(), "python3-xlrd");
    }
};

// The ruled header as the template has it.
void expectHeader(const XlrdSheet &s)
{
    EXPECT_EQ(s.name, QStringLiteral("Lista"));
    EXPECT_EQ(s.at(0, 0).value.toString(), QStringLiteral("Nr. crt."));
    EXPECT_EQ(s.at(0, 7).value.toString(), QStringLiteral("Dispozitia"));
    EXPECT_EQ(s.at(1, 8).value.toString(), QStringLiteral("Din data"));
    // Five merged ranges make up the two-row ruled header. The header is the template's own, not
    // rebuilt by the export.
    EXPECT_EQ(s.merged.size(), 5);
    EXPECT_TRUE(s.at(0, 0).bold);
    EXPECT_EQ(s.at(0, 0).font, QStringLiteral("Arial Narrow"));
}

TEST_F(ListExport, ThreeRequestsFillRowsThreeToFive)
{
    addThree();
    const XlrdSheet s = exportYear(2007, 2);
    expectHeader(s);
    // The two header rows plus one row per request: 2 + 3 = 5.
    ASSERT_EQ(s.nrows, 5);
    struct Expected
    {
        // Dates are Excel serial day numbers. 39386 is 31.10.2007: 39083 is 1.1.2007, and 31.10 is
        // day 304 of that year, so 39083 + 303 = 39386. A datadisp of 0 marks a request with no
        // disposition.
        double date;
        const char *nr, *subsemn, *cnp, *copil, *cnpCopil, *nrdisp;
        double datadisp;
    } rows[] = {
        {39386, "12", "ŞTEFĂNESCU ŢICU", "1790101123456", "ŞTEFĂNESCU ÎNGER", "5071010123451", "101", 39401},
        {39142, "7", "ANDREI MĂRIOARA", "2800202123452", "ANDREI ION", "5070201123452", "", 0},
        {39447, "", "POPA ANA", "2810303123453", "POPA MIHAI", "5071230123453", "102", 39454},
    };
    // xlrd gives numbers as doubles, so 12.0 is printed without decimals to compare with "12".
    // Other types compare as their text.
    auto shown = [](const kovara::test::XlrdCell &c) {
        return c.type == 2 ? QString::number(c.value.toDouble(), 'f', 0) : c.value.toString();
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Rows 0 and 1 are the header, so request i lands in sheet row 2 + i.
        const int r = 2 + i;
        EXPECT_EQ(s.at(r, 0).value.toDouble(), i + 1);
        EXPECT_EQ(s.at(r, 1).type, 3); // a date, shown by the cell's date format
        EXPECT_EQ(s.at(r, 1).value.toDouble(), rows[i].date);
        EXPECT_EQ(s.at(r, 1).format, QStringLiteral("dd\\.mm\\.yyyy"));
        EXPECT_EQ(shown(s.at(r, 2)), QString::fromUtf8(rows[i].nr));
        EXPECT_NE(s.at(r, 2).type, 1); // a number, never text
        EXPECT_EQ(s.at(r, 3).value.toString(), QString::fromUtf8(rows[i].subsemn));
        EXPECT_EQ(s.at(r, 4).value.toString(), QString::fromUtf8(rows[i].cnp));
        EXPECT_EQ(s.at(r, 5).value.toString(), QString::fromUtf8(rows[i].copil));
        EXPECT_EQ(s.at(r, 6).value.toString(), QString::fromUtf8(rows[i].cnpCopil));
        EXPECT_EQ(shown(s.at(r, 7)), QString::fromUtf8(rows[i].nrdisp));
        if (rows[i].datadisp) {
            EXPECT_EQ(s.at(r, 8).type, 3);
            EXPECT_EQ(s.at(r, 8).value.toDouble(), rows[i].datadisp);
        } else {
            EXPECT_EQ(s.at(r, 8).type, 6); // blank, still framed
        }
        // The template row holds a "#DBF" marker in column 9; every filled row has it emptied.
        EXPECT_EQ(s.at(r, 9).value.toString(), QString()); // the "#DBF" cell emptied
        // Every filled row carries the formats of the first filled row, so the template row's
        // formats were copied down.
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(s.at(r, c).xf, s.at(2, c).xf) << "column " << c; // the template row's formats
        // A long name is drawn smaller, on one line, not cut at the row's
        // fixed height; the position column keeps its format.
        for (int c = 1; c < 9; ++c) {
            EXPECT_TRUE(s.at(r, c).shrink) << "column " << c;
            EXPECT_FALSE(s.at(r, c).wrap) << "column " << c;
        }
        EXPECT_FALSE(s.at(r, 0).shrink);
    }
    // The last row's border in the disposition column matches the first row's, so the ruling
    // reaches the end of the table.
    EXPECT_EQ(s.at(4, 7).border, s.at(2, 7).border);
    EXPECT_FALSE(s.at(0, 1).shrink); // the header as the template has it
}

TEST_F(ListExport, RowsFollowTheListsOrder)
{
    addThree();
    auto names = [](const XlrdSheet &s) {
        QStringList out;
        for (int r = 2; r < s.nrows; ++r)
            out << s.at(r, 3).value.toString();
        return out;
    };
    // Without an order, the rows follow the order in which the requests were stored.
    EXPECT_EQ(names(exportYear(2007, 2)),
              QStringList({QString::fromUtf8("ŞTEFĂNESCU ŢICU"), QString::fromUtf8("ANDREI MĂRIOARA"),
                           QStringLiteral("POPA ANA")}));
    // Ordered by name, alphabetically: ANDREI, POPA, ŞTEFĂNESCU.
    EXPECT_EQ(names(exportYear(2007, 2, QStringLiteral("SUBSEMN"))),
              QStringList({QString::fromUtf8("ANDREI MĂRIOARA"), QStringLiteral("POPA ANA"),
                           QString::fromUtf8("ŞTEFĂNESCU ŢICU")}));
    // Ordered by date, 1.3.2007 is the earliest, so ANDREI comes first.
    EXPECT_EQ(names(exportYear(2007, 2, QStringLiteral("DINDATA"))).first(),
              QString::fromUtf8("ANDREI MĂRIOARA"));
}

// There is no request of kind 3 in 2007. The template row stays with its markers (3 rows in all),
// but the #DBF cell is still emptied.
TEST_F(ListExport, NoRequestLeavesTheMarkersButDbf)
{
    addThree();
    const XlrdSheet s = exportYear(2007, 3);
    expectHeader(s);
    ASSERT_EQ(s.nrows, 3);
    EXPECT_EQ(s.at(2, 0).value.toString(), QStringLiteral("%NRCRT"));
    EXPECT_EQ(s.at(2, 1).value.toString(), QStringLiteral("#DINDATA"));
    EXPECT_EQ(s.at(2, 8).value.toString(), QStringLiteral("#DATADISP"));
    EXPECT_EQ(s.at(2, 9).value.toString(), QString());
}

TEST_F(ListExport, OneRequest)
{
    // The request is dated on a leap day. It gives no disposition, so column 7 is expected to be
    // blank.
    add(Request{9,
                {2024, 2, 29},
                5,
                "A",
                QStringLiteral("ION ION"),
                "1800101000001",
                QStringLiteral("ION A"),
                "5200101000001"});
    const XlrdSheet s = exportYear(2024, 1);
    ASSERT_EQ(s.nrows, 3);
    EXPECT_EQ(s.at(2, 0).value.toDouble(), 1);
    // 1.1.2024 is serial 45292, and 29.02 is day 60 of that year, so 45292 + 59 = 45351.
    EXPECT_EQ(s.at(2, 1).value.toDouble(), 45351); // 29.02.2024
    EXPECT_EQ(s.at(2, 7).type, 6);                 // not numbered: empty
}

TEST_F(ListExport, TenThousandRequests)
{
    QElapsedTimer timer;
    timer.start();
    // The timings are only logged; nothing is asserted on them.
    addMany(10000);
    qInfo("requests written in %lld ms", timer.restart());
    const XlrdSheet s = exportYear(2024, 2);
    qInfo("exported and read by xlrd in %lld ms", timer.elapsed());
    ASSERT_EQ(s.nrows, 10002);
    // Samples every 999th request: 1, 1000, 1999 and so on. Request i sits in row 1 + i. For
    // example, i = 1000 is in row 1001, and being even it is expected to carry a disposition
    // number (type 2), while odd ones are blank (type 6).
    for (int i = 1; i <= 10000; i += 999) {
        SCOPED_TRACE(i);
        const int r = 1 + i;
        EXPECT_EQ(s.at(r, 0).value.toDouble(), i);
        EXPECT_EQ(s.at(r, 2).value.toDouble(), i);
        EXPECT_EQ(s.at(r, 1).type, 3);
        EXPECT_EQ(s.at(r, 7).type, i % 2 ? 6 : 2);
        EXPECT_EQ(s.at(r, 5).value.toString(), QStringLiteral("COPIL %1").arg(i));
    }
    // The last row, 10001, holds position 10000, so no row was lost or repeated.
    EXPECT_EQ(s.at(10001, 0).value.toDouble(), 10000);
}

// The window's command (ExportRequestList) on a list longer than a sheet:
// the requests past the template's sheet go on "Lista (2)".
TEST_F(ListExport, SeventyThousandRequestsGoOnTwoSheets)
{
    addMany(70000);
    Query list;
    OpenRequestList(list, 2024, 2);
    int events = 0;
    QStringList opened;
    const ListExportHooks hooks{[&] { ++events; }, [&](const QString &path) { opened << path; }};
    const QString dest = ExportRequestList(ProgramDir(), list, hooks);
    EXPECT_EQ(opened, QStringList{dest});
    // One event before filling and one after each row: 1 + 70000.
    EXPECT_EQ(events, 1 + 70000);
    kovara::test::expectSeventyThousandRows(kovara::test::listRowsWithXlrd(dest));
}

// Markers written in small letters or with blanks around them are found;
// a "#" text naming no field stays.
TEST_F(ListExport, MarkersAreComparedTrimmedAndInCapitals)
{
    addThree();
    const QString templatePath = scratch.file("Exp0.xls");
    {
        // SetCellValue counts rows and columns from 1. Row 3 is the template row, read back as row
        // 2. Column 2 is read back as column 1.
        BiffWorkbook model;
        model.openBytes(ListModelBytes(), QStringLiteral("model"));
        // Lower-case letters with blanks around them must still be found as the date marker.
        model.SetCellValue(3, 2, QStringLiteral("  #dindata "));
        model.SetCellValue(3, 3, QStringLiteral("#NUEXISTA"));
        // Column 10 is emptied and the DBF marker moves to column 11 in lower case. Reading back,
        // column 10 (the eleventh column) must be empty in every row.
        model.SetCellValue(3, 10, QString());
        model.SetCellValue(3, 11, QStringLiteral(" #dbf"));
        model.SaveWorkbookAs(templatePath);
    }
    RequestListExport exporter;
    ASSERT_TRUE(exporter.OpenTemplate(templatePath));
    // The destination takes the template's number: Exp0.xls gives Dest0.xls.
    EXPECT_EQ(QFileInfo(exporter.destinationPath()).fileName(), QStringLiteral("Dest0.xls"));
    Query list;
    OpenRequestList(list, 2007, 2);
    exporter.FillTemplate(list);
    QStringList opened;
    exporter.setOpener([&](const QString &path) { opened << path; });
    exporter.FinishExport(true);
    EXPECT_EQ(opened, QStringList{exporter.destinationPath()});
    const XlrdSheet s = kovara::test::readWithXlrd(exporter.destinationPath()).value(0);
    EXPECT_EQ(s.nrows, 5);
    EXPECT_EQ(s.at(0, 1).value.toString(), QStringLiteral("Cererea"));
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(s.at(r, 1).type, 3);
        EXPECT_EQ(s.at(r, 2).value.toString(), QStringLiteral("#NUEXISTA"));
        EXPECT_EQ(s.at(r, 10).value.toString(), QString());
    }
}

// Whatever moves the list between two rows (a grid repainting over it)
// neither skips nor repeats a row, and the list ends where it stood.
TEST_F(ListExport, MovingTheListBetweenRowsChangesNothing)
{
    addThree();
    Query list;
    OpenRequestList(list, 2007, 2);
    // The list is put on its second record before the export; the export must leave it there.
    list.first();
    list.next();
    RequestListExport exporter;
    exporter.openModel();
    // The callback runs between rows and throws the list past its end. The export still writes
    // each of the three requests once, numbered 1 to 3 in order.
    exporter.FillTemplate(list, [&] {
        list.last();
        list.next(); // past the end
    });
    EXPECT_EQ(list.recNo(), 1);
    // The test names the destination itself and passes false to FinishExport. No opener is set.
    exporter.setDestinationPath(scratch.file("mutat.xls"));
    exporter.FinishExport(false);
    const XlrdSheet s = kovara::test::readWithXlrd(scratch.file("mutat.xls")).value(0);
    ASSERT_EQ(s.nrows, 5);
    for (int r = 2; r < 5; ++r)
        EXPECT_EQ(s.at(r, 0).value.toDouble(), r - 1);
    EXPECT_EQ(s.at(4, 3).value.toString(), QStringLiteral("POPA ANA"));
}

TEST_F(ListExport, TheCommandWritesNumberedFilesAndOpensTheResult)
{
    addThree();
    Query list;
    OpenRequestList(list, 2007, 2);
    QStringList opened;
    int events = 0;
    const ListExportHooks hooks{[&] { ++events; }, [&](const QString &path) { opened << path; }};
    // The first run writes the template Exp0.xls into the program folder and the result Dest0.xls
    // beside it.
    const QString first = ExportRequestList(ProgramDir(), list, hooks);
    EXPECT_EQ(first, QDir(ProgramDir()).filePath(QStringLiteral("Dest0.xls")));
    EXPECT_TRUE(QFile::exists(QDir(ProgramDir()).filePath(QStringLiteral("Exp0.xls"))));
    EXPECT_EQ(opened, QStringList{first});
    EXPECT_GE(events, 4); // before filling and after each row
    // Again: the files of the first export are reused, the template anew.
    QFile::resize(QDir(ProgramDir()).filePath(QStringLiteral("Exp0.xls")), 10);
    EXPECT_EQ(ExportRequestList(ProgramDir(), list, hooks), first);
    EXPECT_EQ(kovara::test::readWithXlrd(first).value(0).nrows, 5);
}

TEST_F(ListExport, ATemplateThatCannotBeWrittenOrReadIsNamedAndNothingOpens)
{
    addThree();
    Query list;
    OpenRequestList(list, 2007, 2);
    QStringList opened;
    const ListExportHooks hooks{{}, [&](const QString &path) { opened << path; }};

    // With no program folder, the template cannot be written. The error names Exp0.xls rather than
    // giving the generic no-open-workbook text.
    setProgramDir(scratch.file("lipsa")); // a program folder that is not there
    setDataDir(scratch.path() + QStringLiteral("/Data"));
    try {
        ExportRequestList(ProgramDir(), list, hooks);
        ADD_FAILURE() << "exported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Exp0.xls"))) << e.message().toStdString();
        EXPECT_NE(e.message(), NoOpenWorkbookText());
    }
    setProgramDir(scratch.path());

    // A file that is not a workbook is refused with an error naming it. A missing file only makes
    // OpenTemplate return false.
    kovara::test::writeAll(scratch.file("Exp7.xls"), "nu este un registru");
    RequestListExport exporter;
    exporter.setOpener([&](const QString &path) { opened << path; });
    EXPECT_FALSE(exporter.OpenTemplate(scratch.file("Exp9.xls")));
    try {
        exporter.OpenTemplate(scratch.file("Exp7.xls"));
        ADD_FAILURE() << "read";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Exp7.xls"))) << e.message().toStdString();
    }
    // With no template opened, finishing throws, and the opener is never called.
    EXPECT_THROW(exporter.FinishExport(true), Error);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
