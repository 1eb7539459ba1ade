/*
 * Shared checks and helpers for report exports. Each check throws a ReportRefusal carrying a
 * dialog title and a text, so callers can reject a bad period, county, fiscal code, missing model
 * table, unwritable folder or locked target before anything is written. Period problems use
 * SelectionRefusal, a ReportRefusal subclass. FillModelCopy writes a report by copying the model
 * table's bytes into a temporary file and letting the caller's callback fill it through a
 * dbf::Table. Only after that table is closed does the copy get renamed over the target. SetField
 * and Currency serve those callbacks.
 */
#include "exports/ReportCommon.h"
#include "base/CrashPoint.h"
#include "base/FileNames.h"
#include "base/Leftovers.h"
#include "base/SaveFile.h"

#include "base/Paths.h"
#include "data/Settings.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/SqlEngine.h"
#include "shell/Formats.h"
#include "shell/SelectionChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <memory>

namespace kovara {
namespace {

// Advice appended to messages about files that cannot be written; the leading LineBreak puts it on
// its own line.
QString closeOthers()
{
    return LineBreak() + QStringLiteral("Inchideti alte aplicatii si mai incercati odata!");
}

// Shared by CheckReplaceable and the final rename in FillModelCopy, so both failures show the same
// text with native separators.
QString inUseText(const QString &path)
{
    return QStringLiteral("Fisierul ") + QDir::toNativeSeparators(path) + QStringLiteral(" este utilizat!") +
           closeOthers();
}

} // namespace

// The text becomes the Error message; the title is kept apart for the dialog.
ReportRefusal::ReportRefusal(QString title, QString text)
    : Error(std::move(text))
    , m_title(std::move(title))
{
}

QString ModelTableAdvice(const QString &programDir, const QString &modelName)
{
    return QStringLiteral("Modelul se pune langa program, in ") + QDir::toNativeSeparators(programDir) +
           QStringLiteral(": copiati acolo fisierul ") + modelName +
           QStringLiteral(" din kitul de instalare sau reinstalati programul !");
}

void CheckReportPeriod(const QDate &from, const QDate &to, const QString &title)
{
    // A non-ok problem becomes a SelectionRefusal; callers catching ReportRefusal still receive
    // it, since it derives from ReportRefusal.
    if (const SelectionProblem problem = CheckPeriod(from, to); !problem.ok())
        throw SelectionRefusal(title, problem.text);
}

int CountyNumber(const MunicipalityConstants &c, const QString &title)
{
    const int county = CountyCode(c.JUDET);
    // CountyCode yields 0 when the constants name no county; that is the only value refused here.
    if (county == 0)
        throw ReportRefusal(title, QStringLiteral("Judetul de la Administrare este incorect !"));
    return county;
}

QString CheckedFiscalCode(const MunicipalityConstants &k, const QString &title)
{
    const QString cf = k.CF;
    // plain starts false below 7 characters and, once any character fails, stays false. For
    // example, "RO12345" passes, "RO 1234" fails on the space, and a non-ASCII letter fails the <
    // 128 test even though isLetterOrNumber would accept it.
    bool plain = cf.size() >= 7;
    for (const QChar c : cf)
        plain = plain && c.unicode() < 128 && c.isLetterOrNumber();
    if (!plain)
        throw ReportRefusal(title, QStringLiteral("Codul Fiscal de la Administrare este incorect !"));
    return cf;
}

QString ModelTable(const Workspace &ws, const QString &modelName, const QString &title)
{
    const QString path = ws.programFile(modelName);
    // isFile refuses a missing path and also a folder bearing the model's name.
    if (!QFileInfo(path).isFile())
        throw ReportRefusal(title, QStringLiteral("Nu exista fisierul ") + modelName + QStringLiteral("!") +
                                       LineBreak() + ModelTableAdvice(ws.programDir, modelName));
    return path;
}

void MakeReportFolder(const QString &folder, const QString &title)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw ReportRefusal(title, QStringLiteral("Nu pot scrie in ") + QDir::toNativeSeparators(folder) +
                                       QStringLiteral(" !") + closeOthers());
}

void CheckReplaceable(const QString &path, const QString &title)
{
    const QFileInfo fi(path);
    // A path that does not exist passes, since nothing has to be replaced; an existing folder or
    // read-only file is refused.
    if (fi.exists() && (!fi.isFile() || !fi.isWritable()))
        throw ReportRefusal(title, inUseText(path));
}

void FillModelCopy(const QString &model, const QString &target, const QString &inUseTitle,
                   const std::function<void(dbf::Table &)> &fill)
{
    // What a run killed half-way left beside the target goes first.
    RemoveLeftoverCopies(target);
    // The temporary file is created from a template derived from the target, and leftovers of that
    // same pattern were removed just before.
    auto temp = std::make_unique<QTemporaryFile>(PassingFileTemplate(target));
    QFile source(model);
    // Either open failing throws a plain Error naming the model and the target's folder, not a
    // titled refusal.
    if (!temp->open() || !source.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nu pot copia ") + QDir::toNativeSeparators(model) +
                    QStringLiteral(" in ") + QDir::toNativeSeparators(QFileInfo(target).absolutePath()) +
                    QStringLiteral("."));
    const QByteArray bytes = source.readAll();
    // A short write or failed flush stops here, before the table ever opens the copy.
    if (temp->write(bytes) != bytes.size() || !temp->flush())
        throw Error(QStringLiteral("Nu pot scrie fisierul ") + QDir::toNativeSeparators(target) +
                    QStringLiteral(": ") + WriteFailureText(*temp));
    // Closed so the copied bytes are complete on disk before dbf::Table reopens the file by name.
    temp->close();
    {
        // The inner scope destroys the table before the rename, so every write of `fill` ends
        // while the file still has its passing name.
        std::unique_ptr<dbf::Table> table = dbf::Table::open(temp->fileName(), dbf::Mode::ReadWrite);
        fill(*table);
    }
    crashPoint("report-copy");
    // The finished copy takes the target's name in one step.
    if (!RenameTemporaryOver(temp, target))
        throw ReportRefusal(inUseTitle, inUseText(target));
    // Adds read access for group and others to whatever permissions the renamed file has; the
    // result is not checked.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadGroup | QFile::ReadOther);
}

void SetField(const dbf::Table &table, QByteArray &record, const char *name, const QVariant &value)
{
    // fieldIndex returns a negative index for a column the model lacks.
    const int i = table.fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Tabelul model nu are coloana ") + QLatin1String(name) +
                    QStringLiteral(".") + LineBreak() +
                    QStringLiteral("Puneti langa program modelul din kitul de instalare sau reinstalati "
                                   "programul !"));
    // The field's own definition decides how `value` is encoded into its place in `record`.
    dbf::encodeField(table.fields().at(i), value, record);
}

double Currency(double value)
{
    // Rounds half away from zero at the fourth decimal; for example, 12.34567 becomes 123456.7,
    // rounds to 123457, and gives 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}

} // namespace kovara
