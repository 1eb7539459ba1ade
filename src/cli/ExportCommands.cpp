// kovara-cli export centralizator|ministru, finance and treasury: the
// workbooks and the dBase files handed to the ministry, the finance office
// and the treasury, through the same operations as the report menu.

#include "base/Paths.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/Settings.h"
#include "engines/report/ReportRender.h"
#include "exports/FinanceFile.h"
#include "exports/ReportListings.h"
#include "exports/TreasuryAnnex3.h"
#include "exports/TreasuryFile.h"
#include "exports/Workbooks.h"
#include "shell/Formats.h"
#include "shell/SelectionChecks.h"
#include "shell/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <optional>

namespace kovara::cli {
namespace {

// Writes the problem, then the usage text, and gives exit code 2.
int usage(const Context &ctx, const QString &problem, const char *usageText)
{
    ctx.err << problem << "\n" << usageText;
    return ExitRefused;
}

// The workbook named by -o, its folder made when missing.
QString outputFile(const QString &given)
{
    // The path is taken relative to the working folder; only the parent folders are made, the file
    // itself is left to the writer, and a failed mkpath is not reported here.
    const QString path = QDir(given).absolutePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// Turns the program's line breaks, as LineBreak() gives them, into the terminal's "\n" for
// refusals and outcomes.
QString plain(QString text)
{
    return text.replace(LineBreak(), QStringLiteral("\n"));
}

// The period check of the selection dialog: a refusal is written with the
// command's title, as the dialog shows it, and nothing is touched.
bool periodAccepted(const Context &ctx, const QString &title, const QDate &from, const QDate &to)
{
    // The same check the selection dialog applies, CheckPeriod; the caller ends with exit code 2
    // on false.
    const SelectionProblem problem = CheckPeriod(from, to);
    if (problem.ok())
        return true;
    ctx.err << title << ": " << problem.text << "\n";
    return false;
}

// Every option of these commands takes a value; none stands alone, so a flag such as --csv is
// refused as unknown.
const OptionRules kOutput{{QStringLiteral("-o")}, {}};
const OptionRules kTreasuryOptions{{QStringLiteral("--transfer"), QStringLiteral("--takeover"),
                                    QStringLiteral("--payment"), QStringLiteral("-o")},
                                   {}};
const OptionRules kAnnexOptions{{QStringLiteral("--transfer"), QStringLiteral("-o")}, {}};

// Runs an operation; a refusal is written with its title, exit code 1, or
// 2 for a choice the selection dialog refuses (a period without requests).
template <typename F> int guarded(const Context &ctx, F run)
{
    // Only the two refusals are caught; any other exception leaves the command to its caller.
    try {
        return run();
    } catch (const SelectionRefusal &r) {
        ctx.err << r.title() << ": " << plain(r.message()) << "\n";
        return ExitRefused;
    } catch (const ReportRefusal &r) {
        ctx.err << r.title() << ": " << plain(r.message()) << "\n";
        return ExitReported;
    }
}

const char *const kExportUsage =
    "Folosire: kovara-cli [--data DOSAR] export lista TIP AN [--sort COLOANA] -o FISIER.xls\n"
    "          kovara-cli [--data DOSAR] export centralizator DE_LA PANA_LA -o FISIER.xls\n"
    "          kovara-cli [--data DOSAR] export ministru LUNA.AN -o FISIER.xls\n"
    "  datele ca zz.ll.aaaa (1.3.2008, 01032008, 2008-03-01); LUNA ca nume (iulie) sau numar (7)\n";

// The words are the kind and two dates, as in "centralizator 01.03.2008 31.03.2008"; both dates
// are read before ok() is tested, so the first bad one is named.
int exportCentralizer(const Context &ctx, const Workspace &ws, Arguments &w)
{
    if (w.count() != 3)
        return usage(ctx, QStringLiteral("Perioada trebuie data ca doua date zz.ll.aaaa."), kExportUsage);
    const QDate from = w.date(1), to = w.date(2);
    if (!w.ok())
        return usage(ctx, w.problem(), kExportUsage);
    if (!periodAccepted(ctx, QStringLiteral("Export Centralizator"), from, to))
        return ExitRefused;
    // The folder of the -o file is made only inside guarded, once the period has passed.
    return guarded(ctx, [&] {
        const QString file = ExportCentralizer(ws, from, to, outputFile(w.value("-o")));
        ctx.out << "Centralizatorul a fost scris in " << QDir::toNativeSeparators(file) << ".\n";
        return 0;
    });
}

int exportMinistry(const Context &ctx, const Workspace &ws, const Arguments &w)
{
    const QString given = w.word(1);
    const qsizetype dot = given.lastIndexOf(QLatin1Char('.'));
    // For "iulie.2007" the dot is at 5: month text "iulie", year 2007; the text is lowered before
    // the name lookup.
    const QString monthText = given.left(dot).toLower();
    bool yearOk = false, numberOk = false;
    const int year = given.mid(dot + 1).toInt(&yearOk);
    int month = monthText.toInt(&numberOk);
    // A month that is neither a number nor a name gives indexOf -1, so month 0, which is refused
    // below.
    if (!numberOk)
        month = int(MonthNames().indexOf(monthText)) + 1;
    // Checked after the split, which is harmless on a missing word: then dot is -1 and the dot < 0
    // test refuses.
    if (w.count() != 2 || dot < 0 || !yearOk || month < 1 || month > 12)
        return usage(ctx, QStringLiteral("Luna trebuie data ca LUNA.AN (iulie.2007 sau 7.2007)."),
                     kExportUsage);
    return guarded(ctx, [&] {
        // As with the centralizer, the output folder is made only once the month has been
        // accepted.
        const QString file = ExportMinistry(ws, month, year, outputFile(w.value("-o")));
        ctx.out << "Raportarea pentru " << MonthName(month) << "." << year << " a fost scrisa in "
                << QDir::toNativeSeparators(file) << ".\n";
        return 0;
    });
}

const char *const kFinanceUsage =
    "Folosire: kovara-cli [--data DOSAR] finance nn|trusou DE_LA PANA_LA -o DOSAR\n";

const char *const kTreasuryUsage = "Folosire: kovara-cli [--data DOSAR] treasury DE_LA PANA_LA --transfer "
                                   "DATA --takeover DATA --payment DATA -o "
                                   "DOSAR\n";

const char *const kAnnexUsage =
    "Folosire: kovara-cli [--data DOSAR] annex2 FISIER.dbf --transfer DATA -o FISIER.pdf|FISIER.xls\n"
    "          kovara-cli [--data DOSAR] annex3 FISIER.dbf --transfer DATA -o FISIER.rtf\n";

const char *const kFinanceListUsage =
    "Folosire: kovara-cli [--data DOSAR] finance-list FISIER.dbf nn|trusou DE_LA PANA_LA -o FISIER.pdf\n";

void reportOutcome(const Context &ctx, const ReportOutcome &o)
{
    ctx.out << plain(o.text) << "\n";
}

} // namespace

int exportCommand(const Context &ctx)
{
    // "lista" as the first word hands the whole command over before these words are parsed with
    // only -o known, so its --sort is not refused here.
    if (ctx.args.value(0) == QLatin1String("lista"))
        return exportListCommand(ctx);
    Arguments w(ctx.args, kOutput);
    if (!w.ok())
        return usage(ctx, w.problem(), kExportUsage);
    // word(0) is the kind; the remaining words are read by the kind's own function.
    const QString kind = w.word(0);
    if (kind != QLatin1String("centralizator") && kind != QLatin1String("ministru"))
        return usage(ctx, QStringLiteral("Exporturi: lista, centralizator, ministru."), kExportUsage);
    // The shared checks all come before the data folder is opened; a missing folder ends with 1.
    if (!w.has("-o"))
        return usage(ctx, QStringLiteral("Lipseste fisierul rezultat (-o FISIER.xls)."), kExportUsage);
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    return kind == QLatin1String("centralizator") ? exportCentralizer(ctx, *ws, w)
                                                  : exportMinistry(ctx, *ws, w);
}

// Checks run in order: the parser, the kind and count, the dates, -o, the period, and only then
// the data folder.
int financeCommand(const Context &ctx)
{
    Arguments w(ctx.args, kOutput);
    if (!w.ok())
        return usage(ctx, w.problem(), kFinanceUsage);
    const QString kindText = w.word(0);
    // Three words: the kind and the period, as in "trusou 01.01.2008 31.01.2008".
    if (w.count() != 3 || (kindText != QLatin1String("nn") && kindText != QLatin1String("trusou")))
        return usage(ctx, QStringLiteral("Alegeti nn (alocatii nou-nascuti) sau trusou si perioada."),
                     kFinanceUsage);
    const QDate from = w.date(1), to = w.date(2);
    if (!w.ok())
        return usage(ctx, w.problem(), kFinanceUsage);
    if (!w.has("-o"))
        return usage(ctx, QStringLiteral("Lipseste dosarul ales (-o DOSAR)."), kFinanceUsage);
    if (!periodAccepted(ctx, QStringLiteral("Raport Finante"), from, to))
        return ExitRefused;
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    // "trusou" gives Layette; "nn", the only other kind let through, gives NewbornAllowance.
    const FinanceKind kind =
        kindText == QLatin1String("trusou") ? FinanceKind::Layette : FinanceKind::NewbornAllowance;
    return guarded(ctx, [&] {
        // The files go into a subfolder of the -o folder named by the kind, not into the -o folder
        // itself.
        const QString folder = QDir(w.value("-o")).absolutePath() + QLatin1Char('/') + FinanceSubfolder(kind);
        reportOutcome(ctx, CreateFinanceFile(*ws, folder, FinanceSelection(kind, from, to)));
        return 0;
    });
}

int treasuryCommand(const Context &ctx)
{
    Arguments w(ctx.args, kTreasuryOptions);
    // Exactly the two period dates are positional; the three other dates come from their options.
    if (w.ok() && w.count() != 2)
        w.refuse(QStringLiteral("Perioada si cele trei date trebuie date ca zz.ll.aaaa."));
    TreasuryDates d;
    // All five dates are read even after a refusal, and a missing option is refused as missing,
    // but only the first problem is printed.
    d.from = w.date(0);
    d.to = w.date(1);
    d.transfer = w.optionDate(QStringLiteral("--transfer"));
    d.takeover = w.optionDate(QStringLiteral("--takeover"));
    d.payment = w.optionDate(QStringLiteral("--payment"));
    if (!w.ok())
        return usage(ctx, w.problem(), kTreasuryUsage);
    if (!w.has("-o"))
        return usage(ctx, QStringLiteral("Lipseste dosarul ales (-o DOSAR)."), kTreasuryUsage);
    if (!periodAccepted(ctx, QStringLiteral("Raport Trezorerie"), d.from, d.to))
        return ExitRefused;
    // The folder is opened only after all five dates and the period pass.
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    return guarded(ctx, [&] {
        // Unlike finance, the -o folder is handed over as it is, made absolute, with no subfolder
        // added.
        reportOutcome(ctx, CreateTreasuryFile(*ws, QDir(w.value("-o")).absolutePath(), d));
        return 0;
    });
}

int annex2Command(const Context &ctx)
{
    Arguments w(ctx.args, kAnnexOptions);
    // The one word is the treasury's dBase file; --transfer must be given.
    if (w.ok() && w.count() != 1)
        w.refuse(QStringLiteral("Dati fisierul trezoreriei si data virarii (--transfer zz.ll.aaaa)."));
    const QDate transfer = w.optionDate(QStringLiteral("--transfer"));
    const QString output = w.value("-o");
    if (!w.ok())
        return usage(ctx, w.problem(), kAnnexUsage);
    // The extension, in any case, chooses the form: "A.PDF" paints a listing, ".xls" writes a
    // workbook; a missing -o matches neither and is refused.
    const bool pdf = output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!pdf && !output.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return usage(ctx, QStringLiteral("Anexa 2 se scrie ca FISIER.pdf (listare) sau FISIER.xls."),
                     kAnnexUsage);
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    return guarded(ctx, [&] {
        // The treasury file is made absolute against the working folder before it is read.
        const QString file = QDir(w.word(0)).absolutePath();
        QString written;
        // The PDF branch paints the Annex 2 listing into the -o file; the xls branch prints the
        // path ExportAnnex2 returns.
        if (pdf) {
            written = outputFile(output);
            report::WritePdf(Annex2ListingDocument(*ws, file, transfer), written);
        } else {
            written = ExportAnnex2(*ws, file, transfer, outputFile(output));
        }
        ctx.out << "Anexa 2 a fost scrisa in " << QDir::toNativeSeparators(written) << ".\n";
        return 0;
    });
}

int annex3Command(const Context &ctx)
{
    Arguments w(ctx.args, kAnnexOptions);
    if (w.ok() && w.count() != 1)
        w.refuse(QStringLiteral("Dati fisierul trezoreriei, data virarii si -o FISIER.rtf."));
    const QDate transfer = w.optionDate(QStringLiteral("--transfer"));
    const QString output = w.value("-o");
    // Only a file ending in .rtf is accepted; this refusal and the one for a wrong word count
    // share one message.
    if (w.ok() && !output.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        w.refuse(QStringLiteral("Dati fisierul trezoreriei, data virarii si -o FISIER.rtf."));
    if (!w.ok())
        return usage(ctx, w.problem(), kAnnexUsage);
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    return guarded(ctx, [&] {
        const QString written =
            MakeTreasuryAnnex3(*ws, QDir(w.word(0)).absolutePath(), transfer, outputFile(output));
        ctx.out << "Anexa 3 a fost scrisa in " << QDir::toNativeSeparators(written) << ".\n";
        return 0;
    });
}

int financeListCommand(const Context &ctx)
{
    Arguments w(ctx.args, kOutput);
    // The words are the dBase file, the kind, and the period: word(1) is the kind.
    const QString kindText = w.word(1);
    const QString output = w.value("-o");
    if (w.ok() &&
        (w.count() != 4 || (kindText != QLatin1String("nn") && kindText != QLatin1String("trusou")) ||
         !output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)))
        w.refuse(QStringLiteral("Dati fisierul, nn sau trusou, perioada si -o FISIER.pdf."));
    // The dates are read only when the shape is sound; otherwise they stay invalid and the refusal
    // already kept is the one printed.
    const QDate from = w.ok() ? w.date(2) : QDate(), to = w.ok() ? w.date(3) : QDate();
    if (!w.ok())
        return usage(ctx, w.problem(), kFinanceListUsage);
    if (!periodAccepted(ctx, QStringLiteral("Listare DBF Finante"), from, to))
        return ExitRefused;
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    const FinanceKind kind =
        kindText == QLatin1String("trusou") ? FinanceKind::Layette : FinanceKind::NewbornAllowance;
    return guarded(ctx, [&] {
        // The PDF's folder is made before WritePdf paints the listing into it.
        const QString written = outputFile(output);
        report::WritePdf(FinanceListingDocument(*ws, QDir(w.word(0)).absolutePath(), kind, from, to),
                         written);
        ctx.out << "Listarea a fost scrisa in " << QDir::toNativeSeparators(written) << ".\n";
        return 0;
    });
}

} // namespace kovara::cli
