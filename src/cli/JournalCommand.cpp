// kovara-cli journal: the journal of changes, by period, request and kind,
// as text, as CSV, or as the journal window's listing (PDF) and workbook.

#include "base/Dates.h"
#include "base/NativePath.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "engines/report/ReportRender.h"
#include "journal/JournalEvents.h"
#include "journal/JournalListing.h"
#include "shell/SelectionChecks.h"

#include <QDir>
#include <QFileInfo>

namespace kovara::cli {
namespace {

// Built on each call, so the listed event codes and names always follow what JournalEvents
// returns.
QString usageText()
{
    QString text = QStringLiteral(
        "Folosire: kovara-cli [--data DOSAR] journal [--from ZZ.LL.AAAA] [--to ZZ.LL.AAAA]\n"
        "              [--request IDCERERE] [--kind EVENIMENT] [--csv | -o "
        "FISIER.pdf|FISIER.xls|FISIER.csv]\n"
        "  datele ca zz.ll.aaaa, cu sau fara puncte (01.03.2026, 1.3.2026, 01032026, 2026-03-01)\n"
        "  EVENIMENT: codul sau numele\n");
    for (JournalEvent e : JournalEvents())
        text += QStringLiteral("    %1 (%2)\n").arg(JournalEventCode(e), JournalEventName(e));
    return text;
}

// With an empty problem only the usage is printed; otherwise the problem comes first, and both go
// to the error stream.
int usage(const Context &ctx, const QString &problem)
{
    if (!problem.isEmpty())
        ctx.err << problem << "\n";
    ctx.err << usageText();
    return ExitRefused;
}

} // namespace

int journalCommand(const Context &ctx)
{
    // Five options take a value; --csv is the only flag without one.
    Arguments args(ctx.args, {{QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--request"),
                               QStringLiteral("--kind"), QStringLiteral("-o")},
                              {QStringLiteral("--csv")}});
    // Any positional word is refused, and only the first is named. The refusal is recorded rather
    // than returned, so the single ok() check after the dates reports it.
    if (args.ok() && args.count() > 0)
        args.refuse(QStringLiteral("Cuvant neasteptat: %1").arg(args.word(0)));
    JournalFilter filter;
    // The dates are read before ok() is tested, so a refusal recorded while reading either option
    // is caught by the same check.
    if (args.has("--from"))
        filter.from = args.optionDate(QStringLiteral("--from"));
    if (args.has("--to"))
        filter.to = args.optionDate(QStringLiteral("--to"));
    if (!args.ok())
        return usage(ctx, args.problem());
    const bool csv = args.has("--csv");
    const QString output = args.value("-o");
    if (args.has("--request")) {
        bool ok = false;
        filter.request = args.value("--request").toLongLong(&ok);
        // Zero and negative numbers are refused as well as non-numbers; for example "--request 0"
        // fails the second test.
        if (!ok || filter.request <= 0)
            return usage(ctx, QStringLiteral("Cererea \"%1\" nu este un IDCERERE (un numar mai mare ca 0).")
                                  .arg(args.value("--request")));
    }
    if (args.has("--kind")) {
        // An empty result means the text matched no event code or name.
        filter.kind = JournalEventFromText(args.value("--kind"));
        if (!filter.kind)
            return usage(ctx,
                         QStringLiteral("Evenimentul \"%1\" nu este cunoscut.").arg(args.value("--kind")));
    }
    // Ordering is checked only when both bounds are given; a single bound leaves the period open
    // on the other side.
    if (filter.from.isValid() && filter.to.isValid()) {
        const SelectionProblem problem = CheckPeriod(filter.from, filter.to);
        if (!problem.ok())
            return usage(ctx, problem.text + QStringLiteral(" (--to este inainte de --from)"));
    }
    // The suffix is lowercased, so "-o jurnal.PDF" counts as pdf. With no -o it is empty, but it
    // is only used when an output is given.
    const QString suffix = QFileInfo(output).suffix().toLower();
    // Refuses -o together with --csv, and any -o whose suffix is not pdf, xls or csv; for example
    // "-o j.txt" is refused.
    if (!output.isEmpty() && (csv || (suffix != QLatin1String("pdf") && suffix != QLatin1String("xls") &&
                                      suffix != QLatin1String("csv"))))
        return usage(ctx, csv ? QStringLiteral("--csv si -o nu merg impreuna (-o FISIER.csv scrie CSV).")
                              : QStringLiteral("Fisierul rezultat se termina in .pdf, .xls sau .csv."));

    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return 1;
    // A read that yields no value is treated as an empty journal, so it ends in the no-events
    // message rather than an error code.
    const QList<JournalRow> rows =
        ReadJournal(ws->database(), ws->dataDir, filter).value_or(QList<JournalRow>{});

    if (!output.isEmpty()) {
        const QString path = QDir(output).absolutePath();
        QString written = path;
        // The PDF path reports pages and rows from the built document and returns early, unlike
        // the xls and csv paths, which share one message.
        if (suffix == QLatin1String("pdf")) {
            const report::ReportDocument doc = JournalListing(ws->constants, filter, rows);
            report::WritePdf(doc, path);
            ctx.out << NativePath(path) << ": pagini " << doc.pages.size() << ", randuri " << doc.rows
                    << ".\n";
            return 0;
        }
        // The workbook writer returns the path it actually wrote, and that path is printed; the
        // CSV writer keeps the requested path.
        if (suffix == QLatin1String("xls"))
            written = WriteJournalWorkbook(path, filter, rows);
        else
            WriteJournalCsv(path, rows);
        ctx.out << NativePath(written) << ": randuri " << rows.size() << ".\n";
        return 0;
    }
    // Without -o, --csv writes CSV to standard output. The no-events note goes to the error stream
    // so standard output holds only CSV.
    if (csv) {
        ctx.out << JournalCsv(rows);
        if (rows.isEmpty())
            ctx.err << NoJournalEventsText(filter) << "\n";
        return 0;
    }
    if (rows.isEmpty()) {
        ctx.out << NoJournalEventsText(filter) << "\n";
        return 0;
    }
    // Entries are separated by one blank line, with none before the first.
    bool first = true;
    for (const JournalEntry &entry : JournalEntries(rows)) {
        if (!first)
            ctx.out << "\n";
        ctx.out << JournalEventText(entry);
        first = false;
    }
    return 0;
}

} // namespace kovara::cli
