/*
 * Writes the treasury file of the layette requests and reads such a file back for its two annexes.
 * CreateTreasuryFile runs every check, selects the period's requests and fills a copy of the model
 * table with one record per request; the file name is built from TreasuryPrefix and the transfer
 * date. CheckTreasuryFileName compares a chosen file's name with that same prefix before
 * ReadAnnex2Rows and Annex3Pairs open the file through a ChosenFile. TreasuryAnnexLabels,
 * Annex2Total and Annex3Pairs turn the municipality constants and the file's rows into the texts
 * the annexes print.
 */
#include "exports/TreasuryFile.h"
#include "base/FileNames.h"

#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "data/Settings.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/Formats.h"
#include "shell/SelectionChecks.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace kovara {
namespace {

const QString kTitle = QStringLiteral("Raport DBF Trezorerie");

// A chosen treasury file, attached read-only to an engine of its own.
struct ChosenFile
{
    Database db;
    QString table;
    // The table alias is fixed, so every query names the file's table as trezorerie whatever the
    // file itself is called.
    explicit ChosenFile(const QString &path)
    {
        table = QStringLiteral("trezorerie");
        db.attach(table, path, true);
    }
};

QString twoDigits(int n)
{
    // The field width is a minimum and pads with zeros: 5 gives "05", 12 gives "12", and 123 keeps
    // all three digits.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A sum as the engine's text of a number: no trailing zeros, "." before decimals.
QString sumText(double value)
{
    // Rounds to cents before formatting, and 'g' with 15 digits drops trailing zeros: 1234.567
    // becomes 1234.57 and gives "1234.57", while 1234.5 gives "1234.5".
    return QString::number(std::round(value * 100.0) / 100.0, 'g', 15);
}

} // namespace

QString TreasuryPrefix(int county, const QString &fiscalCode)
{
    // County 9 and fiscal code "1234567" give "091234567".
    return twoDigits(county) + fiscalCode;
}

QString TreasuryFileName(int county, const QString &fiscalCode, const QDate &transfer)
{
    // For that prefix and a transfer on the 5th of month 3, the name is "091234567_05-03-"
    // followed by the four-digit year and ".dbf".
    return TreasuryPrefix(county, fiscalCode) + QStringLiteral("_") +
           transfer.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".dbf");
}

ReportOutcome CreateTreasuryFile(const Workspace &ws, const QString &folder, const TreasuryDates &dates,
                                 const ReportProgress &progress)
{
    // Every check before anything on disk is touched: a period the dialog
    // refuses or that selects nothing never replaces an older file.
    CheckReportPeriod(dates.from, dates.to, QStringLiteral("Raport Trezorerie"));
    const QString model = ModelTable(ws, QStringLiteral("ModelTrz.DBF"), kTitle);
    const int county = CountyNumber(ws.constants, kTitle);
    const QString cf = CheckedFiscalCode(ws.constants, QStringLiteral("Raport Finante"));
    Query rows(ws.database());
    const RequestCondition requested = RequestedInPeriod(LayetteTip(), dates.from, dates.to);
    // Selects only the columns the records need, in applicant order, so the file's rows come out
    // sorted by SUBSEMN.
    rows.open(QStringLiteral("SELECT SUBSEMN, CNP, CUANTUM, NRCOPII\nFROM %1\nWHERE %2\nORDER BY SUBSEMN")
                  .arg(ws.requestTable(), requested.sql),
              requested.values);
    // This count is used twice: an empty period is refused here, and it is also the total the
    // progress callback reports.
    const int total = rows.rowCount();
    if (total == 0)
        throw SelectionRefusal(QStringLiteral("Raport Trezorerie"), NoRequestsInPeriodText());
    // The folder is created only after the selection is known to hold rows, so a refused period
    // leaves the disk untouched.
    MakeReportFolder(folder, kTitle);
    const QString target =
        findFileNoCase(QDir(folder).filePath(TreasuryFileName(county, cf, dates.transfer)));
    CheckReplaceable(target, QStringLiteral("Raport Trezorerie"));

    // The callback hears 0 of total before the first record and done of total after each appended
    // record, ending at total of total.
    if (progress)
        progress(0, total);
    // CODJUD is the county number without padding, so county 9 is written as "9" even though the
    // file name starts with "09".
    const QString codjud = QString::number(county);
    // The lambda reads the query by reference, so the query must stay open until the fill returns;
    // it is closed only after FillModelCopy.
    FillModelCopy(model, target, QStringLiteral("Raport Trezorerie"), [&](dbf::Table &table) {
        int done = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            // Each record starts blank from the model's layout, and only the named fields are set;
            // every other field keeps its blank value.
            QByteArray record = table.blankRecord();
            SetField(table, record, "CODJUD", codjud);
            SetField(table, record, "CODFISC", cf);
            SetField(table, record, "CNP", rows.text(QStringLiteral("CNP")));
            SetField(table, record, "CODAJUT", QStringLiteral("060"));
            SetField(table, record, "NUMEPREN", rows.text(QStringLiteral("SUBSEMN")));
            SetField(table, record, "DTPLATCRT", dates.payment);
            SetField(table, record, "DATA_PREL", dates.takeover);
            SetField(table, record, "SUMA", Currency(rows.amount(QStringLiteral("CUANTUM"))));
            SetField(table, record, "NRPERS", CountedChildren(rows.integer(QStringLiteral("NRCOPII"))));
            table.appendRecord(record);
            if (progress)
                progress(++done, total);
        }
    });
    rows.close();

    ReportOutcome out;
    // The path is shown in native separators both in the outcome and in the message text built
    // from it.
    out.path = QDir::toNativeSeparators(target);
    out.rows = total;
    out.title = QStringLiteral("Raport Trezorerie");
    out.text = QStringLiteral("Fisierul de raportat se numeste ") + out.path + QStringLiteral(".") +
               LineBreak() +
               QStringLiteral("Urmeaza sa-l copiati pe CD folosind programul NERO sau pe disketa.");
    return out;
}

TreasuryLabels TreasuryAnnexLabels(const MunicipalityConstants &c, const QDate &transfer)
{
    TreasuryLabels l;
    // The county label uses CountyCode of the county name, followed by two blanks and the name
    // itself.
    l.county = QString::number(CountyCode(c.JUDET)) + QStringLiteral("  JUDETUL ") + c.JUDET;
    l.unit = c.CF + QStringLiteral("  CONSILIUL LOCAL ") + c.LOCALIT.toUpper();
    // Day and month are padded to two digits, while the year is printed as it stands.
    l.date = QStringLiteral("in ziua ") + twoDigits(transfer.day()) + QStringLiteral(" luna ") +
             twoDigits(transfer.month()) + QStringLiteral(" anul ") + QString::number(transfer.year());
    l.mayor = c.PRIMAR;
    return l;
}

void CheckTreasuryFileName(const MunicipalityConstants &c, const QString &file, const QString &title)
{
    const QString prefix = TreasuryPrefix(CountyCode(c.JUDET), c.CF);
    // Both sides are upper-cased and the prefix may appear anywhere in the name, so
    // "x091234567_copie.DBF" passes while a file of another county or fiscal code does not.
    if (!QFileInfo(file).fileName().toUpper().contains(prefix.toUpper()))
        throw ReportRefusal(title, QStringLiteral("Fisierul ales nu este cel de raportat la Trezorerie!") +
                                       LineBreak() +
                                       QStringLiteral("Acesta trebuie sa aiba numele de forma: ") + prefix +
                                       QStringLiteral("_zz-ll-aaaa.dbf !"));
}

QList<Annex2Row> ReadAnnex2Rows(const MunicipalityConstants &c, const QString &file)
{
    const QString title = QStringLiteral("Anexa 2 Trezorerie");
    CheckTreasuryFileName(c, file, title);
    {
        // The inner scope releases this table before ChosenFile attaches the same file, so the two
        // opens never overlap.
        const std::unique_ptr<dbf::Table> table = dbf::Table::open(file);
        if (table->fieldIndex("NUMEPREN") < 0)
            throw ReportRefusal(title,
                                QStringLiteral("Fisierul ales nu este cel de raportat la Trezorerie!"));
    }
    ChosenFile chosen(file);
    Query q(chosen.db);
    // Rows are ordered by NUMEPREN, which is the name column that CreateTreasuryFile filled from
    // SUBSEMN.
    q.open(QStringLiteral("SELECT NUMEPREN, NRPERS, CNP, SUMA\nFROM ") + chosen.table +
           QStringLiteral("\nORDER BY NUMEPREN"));
    QList<Annex2Row> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.text(QStringLiteral("NUMEPREN")), q.integer(QStringLiteral("NRPERS")),
                     q.text(QStringLiteral("CNP")), q.amount(QStringLiteral("SUMA"))});
    q.close();
    return rows;
}

double Annex2Total(const QList<Annex2Row> &rows)
{
    // Added in cents, so that the total is exactly the sum of the amounts shown.
    qint64 cents = 0;
    for (const Annex2Row &r : rows)
        cents += std::llround(r.amount * 100.0);
    return double(cents) / 100.0;
}

QList<QPair<QString, QString>> Annex3Pairs(const MunicipalityConstants &c, const QString &file,
                                           const QDate &transfer)
{
    CheckTreasuryFileName(c, file, QStringLiteral("Listare DBF Trezorerie"));
    ChosenFile chosen(file);
    Query q(chosen.db);
    // The titulari are the file's rows, one per person paid (as annex 2
    // lists them), not the children each of them counts.
    q.open(QStringLiteral("SELECT COUNT(*) AS NR, SUM(SUMA) AS TOTAL\nFROM ") + chosen.table);
    // NR counts the file's rows, while NRPERS is left out, so three records each counting two
    // children still give "3".
    const QString nr = QString::number(q.integer(QStringLiteral("NR")));
    // The sum is formatted through sumText, so the [SUMA] value has at most two decimals and no
    // trailing zeros.
    const QString total = sumText(q.amount(QStringLiteral("TOTAL")));
    q.close();
    QList<QPair<QString, QString>> pairs{
        {QStringLiteral("[CODJUD]"), QString::number(CountyCode(c.JUDET))},
        {QStringLiteral("[DENUMJUD]"), c.JUDET},
        {QStringLiteral("[CODUNIT]"), c.CF},
        {QStringLiteral("[DENUMUNIT]"), QStringLiteral("Consiliul local ") + c.LOCALIT},
        {QStringLiteral("[NR]"), nr},
        {QStringLiteral("[SUMA]"), total},
        {QStringLiteral("[DATA]"), FormatDate(transfer)},
        {QStringLiteral("[PRIMAR]"), c.PRIMAR},
    };
    // The directorates as administration holds them; one not set stays in
    // the document as written.
    for (const ConstantKey &k : DirectorateKeys())
        if (!(c.*k.value).trimmed().isEmpty())
            pairs.append({QLatin1Char('[') + QLatin1String(k.key) + QLatin1Char(']'), c.*k.value});
    return pairs;
}

} // namespace kovara
