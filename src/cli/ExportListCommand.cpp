// kovara-cli export lista: the requests the list window shows for a kind and
// a year, in its order, written from the carried template like its
// "Exporta tabelul" command.

#include "base/Error.h"
#include "base/Paths.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/Workspace.h"
#include "engines/dbf/Query.h"
#include "exports/RequestListExport.h"
#include "requests/RequestList.h"

#include <QDir>
#include <QFileInfo>

namespace kovara::cli {
namespace {

// Usage text printed after every refusal in this command; its three kinds are the only values the
// kind check below accepts.
const char *const kListUsage =
    "Folosire: kovara-cli [--data DOSAR] export lista TIP AN [--sort COLOANA] -o FISIER.xls\n"
    "  TIP: 1 alocatie de stat / indemnizatie / stimulent, 2 alocatie nou-nascuti, 3 trusou\n";

// Writes the specific problem and then the full usage to the error stream, so every argument
// refusal in this command ends with the same ExitRefused code.
int usage(const Context &ctx, const QString &problem)
{
    ctx.err << problem << "\n" << kListUsage;
    return ExitRefused;
}

} // namespace

int exportListCommand(const Context &ctx)
{
    // The first set holds the options that take a value (--sort, -o). The second set holds flags
    // without a value, and it is empty here.
    const Arguments args(ctx.args, {{QStringLiteral("--sort"), QStringLiteral("-o")}, {}});
    if (!args.ok())
        return usage(ctx, args.problem());
    if (args.word(0) != QLatin1String("lista"))
        return usage(ctx, QStringLiteral("Exportul cunoscut aici este: export lista."));
    const QString sort = args.value("--sort"), output = args.value("-o");
    // mid(1) drops the leading "lista" word, so the kind sits at index 0 and the year at index 1;
    // for example "lista 2 2024 -o a.xls" leaves ["2", "2024"].
    const QStringList positional = args.positional().mid(1);
    bool kindOk = false, yearOk = false;
    // QStringList::value returns an empty string for a missing index, so toInt fails and the ok
    // flag stays false instead of reading past the end.
    const int kind = positional.value(0).toInt(&kindOk);
    const int year = positional.value(1).toInt(&yearOk);
    // The size check also refuses a third positional word, not only a missing one.
    if (positional.size() != 2 || !kindOk || kind < 1 || kind > 3)
        return usage(ctx, QStringLiteral("Tipul cererilor trebuie sa fie 1, 2 sau 3."));
    if (!yearOk || year < 1900 || year > 9999)
        return usage(ctx, QStringLiteral("Anul %1 nu este valid.").arg(positional.value(1)));
    if (output.isEmpty())
        return usage(ctx, QStringLiteral("Lipseste fisierul rezultat (-o FISIER.xls)."));
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return 1;
    Query list(ws->database());
    OpenRequestList(list, ws->requestTable(), year, kind, sort);
    // The output is made absolute so a relative name is resolved against the current directory,
    // the same path that is printed below.
    ExportRequestListTo(list, QDir(output).absolutePath());
    ctx.out << "Au fost exportate " << list.rowCount() << " cereri in "
            << QDir::toNativeSeparators(QDir(output).absolutePath()) << ".\n";
    return 0;
}

} // namespace kovara::cli
