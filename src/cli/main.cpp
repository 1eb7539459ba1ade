// kovara-cli: the companion of the office's IT person.
#include "base/Error.h"
#include "base/Paths.h"
#include "base/Platform.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "data/Journal.h"
#include "engines/archive/Archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace kovara;

namespace {

// Printed on stdout for help, and on stderr after an unknown option, an unknown command or a
// missing command.
const char *const kUsage =
    "Folosire: kovara-cli [--data DOSAR] COMANDA ...\n"
    "  help                  aceasta pagina\n"
    "  sql [--timeout SECUNDE] \"SELECT ...\"\n"
    "                        ruleaza o interogare (doar citire, implicit cel mult 30 de secunde)\n"
    "                        si scrie randurile ca CSV\n"
    "  check                 verifica tabelele din dosarul de date\n"
    "  repair FISIER.dbf     repara un tabel deteriorat (dupa o copie a lui)\n"
    "  backup FISIER.kov     salveaza dosarul de date intr-o arhiva\n"
    "  verify FISIER.kov     verifica o arhiva\n"
    "  restore FISIER.kov    restaureaza dosarul de date dintr-o arhiva\n"
    "  export centralizator DE_LA PANA_LA -o FISIER.xls | export ministru LUNA.AN -o FISIER.xls\n"
    "  finance nn|trusou DE_LA PANA_LA -o DOSAR\n"
    "  treasury DE_LA PANA_LA --transfer D --takeover D --payment D -o DOSAR\n"
    "  finance-list FISIER.dbf nn|trusou DE_LA PANA_LA -o FISIER.pdf\n"
    "  annex2 FISIER.dbf --transfer D -o FISIER.pdf|FISIER.xls\n"
    "  annex3 FISIER.dbf --transfer D -o FISIER.rtf\n"
    "  document cerere IDCERERE -o FISIER.rtf   scrie cererea completata\n"
    "  document dispozitii nn|trusou PRIMUL ULTIMUL [--copies N] -o FISIER.rtf\n"
    "                        scrie dispozitiile din anul curent cu numerele intre PRIMUL si ULTIMUL\n"
    "  document statistica 1|2 AN -o FISIER.rtf   scrie situatia statistica a trusourilor pe semestru\n"
    "  templates             verifica marcajele din modelele de documente\n"
    "  listing TIP DE_LA PANA_LA -o FISIER.pdf   scrie o listare (borderou, borderou-handicap,\n"
    "                        stat-nn, stat-trusou, centralizator) in PDF\n"
    "  listing ministru LUNA.AN -o FISIER.pdf     raportarea lunara (iulie.2007) in PDF\n"
    "  export lista TIP AN [--sort COLOANA] -o FISIER.xls\n"
    "                        exporta cererile unui tip si an, ca fereastra Cereri\n"
    "  journal [--from D] [--to D] [--request IDCERERE] [--kind EVENIMENT] [--csv | -o FISIER]\n"
    "                        evenimentele din jurnalul modificarilor (FISIER .pdf, .xls sau .csv)\n"
    "  number nn|trusou PRIMA ULTIMA DIN_DATA PRIMA_DISPOZITIE DATA_DISPOZITIILOR LUNA.AN\n"
    "                        numeroteaza dispozitiile cererilor cu numerele intre PRIMA si ULTIMA\n"
    "  pending [--today ZZ.LL.AAAA]\n"
    "                        ce a ramas de rezolvat (cereri fara dispozitie, rapoarte, salvare);\n"
    "                        iese cu 1 cand este ceva de rezolvat, 0 cand nu, 2 la o eroare\n"
    "Dosarul de date implicit: Data, langa program.\n";

void printHelp(QTextStream &out)
{
    // ArgumentConventions follows the usage, so "help" and "--help" give the same text.
    out << kUsage << "\n" << cli::ArgumentConventions();
}

// One entry of the command table. The flags are read twice: before Qt exists, to choose the
// application class, and in main, to decide how an interrupted restore is handled.
struct Command
{
    const char *name;
    // Its return value becomes the process exit code unchanged.
    int (*run)(const cli::Context &);
    bool paints = false; // needs fonts and painting: a GUI application, offscreen
    // Paints only when this word is among its arguments (an output file).
    const char *paintsWith = nullptr;
    // Changes the data folder (under its writer lock); the others only read it.
    bool writes = false;
};

// Initialised by position: name, run, paints, paintsWith, writes. So journal paints only when "-o"
// is among its words, and backup, restore, repair and number are the writers.
const Command kCommands[] = {
    {"sql", cli::sqlCommand},
    {"check", cli::checkCommand},
    {"backup", cli::backupCommand, false, nullptr, true},
    {"verify", cli::verifyCommand},
    {"restore", cli::restoreCommand, false, nullptr, true},
    {"repair", cli::repairCommand, false, nullptr, true},
    {"document", cli::documentCommand},
    {"templates", cli::templatesCommand},
    {"listing", cli::listingCommand, true},
    {"export", cli::exportCommand},
    {"finance", cli::financeCommand},
    {"finance-list", cli::financeListCommand, true},
    {"treasury", cli::treasuryCommand},
    {"annex2", cli::annex2Command, true},
    {"annex3", cli::annex3Command},
    {"journal", cli::journalCommand, false, "-o"},
    {"pending", cli::pendingCommand},
    {"number", cli::numberCommand, false, nullptr, true},
};

// Whether the command named on the command line paints, known before any
// application object exists (the options before it are skipped).
bool commandPaints(int argc, char **argv)
{
    // Skips options the way main reads them: "--data" takes its value too, and any other "--" word
    // takes one slot. With "--data D listing ...", i goes from 1 to 3, which is the word
    // "listing".
    int i = 1;
    while (i < argc && std::strncmp(argv[i], "--", 2) == 0)
        i += std::strcmp(argv[i], "--data") == 0 ? 2 : 1;
    // No command word: a core application is enough, and main then prints the usage.
    if (i >= argc)
        return false;
    for (const Command &c : kCommands) {
        if (std::strcmp(argv[i], c.name) != 0)
            continue;
        bool paints = c.paints;
        // Only checks that the word is present: "journal -o F.pdf" gets a GUI application, while
        // "journal --csv" stays on the core one.
        for (int j = i + 1; c.paintsWith && j < argc; ++j)
            paints = paints || std::strcmp(argv[j], c.paintsWith) == 0;
        return paints;
    }
    return false;
}

// Painting commands run without a window: on the offscreen platform unless
// the caller chose one.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    if (commandPaints(argc, argv)) {
        // The platform plugin is chosen when QGuiApplication is constructed, so the variable must
        // be set first; a value the caller set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    // Commands that do not paint need no display or platform plugin.
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt takes argc by reference and may remove its own options, so the command words are read
    // from app->arguments() below.
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    // Each journal row this process writes names this program; "kovara-cli" fills exactly the 10
    // characters that WriteJournal keeps.
    kovara::SetJournalProgram(QStringLiteral("kovara-cli"));
    // Called before the QTextStream objects below attach to stdout and stderr.
    kovara::platform::binaryStandardStreams();
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList words = app->arguments().mid(1);
    QString dataDir;
    // Stricter than commandPaints: "--data" with a value is taken, "--help" exits with ExitDone,
    // and any other option is refused. A final "--data" with no value is refused as an unknown
    // option.
    while (!words.isEmpty() && words.first().startsWith(QLatin1String("--"))) {
        const QString opt = words.takeFirst();
        if (opt == QLatin1String("--data") && !words.isEmpty()) {
            // Made absolute against the current folder, so every command receives a full path.
            dataDir = QDir(words.takeFirst()).absolutePath();
        } else if (opt == QLatin1String("--help")) {
            printHelp(out);
            return cli::ExitDone;
        } else {
            err << "Optiune necunoscuta: " << opt << "\n" << kUsage;
            return cli::ExitRefused;
        }
    }
    if (words.isEmpty()) {
        err << kUsage;
        return cli::ExitRefused;
    }
    // "help" is answered here because it is not in kCommands.
    if (words.first() == QLatin1String("help")) {
        printHelp(out);
        return cli::ExitDone;
    }
    if (dataDir.isEmpty())
        dataDir = DataDir();

    // The command word is removed first, so ctx carries only the command's own arguments.
    const QString name = words.takeFirst();
    for (const Command &c : kCommands) {
        if (name == QLatin1String(c.name)) {
            cli::Context ctx{dataDir, words, out, err};
            try {
                // A restore cut short is finished before the folder is used,
                // by a command that writes; one that only reads leaves it
                // alone and reads nothing of a folder half restored.
                if (c.writes) {
                    FinishInterruptedRestore(dataDir);
                } else if (const QString left = InterruptedRestoreText(dataDir); !left.isEmpty()) {
                    err << left << "\n";
                    // A reading command stops here with exit code 1, after writing the message on
                    // stderr.
                    return 1;
                }
                return c.run(ctx);
            } catch (const Error &e) {
                err << e.message() << "\n";
                return cli::ExitReported;
            }
        }
    }
    // Reached only when no table entry matched the word.
    err << "Comanda necunoscuta: " << name << "\n" << kUsage;
    return cli::ExitRefused;
}
