// kovara-cli listing: the printed listings written to a PDF file, through
// the same operations as the report menu's entries.

#include "base/Dates.h"
#include "base/Error.h"
#include "cli/Arguments.h"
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

const char *const kListingUsage =
    "Folosire: kovara-cli [--data DOSAR] listing TIP DE_LA PANA_LA -o FISIER.pdf\n"
    "          kovara-cli [--data DOSAR] listing ministru LUNA.AN -o FISIER.pdf\n"
    "  TIP: borderou, borderou-handicap, stat-nn, stat-trusou, centralizator\n"
    "  datele ca zz.ll.aaaa (01.03.2010, 1.3.2010, 01032010, 2010-03-01), luna ca iulie.2007\n";

int usage(const Context &ctx, const QString &problem)
{
    if (!problem.isEmpty())
        ctx.err << problem << "\n";
    ctx.err << kListingUsage;
    return ExitRefused;
}

} // namespace

int listingCommand(const Context &ctx)
{
    Arguments args(ctx.args, {{QStringLiteral("-o")}, {}});
    const QString output = args.value("-o");
    if (!args.ok())
        return usage(ctx, args.problem());
    if (output.isEmpty() || args.count() == 0)
        return usage(ctx, {});
    const QString kind = args.word(0);
    const ListingSource source = DataFolderListingSource(ctx.dataDir);
    report::ReportDocument doc;
    int month = 0, year = 0;
    if (kind == QLatin1String("ministru")) {
        if (args.count() != 2 || !ParseMonthPaid(args.word(1), month, year))
            return usage(ctx, QStringLiteral("Luna se scrie ca numele lunii, punct si anul (iulie.2007)."));
        doc = MinistryListing(source, month, year);
    } else {
        if (args.count() != 3)
            return usage(ctx, {});
        const QDate start = args.date(1);
        const QDate end = args.date(2);
        if (!args.ok())
            return usage(ctx, args.problem());
        const SelectionProblem problem = CheckPeriod(start, end);
        if (!problem.ok()) {
            ctx.err << problem.text << "\n";
            return ExitRefused;
        }
        if (kind == QLatin1String("borderou") || kind == QLatin1String("borderou-handicap"))
            doc = BordereauListing(source, kind.endsWith(QLatin1String("handicap")), start, end);
        else if (kind == QLatin1String("stat-nn"))
            doc = NewbornPayrollListing(source, start, end);
        else if (kind == QLatin1String("stat-trusou"))
            doc = LayettePayrollListing(source, start, end);
        else if (kind == QLatin1String("centralizator"))
            doc = CentralizerListing(source, start, end);
        else
            return usage(ctx, QStringLiteral("Listare necunoscuta: %1").arg(kind));
    }
    report::WritePdf(doc, output);
    if (kind == QLatin1String("ministru")) {
        RecordProduced(Database::shared(), ctx.dataDir, JournalEvent::MinistryReport, MonthLine(month, year),
                       output);
    }
    ctx.out << QDir::toNativeSeparators(QDir(output).absolutePath()) << ": pagini " << doc.pages.size()
            << ", randuri " << doc.rows << ".\n";
    return 0;
}

} // namespace kovara::cli
