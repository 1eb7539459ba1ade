// kovara-cli document dispozitii and document statistica: the documents of
// the report menu, made by the same functions as the menu entries.

#include "base/FileNames.h"
#include "base/Paths.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/Settings.h"
#include "data/Workspace.h"
#include "documents/Dispositions.h"
#include "documents/DocumentRefusal.h"
#include "documents/SemesterStatistics.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/SelectionChecks.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace kovara::cli {
namespace {

// Takes "-o FILE" (and "--copies N" where allowed) out of the words.
struct Options
{
    QString output;
    // Stays 1 unless --copies is given, and then lies between 1 and 9.
    int copies = 1;
    // The positional words, with the options taken out.
    QStringList words;
};

bool parseOptions(const QStringList &args, bool copiesAllowed, Options &o, QTextStream &err)
{
    // Only -o is known at first, so --copies given to statistica is refused as an unknown option.
    OptionRules rules{{QStringLiteral("-o")}, {}};
    if (copiesAllowed)
        rules.valued << QStringLiteral("--copies");
    Arguments words(args, rules);
    // Checked only while the words are sound, so the parser's own refusal is the one reported;
    // "0", "10" or "two" are refused.
    if (words.ok() && words.has("--copies")) {
        bool ok = false;
        o.copies = words.value("--copies").toInt(&ok);
        if (!ok || o.copies < 1 || o.copies > 9)
            words.refuse(QStringLiteral("Numarul de exemplare trebuie sa fie intre 1 si 9."));
    }
    // Both a missing -o and an empty one ("-o=") are refused.
    if (words.ok() && words.value("-o").isEmpty())
        words.refuse(QStringLiteral("Lipseste fisierul de iesire (-o FISIER.rtf)."));
    if (!words.ok()) {
        err << words.problem() << "\n";
        return false;
    }
    // A relative path is made absolute against the working folder.
    o.output = QFileInfo(words.value("-o")).absoluteFilePath();
    o.words = words.positional();
    return true;
}

bool wholeNumber(const QString &text, int &value)
{
    bool ok = false;
    // value is set even when the text is not a number (to 0), so callers test the result.
    value = text.toInt(&ok);
    return ok;
}

// A message of the windows, its line breaks (CR, CR LF) as the terminal's.
QString onTerminal(QString text)
{
    // CR LF is turned first; if the lone CR were turned first, each CR LF would become two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The data folder of --data with the program folder; none (said) when the
// folder has no request table.
std::optional<Workspace> dataFolder(const Context &ctx)
{
    const Workspace ws = FolderWorkspace(ctx.dataDir, ProgramDir());
    // The folder counts as a data folder when its request table exists; a folder that is missing
    // altogether fails the same way.
    if (QFileInfo::exists(ws.requestTablePath()))
        return ws;
    ctx.err << "Nu exista tabela Cereri.dbf in dosarul " << QDir::toNativeSeparators(ctx.dataDir) << ".\n";
    return std::nullopt;
}

} // namespace

int dispositionsDocument(const Context &ctx, QStringList words)
{
    Options o;
    if (!parseOptions(words, true, o, ctx.err))
        return ExitRefused;
    int first = 0, last = 0;
    const QString kind = o.words.value(0);
    // The words must be exactly kind, first and last, as in "nn 5 12"; any other shape gets the
    // usage text and exit 2.
    if (o.words.size() != 3 || (kind != QLatin1String("nn") && kind != QLatin1String("trusou")) ||
        !wholeNumber(o.words[1], first) || !wholeNumber(o.words[2], last)) {
        ctx.err << "Folosire: kovara-cli [--data DOSAR] document dispozitii nn|trusou PRIMUL ULTIMUL "
                   "[--copies N] -o FISIER.rtf\n";
        return ExitRefused;
    }
    // The range dialog's own check: numbers from 1, not reversed.
    const SelectionProblem range = CheckDispositionRange(first, last);
    if (!range.ok()) {
        ctx.err << range.text << "\n";
        return ExitRefused;
    }
    // The folder is looked for only after every check of the command line, so a refused line ends
    // with 2 and a missing table with 1.
    const std::optional<Workspace> ws = dataFolder(ctx);
    if (!ws)
        return 1;
    DispositionRun run;
    // Anything but "trusou" here is "nn", the only other kind the check above lets through.
    run.kind = kind == QLatin1String("trusou") ? DispositionKind::Layette : DispositionKind::NewbornAllowance;
    run.first = first;
    run.last = last;
    run.copies = o.copies;
    run.output = o.output;
    run.workspace = *ws;
    try {
        const int count = WriteDispositions(run);
        // One dispozitie in one exemplar; 3 dispozitii in 2 exemplare: both words follow their
        // counts.
        ctx.out << count << (count == 1 ? " dispozitie" : " dispozitii") << " in " << o.copies
                << (o.copies == 1 ? " exemplar" : " exemplare") << ": " << QDir::toNativeSeparators(o.output)
                << "\n";
    } catch (const DocumentRefusal &refusal) {
        // A refusal of the document ends with 1, its window message given the terminal's line
        // breaks.
        ctx.err << onTerminal(refusal.message()) << "\n";
        return 1;
    }
    return 0;
}

int statisticsDocument(const Context &ctx, QStringList words)
{
    Options o;
    if (!parseOptions(words, false, o, ctx.err))
        return ExitRefused;
    int semester = 0, year = 0;
    // Two words: semester 1 or 2 and a year from 1900 to 9999, as in "2 2008".
    if (o.words.size() != 2 || !wholeNumber(o.words[0], semester) || (semester != 1 && semester != 2) ||
        !wholeNumber(o.words[1], year) || year < 1900 || year > 9999) {
        ctx.err << "Folosire: kovara-cli [--data DOSAR] document statistica 1|2 AN -o FISIER.rtf\n";
        return ExitRefused;
    }
    const std::optional<Workspace> ws = dataFolder(ctx);
    if (!ws)
        return 1;
    StatisticsRun run;
    run.semester = semester;
    run.year = year;
    run.output = o.output;
    run.workspace = *ws;
    try {
        // The path printed is the one WriteStatistics returns.
        const QString written = WriteStatistics(run);
        ctx.out << "Situatia statistica, semestrul " << semester << " " << year << ": "
                << QDir::toNativeSeparators(written) << "\n";
    } catch (const DocumentRefusal &refusal) {
        ctx.err << onTerminal(refusal.message()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace kovara::cli
