// The centralizer, ministry and annex 2 workbooks as papers: a program that
// reads them finds the values, types and places the Excel 2.1 form held
// (tests/exports/fixtures/*-excel21.cells.txt, what xlrd read in the files
// the earlier writer made of the same requests), and they print as their
// listings: headings bold and repeated on every page, every cell of the
// table ruled, columns as wide as their longest text, codes shown whole,
// landscape and fitted to the width of a page where the columns need it.

#include "ExportFixture.h"
#include "XlsReader.h"
#include "data/RequestTable.h"
#include "data/Workspace.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/SqlEngine.h"
#include "exports/TreasuryFile.h"
#include "exports/Workbooks.h"

#include <QFile>
#include <QJsonObject>
#include <functional>

using namespace kovara;
using namespace kovara::test;

namespace {

// A name of 32 characters, the longest the request table holds.
const QString kLongName = QStringLiteral("POPESCU-MARINESCU ALEXANDRA MARI");

struct Paper
{
    const char *name;
    const char *reference; // the cells the Excel 2.1 form held
    std::function<QString(const Workspace &, const QString &folder)> write;
    int headFirst, headLast; // the heading rows, repeated on every page
    int lastColumn;
    int counted; // a column holding a number on every line of the table
    bool landscape;
    QList<int> textCodes;   // columns of codes held as text
    QList<int> numberCodes; // columns of codes the ministry reads as numbers
};

QList<Paper> papers()
{
    return {
        {"centralizator",
         "centralizator-excel21.cells.txt",
         [](const Workspace &ws, const QString &) {
             return ExportCentralizer(ws, QDate(2008, 3, 1), QDate(2008, 3, 31));
         },
         8,
         10,
         7,
         3,
         true,
         {2, 5},
         {}},
        {"ministru",
         "ministru-excel21.cells.txt",
         [](const Workspace &ws, const QString &) { return ExportMinistry(ws, 7, 2007); },
         1,
         1,
         14,
         1,
         true,
         {},
         {5, 7}},
        {"anexa2",
         "anexa2-excel21.cells.txt",
         [](const Workspace &ws, const QString &folder) {
             CreateTreasuryFile(ws, folder,
                                {QDate(2008, 3, 1), QDate(2008, 3, 31), QDate(2008, 3, 5), QDate(2008, 3, 6),
                                 QDate(2008, 3, 7)});
             return ExportAnnex2(ws, folder + "/091234567_05-03-2008.dbf", QDate(2008, 3, 5));
         },
         9,
         10,
         5,
         1,
         false,
         {4},
         {}},
    };
}

class PaperWorkbooks : public ExportData
{
protected:
    QString folder() const { return scratch.file(QStringLiteral("trezorerie")); }

    // The applicant of the request `id` gets another name.
    void rename(const char *id, const QString &name)
    {
        Database::shared().detachAll();
        auto table = dbf::Table::open(RequestTablePath(), dbf::Mode::ReadWrite);
        const dbf::Field &key = table->fields().at(table->fieldIndex("IDCERERE"));
        const dbf::Field &subsemn = table->fields().at(table->fieldIndex("SUBSEMN"));
        for (qint64 r = 0; r < table->recordCount(); ++r) {
            QByteArray record = table->readRecord(r);
            if (record.mid(key.offset, key.length).trimmed() == id) {
                record.replace(subsemn.offset, subsemn.length, name.toLatin1().leftJustified(subsemn.length));
                table->writeRecord(r, record);
            }
        }
    }

    static QStringList reference(const char *file)
    {
        QFile f(sourcePath(QStringLiteral("tests/exports/fixtures/") + QLatin1String(file)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(PaperWorkbooks, AProgramReadsTheSameValuesTypesAndPlacesAsInTheExcel21Form)
{
    for (const Paper &p : papers()) {
        SCOPED_TRACE(p.name);
        const QString xls = p.write(ProgramWorkspace(), folder());
        EXPECT_EQ(valuesWithXlrd(xls), reference(p.reference));
        QFile::remove(xls);
    }
}

TEST_F(PaperWorkbooks, TheyPrintAsTheirListings)
{
    // A name as long as the table holds, in each paper (request 1 is a
    // layette of March 2008, request 7 a newborn allowance of iulie.2007).
    rename("1", kLongName);
    rename("7", kLongName);
    for (const Paper &p : papers()) {
        SCOPED_TRACE(p.name);
        const QString xls = p.write(ProgramWorkspace(), folder());
        const QList<XlrdSheet> sheets = readWithXlrd(xls);
        ASSERT_EQ(sheets.size(), 1);
        const XlrdSheet &s = sheets[0];
        const QJsonArray layout = layoutWithXlrd(xls);
        ASSERT_EQ(layout.size(), 1);
        const QJsonObject page = layout[0].toObject();
        EXPECT_EQ(page["titles"].toArray(), QJsonArray({QJsonArray({p.headFirst, p.headLast})}));
        EXPECT_EQ(page["landscape"].toBool(), p.landscape);
        EXPECT_TRUE(page["fit_width"].toBool());

        // The table: the heading and one row per line, up to the last data row.
        int lastRow = p.headLast;
        while (s.at(lastRow, p.counted - 1).type == 2)
            ++lastRow;
        ASSERT_GT(lastRow, p.headLast + 1);
        bool longNameShown = false;
        for (int c = 0; c < p.lastColumn; ++c) {
            SCOPED_TRACE(c + 1);
            const XlrdCell head = s.at(p.headFirst - 1, c);
            EXPECT_TRUE(head.bold) << head.value.toString().toStdString();
            int longest = 0;
            for (int r = p.headFirst - 1; r < lastRow; ++r) {
                const XlrdCell cell = s.at(r, c);
                if (r >= p.headLast) { // a line of the table: ruled on every side
                    EXPECT_EQ(cell.border, QJsonArray({1, 1, 1, 1})) << r + 1;
                    EXPECT_FALSE(cell.bold) << r + 1;
                }
                if (cell.type == 1 && !cell.wrap)
                    longest = std::max(longest, int(cell.value.toString().size()));
                if (cell.type == 1 && cell.value.toString().trimmed() == kLongName)
                    longNameShown = true;
                if (r >= p.headLast && p.textCodes.contains(c + 1)) {
                    EXPECT_EQ(cell.type, 1) << r + 1;
                    EXPECT_EQ(cell.format, "@") << r + 1;
                    EXPECT_EQ(cell.value.toString().trimmed().size(), 13) << r + 1;
                }
                if (r >= p.headLast && p.numberCodes.contains(c + 1)) {
                    EXPECT_EQ(cell.type, 2) << r + 1;
                    EXPECT_EQ(cell.format, "0") << r + 1; // every digit, never 2,97E+12
                }
            }
            EXPECT_GE(page["widths"].toObject()[QString::number(c + 1)].toDouble(), longest + 1);
        }
        EXPECT_TRUE(longNameShown);
        QFile::remove(xls);
    }
}

} // namespace
