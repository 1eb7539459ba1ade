// kovara-cli document and templates: the documents of the program written
// without windows, through the same operations as the menus, and a check of
// the templates of the data folder.

#include "base/Error.h"
#include "base/Paths.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/Workspace.h"
#include "documents/RequestForm.h"
#include "documents/TemplateCheck.h"

#include <QDir>
#include <QFileInfo>

namespace kovara::cli {
namespace {

// document cerere IDCERERE -o FILE.rtf
int requestFormDocument(const Context &ctx, QStringList words)
{
    // Only -o is known, and it takes a value; any other option is refused.
    const Arguments args(words, {{QStringLiteral("-o")}, {}});
    const QString output = args.value("-o");
    bool ok = false;
    // The number is read only when there is exactly one word; otherwise ok stays false and the
    // usage text follows.
    const qint64 id = args.count() == 1 ? args.word(0).toLongLong(&ok) : 0;
    if (!args.ok() || !ok || output.isEmpty()) {
        // The parser's problem, when there is one, comes before the usage text.
        if (!args.ok())
            ctx.err << args.problem() << "\n";
        ctx.err << "Folosire: kovara-cli [--data DOSAR] document cerere IDCERERE -o FISIER.rtf\n";
        return ExitRefused;
    }
    // Reached only with a sound command line; a missing data folder ends with 1.
    const std::optional<Workspace> ws = openDataFolder(ctx);
    if (!ws)
        return ExitReported;
    const QString file = QFileInfo(output).absoluteFilePath();
    WriteRequestForm(ws->dataDir, RequestFields(*ws, id), file);
    ctx.out << "Cererea " << id << " a fost scrisa in " << QDir::toNativeSeparators(file) << ".\n";
    return ExitDone;
}

// A kind of document: its word after "document" and the function given the remaining words.
struct DocumentKind
{
    const char *name;
    int (*run)(const Context &, QStringList);
};

const DocumentKind kDocuments[] = {
    {"cerere", requestFormDocument},
    {"dispozitii", dispositionsDocument},
    {"statistica", statisticsDocument},
};

QString joined(const QStringList &keys)
{
    // An empty list shows as "-" so each line has something after its label.
    return keys.isEmpty() ? QStringLiteral("-") : keys.join(u' ');
}

} // namespace

int documentCommand(const Context &ctx)
{
    QStringList words = ctx.args;
    // The kind's word is taken off, so each function sees only its own words; with no words at all
    // the kind is empty and refused as unknown.
    const QString kind = words.isEmpty() ? QString() : words.takeFirst();
    for (const DocumentKind &d : kDocuments)
        if (kind == QLatin1String(d.name))
            return d.run(ctx, words);
    ctx.err << "Document necunoscut: " << kind << "\n";
    return ExitRefused;
}

int templatesCommand(const Context &ctx)
{
    if (!dataFolderExists(ctx))
        return 1;
    bool sound = true;
    for (const TemplateReport &r : CheckDataTemplates(ctx.dataDir)) {
        ctx.out << QFileInfo(r.path).fileName() << " (" << QDir::toNativeSeparators(r.path) << ")\n";
        if (!r.present) {
            ctx.out << "  lipseste fisierul\n";
            sound = false;
            continue;
        }
        // A file too large is not looked into: only its fault is shown.
        if (r.tooLarge) {
            ctx.out << "  stricat: " << r.fault << "\n";
            sound = false;
            continue;
        }
        ctx.out << "  intacte: " << joined(r.intact) << "\n";
        ctx.out << "  lipsa:   " << joined(r.missing) << "\n";
        QStringList broken;
        // A key broken 3 times shows as "KEY (de 3 ori)"; a key broken once shows as the key
        // alone.
        for (const BrokenPlaceholder &b : r.broken)
            broken << (b.count > 1 ? QStringLiteral("%1 (de %2 ori)").arg(b.key).arg(b.count) : b.key);
        ctx.out << "  rupte:   " << joined(broken) << "\n";
        if (!r.fault.isEmpty())
            ctx.out << "  stricat: " << r.fault << "\n";
        // The exit code is 0 only when every template is present, not too large and passes ok().
        sound = sound && r.ok();
    }
    return sound ? 0 : 1;
}

} // namespace kovara::cli
