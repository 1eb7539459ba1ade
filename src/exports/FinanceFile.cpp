/*
 * Produces the finance report as a dBase table, and prepares the headings and query for listing
 * such a table. CreateFinanceFile runs every check first: period, model table, county number,
 * fiscal code, then requests selected. Only then does it create the folder and fill a copy of the
 * RapAj.DBF model, one record per request, ordered by applicant. The file is named from the county
 * number and the fiscal code. PrepareFinanceListing accepts a file only under that name. The
 * helpers for subfolder, selection and subtitle each choose between the layette and the newborn
 * allowance by FinanceKind.
 */
#include "exports/FinanceFile.h"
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

namespace kovara {
namespace {

const QString kTitle = QStringLiteral("Raport Finante");

} // namespace

QString FinanceSubfolder(FinanceKind kind)
{
    return kind == FinanceKind::Layette ? QStringLiteral("TRUSOU_NN") : QStringLiteral("ALOCAT_NN");
}

// Only the request type differs by kind; the period is passed through as given.
RequestSelection FinanceSelection(FinanceKind kind, const QDate &from, const QDate &to)
{
    return {kind == FinanceKind::Layette ? LayetteTip() : NewbornTip(), from, to};
}

// County and fiscal code are joined with no separator: county 12 with code "345" gives
// "12345.dbf".
QString FinanceFileName(int county, const QString &fiscalCode)
{
    return QString::number(county) + fiscalCode + QStringLiteral(".dbf");
}

// Splits at the first blank: "POP ION MARIA" gives "POP" and "ION MARIA". Without a blank the
// whole text is the last name. A leading blank gives an empty last name and puts the rest in the
// first name.
SplitName SplitApplicantName(const QString &subsemn)
{
    const qsizetype blank = subsemn.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {subsemn, QString()};
    return {subsemn.left(blank), subsemn.mid(blank + 1).trimmed()};
}

ReportOutcome CreateFinanceFile(const Workspace &ws, const QString &folder, const RequestSelection &selection,
                                const ReportProgress &progress)
{
    // Every check before anything on disk is touched: a period the dialog
    // refuses or that selects nothing never replaces an older file.
    CheckReportPeriod(selection.from, selection.to, kTitle);
    const QString model = ModelTable(ws, QStringLiteral("RapAj.DBF"), kTitle);
    const int county = CountyNumber(ws.constants, kTitle);
    const QString cf = CheckedFiscalCode(ws.constants, kTitle);
    Query rows(ws.database());
    const RequestCondition requested = RequestedInPeriod(selection.tip, selection.from, selection.to);
    // Ordered by SUBSEMN, so the records follow in applicant order.
    rows.open(QStringLiteral("SELECT SUBSEMN, CNP, CUANTUM\nFROM %1\nWHERE %2\nORDER BY SUBSEMN")
                  .arg(ws.requestTable(), requested.sql),
              requested.values);
    const int total = rows.rowCount();
    // Refused before MakeReportFolder, so an empty period creates no folder and leaves any older
    // file in place.
    if (total == 0)
        throw SelectionRefusal(kTitle, NoRequestsInPeriodText());
    MakeReportFolder(folder, kTitle);
    // The target path goes through findFileNoCase and is then checked by CheckReplaceable before
    // the model is copied over it.
    const QString target = findFileNoCase(QDir(folder).filePath(FinanceFileName(county, cf)));
    CheckReplaceable(target, kTitle);

    // Progress is optional. It reports (0, total) once before filling, then (done, total) after
    // each appended record.
    if (progress)
        progress(0, total);
    // The county number and fiscal code are the same in every record, so they are built once
    // outside the loop.
    const QString codjud = QString::number(county);
    FillModelCopy(model, target, kTitle, [&](dbf::Table &table) {
        int done = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            const QVariant subsemn = rows.value(QStringLiteral("SUBSEMN"));
            // A null SUBSEMN is split as an empty string, which leaves both name fields empty.
            const SplitName name = SplitApplicantName(subsemn.isNull() ? QString() : subsemn.toString());
            QByteArray record = table.blankRecord();
            SetField(table, record, "CODJUD", codjud);
            SetField(table, record, "CODFISC", cf);
            SetField(table, record, "CNP", rows.text(QStringLiteral("CNP")));
            SetField(table, record, "NUME", name.nume);
            SetField(table, record, "PRENUME", name.prenume);
            SetField(table, record, "SUMA", Currency(rows.amount(QStringLiteral("CUANTUM"))));
            table.appendRecord(record);
            if (progress)
                progress(++done, total);
        }
    });
    // Closed only after FillModelCopy has consumed the rows inside its callback.
    rows.close();

    ReportOutcome out;
    out.path = QDir::toNativeSeparators(target);
    out.rows = total;
    out.title = kTitle;
    out.text =
        QStringLiteral("Fisierul de raportat se numeste ") + out.path + QStringLiteral(".") + LineBreak() +
        QStringLiteral("Urmeaza sa-l copiati pe CD folosind programul NERO sau sa-l trimiteti prin email.");
    return out;
}

QString FinanceListingSubtitle(FinanceKind kind)
{
    return kind == FinanceKind::Layette
               ? QStringLiteral("cu beneficiarii de trusouri pentru copii nou-nascuti,")
               : QStringLiteral("cu beneficiarii de alocatii pentru copii nou-nascuti,");
}

// The chosen file is accepted only if its bare name matches FinanceFileName, with both sides
// upper-cased, so "12345.DBF" and "12345.dbf" are both accepted. The folder is not checked. The
// fiscal code is taken from the constants as it stands.
FinanceListing PrepareFinanceListing(const MunicipalityConstants &c, const QString &file, FinanceKind kind,
                                     const QDate &from, const QDate &to)
{
    const QString title = QStringLiteral("Listare DBF Finante");
    const int county = CountyNumber(c, title);
    const QString expected = FinanceFileName(county, c.CF).toUpper();
    if (QFileInfo(file).fileName().toUpper() != expected)
        throw ReportRefusal(title, QStringLiteral("Fisierul ales nu este cel de raportat la finante!") +
                                       LineBreak() + QStringLiteral("Acesta trebuie sa aiba numele: ") +
                                       expected + QStringLiteral(" !"));
    FinanceListing l;
    l.file = file;
    l.county = QString::number(county) + QStringLiteral("  JUDETUL ") + c.JUDET;
    l.unit = c.CF + QStringLiteral("  CONSILIUL LOCAL ") + c.LOCALIT.toUpper();
    l.subtitle = FinanceListingSubtitle(kind);
    l.period = QStringLiteral("in perioada ") + FormatDate(from) + QStringLiteral(" - ") + FormatDate(to);
    l.mayor = c.PRIMAR;
    return l;
}

QString FinanceListingStatement(const QString &table)
{
    // COALESCE keeps NUMEX from becoming null when one part is null. With NUME "POP" and PRENUME
    // null, NUMEX is "POP " rather than null.
    return QStringLiteral(
               "SELECT COALESCE(NUME, '') || ' ' || COALESCE(PRENUME, '') AS NUMEX, NUME, PRENUME, CNP, "
               "SUMA\nFROM ") +
           table + QStringLiteral("\nORDER BY NUME, PRENUME");
}

} // namespace kovara
