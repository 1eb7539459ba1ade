// kovara-cli listing: the printed listings written to a PDF file, through
// the same operations as the report menu's entries.

#include "base/Dates.h"
#include "base/Error.h"
#include "cli/Commands.h"
#include "data/Journal.h"
#include "engines/dbf/SqlEngine.h"
#include "engines/report/ReportRender.h"
#include "listings/Listings.h"
#include "shell/Formats.h"
#include "shell/SelectionChecks.h"
#include "shell/TextHelpers.h"

#include <QDir>

namespace kovara::cli {
namespace {

// Usage text printed on each refusal; the ministry listing takes a month, and the other kinds take
// a start and an end date.
const char *const kListingUsage =
    "Folosire: kovara-cli [--data DOSAR] listing TIP DE_LA PANA_LA -o FISIER.pdf\n"
    "          kovara-cli [--data DOSAR] listing ministru LUNA.AN -o FISIER.pdf\n"
    "  TIP: borderou, borderou-handicap, stat-nn, stat-trusou, centralizator\n"
    "  datele ca zz.ll.aaaa (01.03.2010), luna ca iulie.2007\n";

// Throws an Error instead of returning an exit code, so a malformed date leaves listingCommand
// through the exception.
QDate dateArgument(const QString &text)
{
    const QDate d = ParseDate(text);
    if (!d.isValid())
        throw Error(QStringLiteral("Data \"%1\" nu este de forma zz.ll.aaaa.").arg(text));
    return d;
}

} // namespace

int listingCommand(const Context &ctx)
{
    // Works on a copy so that -o and its value can be removed, leaving the kind followed only by
    // its own arguments.
    QStringList args = ctx.args;
    QString output;
    // Only the first -o is taken. If it is the last word its value is missing, output stays empty
    // and the usage is printed; for example ["borderou","01.03.2010","31.03.2010","-o","a.pdf"]
    // leaves three words.
    const qsizetype o = args.indexOf(QStringLiteral("-o"));
    if (o >= 0 && o + 1 < args.size()) {
        output = args.at(o + 1);
        args.remove(o, 2);
    }
    if (output.isEmpty() || args.isEmpty()) {
        ctx.err << kListingUsage;
        // This command returns the literal 2 on its refusals rather than a named exit code.
        return 2;
    }
    const QString kind = args.takeFirst();
    const ListingSource source = DataFolderListingSource(ctx.dataDir);
    report::ReportDocument doc;
    // "ministru" takes exactly one month argument; every other kind takes exactly two dates.
    if (kind == QLatin1String("ministru")) {
        int month = 0, year = 0;
        if (args.size() != 1 || !ParseMonthPaid(args.first(), month, year)) {
            ctx.err << "Luna se scrie ca numele lunii, punct si anul (iulie.2007).\n" << kListingUsage;
            return 2;
        }
        doc = MinistryListing(source, month, year);
    } else {
        if (args.size() != 2) {
            ctx.err << kListingUsage;
            return 2;
        }
        const QDate start = dateArgument(args.at(0));
        const QDate end = dateArgument(args.at(1));
        // The period is checked before any listing is built, so a refused period writes no file.
        const SelectionProblem problem = CheckPeriod(start, end);
        if (!problem.ok()) {
            ctx.err << problem.text << "\n";
            return 2;
        }
        // Both bordereau kinds share one builder; the handicap variant is chosen by the kind's
        // suffix.
        if (kind == QLatin1String("borderou") || kind == QLatin1String("borderou-handicap"))
            doc = BordereauListing(source, kind.endsWith(QLatin1String("handicap")), start, end);
        else if (kind == QLatin1String("stat-nn"))
            doc = NewbornPayrollListing(source, start, end);
        else if (kind == QLatin1String("stat-trusou"))
            doc = LayettePayrollListing(source, start, end);
        else if (kind == QLatin1String("centralizator"))
            doc = CentralizerListing(source, start, end);
        else {
            ctx.err << "Listare necunoscuta: " << kind << "\n" << kListingUsage;
            return 2;
        }
    }
    // The PDF is written to the output exactly as given; only the printed path below is made
    // absolute.
    report::WritePdf(doc, output);
    // Only the ministry listing is recorded in the journal. The month is parsed again because the
    // earlier variables were local to that branch, and that parse already succeeded for the same
    // text.
    if (kind == QLatin1String("ministru")) {
        int month = 0, year = 0;
        ParseMonthPaid(args.first(), month, year);
        RecordProduced(Database::shared(), ctx.dataDir, JournalEvent::MinistryReport, MonthLine(month, year),
                       output);
    }
    ctx.out << QDir::toNativeSeparators(QDir(output).absolutePath()) << ": pagini " << doc.pages.size()
            << ", randuri " << doc.rows << ".\n";
    return 0;
}

} // namespace kovara::cli
