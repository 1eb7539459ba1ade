// One data folder, every paper of a period: the finance file, the treasury
// file, the payrolls, the centralizer and the ministry report pick the same
// requests and add up to the same amounts, each read back by a reader
// nobody here wrote (dbfread, xlrd) or from the pages as printed.

#include "ExportFixture.h"
#include "data/Workspace.h"
#include "exports/FinanceFile.h"
#include "exports/TreasuryFile.h"
#include "exports/Workbooks.h"
#include "listings/Listings.h"

#include <QRegularExpression>

using namespace kovara;
using namespace kovara::test;

namespace {

struct Totals
{
    int requests = 0;
    double amount = 0;
    bool operator==(const Totals &) const = default;
};

void PrintTo(const Totals &t, std::ostream *os)
{
    *os << t.requests << " requests, " << t.amount << " lei";
}

class PapersAgree : public ExportData
{
protected:
    // The records of a dBase file as dbfread reads them: how many, and the
    // sum of `field`.
    static Totals ofDbf(const QString &path, const QString &field)
    {
        Totals t;
        const QRegularExpression value(QStringLiteral("\\b%1=([0-9.]+)").arg(field));
        for (const QString &record : dbfRecords(path)) {
            ++t.requests;
            t.amount += value.match(record).captured(1).toDouble();
        }
        return t;
    }

    // The finance file of a kind and period, as dbfread reads it.
    Totals ofFinanceFile(const Workspace &ws, FinanceKind kind, const QDate &from, const QDate &to) const
    {
        const QString folder = scratch.file("finante/") + FinanceSubfolder(kind);
        CreateFinanceFile(ws, folder, FinanceSelection(kind, from, to));
        return ofDbf(folder + "/91234567.dbf", QStringLiteral("SUMA"));
    }

    // Whether a printed text of the listing reads `text`.
    static bool prints(const report::ReportDocument &doc, const QString &text)
    {
        for (const report::Page &page : doc.pages)
            for (const report::PlacedText &t : page.texts)
                if (t.text.trimmed() == text)
                    return true;
        return false;
    }
};

// The March 2008 layettes: five requests, 901.00 lei, whichever paper.
TEST_F(PapersAgree, LayettesOfAMonth)
{
    const Workspace ws = ProgramWorkspace();
    const QDate from(2008, 3, 1), to(2008, 3, 31);
    const Totals expected{5, 901.0};

    EXPECT_EQ(ofFinanceFile(ws, FinanceKind::Layette, from, to), expected);

    CreateTreasuryFile(ws, scratch.file("trezorerie"), {from, to, QDate(2008, 4, 5), {}, {}});
    EXPECT_EQ(ofDbf(scratch.file("trezorerie/091234567_05-04-2008.dbf"), QStringLiteral("SUMA")), expected);

    const report::ReportDocument payroll = LayettePayrollListing(ProgramListingSource(), from, to);
    EXPECT_EQ(payroll.rows, expected.requests);
    EXPECT_TRUE(prints(payroll, QStringLiteral("901.00")));

    // The centralizer lists each child of a request: its shares add up to
    // the requests' amounts.
    const report::ReportDocument centralizer = CentralizerListing(ProgramListingSource(), from, to);
    EXPECT_TRUE(prints(centralizer, QStringLiteral("901.00")));
    const QString workbook = ExportCentralizer(ws, from, to, scratch.file("centralizator.xls"));
    double shares = 0;
    QSet<QString> applicants;
    for (const QString &cell : xlsCells(workbook)) {
        // "row,column type value | ..." of the table's lines (from row 11)
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+),(\\d) (\\w+) ([^|]*)\\|")).match(cell);
        if (!m.hasMatch() || m.captured(1).toInt() < 11 || m.captured(4).trimmed() == "TOTAL")
            continue;
        if (m.captured(2) == "2" && m.captured(3) == "text")
            applicants.insert(m.captured(4).trimmed());
        if (m.captured(2) == "7" && m.captured(3) == "number" && !cell.contains("bold"))
            shares += m.captured(4).toDouble();
    }
    EXPECT_EQ((Totals{int(applicants.size()), shares}), expected);
}

// The newborn allowances registered in June 2007 are those paid for July:
// two requests, 70,204 lei, in the finance file, the payroll and the
// ministry report.
TEST_F(PapersAgree, NewbornAllowancesOfAMonth)
{
    const Workspace ws = ProgramWorkspace();
    const QDate from(2007, 6, 1), to(2007, 6, 30);
    const Totals expected{2, 70204.0};

    EXPECT_EQ(ofFinanceFile(ws, FinanceKind::NewbornAllowance, from, to), expected);

    const report::ReportDocument payroll = NewbornPayrollListing(ProgramListingSource(), from, to);
    EXPECT_EQ(payroll.rows, expected.requests);
    EXPECT_TRUE(prints(payroll, QStringLiteral("70,204.00")) || prints(payroll, QStringLiteral("70204.00")));

    const report::ReportDocument ministry = MinistryListing(ProgramListingSource(), 7, 2007);
    EXPECT_EQ(ministry.rows, expected.requests);
}

} // namespace
