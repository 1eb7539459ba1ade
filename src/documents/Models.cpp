/*
 * Keeps the RTF templates of the data folder in step with the models built into the program's
 * resources. ModelBytes reads a model by name, and ExtractModel and ExtractModels write only
 * templates that are absent. RefreshUnchangedTemplate replaces a template only when its SHA-256
 * matches a listed older model, and StatisticsTemplateIn applies both rules to the statistics
 * template. Write failures become kovara::Error carrying the path and the reason.
 */
#include "documents/Models.h"
#include "base/FileNames.h"

#include "base/Error.h"
#include "base/Paths.h"
#include "base/SaveFile.h"
#include "data/RequestTable.h"
#include "engines/dbf/SqlEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kovara {
namespace {

// The resource of a model: its file among the program's resources, found by
// the model's name in capitals.
QString modelResource(const QString &model)
{
    // The resource path spells the name as ModelNames does, whatever case was asked; an unknown
    // name gives the empty text.
    for (const QString &name : ModelNames())
        if (name.compare(model, Qt::CaseInsensitive) == 0)
            return QStringLiteral(":/models/") + name + QStringLiteral(".rtf");
    return {};
}

// The carried bytes of a template by name: the four models and the
// statistics template.
QByteArray carriedBytes(const QString &name)
{
    // Statistic is not among ModelNames, so it is read from its own resource. Every other name
    // goes through ModelBytes, which throws for an unknown name.
    if (name.compare(QLatin1String("Statistic"), Qt::CaseInsensitive) != 0)
        return ModelBytes(name);
    QFile resource(QStringLiteral(":/models/Statistic.rtf"));
    if (!resource.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Modelul Statistic.rtf nu exista in program."));
    return resource.readAll();
}

void writeTemplate(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!SaveBytes(path, bytes, &reason))
        throw Error(
            QStringLiteral("Modelul %1 nu poate fi scris: %2.").arg(QDir::toNativeSeparators(path), reason));
}

// SHA-256 of the models earlier versions of the program wrote, by template:
// a file with one of these bytes was never edited by the office.
struct OlderModel
{
    const char *name;
    const char *sha256;
};
// Entries are looked up by name, ignoring case, and compared with the file's digest in lowercase
// hex. Cerere has no entry and so is never refreshed.
constexpr OlderModel kOlderModels[] = {
    {"Disp3", "cd5b3551e0076f9b7b86227a0bb270815b480469fce7c4b0d425d1ddbd1ca0d7"},
    {"Disp4", "f4462f5c241bff12e439b39e39c3120c1391a0cc2515267701d5c00c54f0a994"},
    {"Anx3", "c22c635bd5ab3c74858cde3980135c317e5c812bfcea6fc302a61518e15a22ec"},
    {"Statistic", "0b171c4efb0e5a76bd72aa4ab57711314f5f88938e3bbaaa468963c3667dfbe3"},
};

} // namespace

const QStringList &ModelNames()
{
    static const QStringList names{QStringLiteral("Disp3"), QStringLiteral("Disp4"), QStringLiteral("Anx3"),
                                   QStringLiteral("Cerere")};
    return names;
}

QByteArray ModelBytes(const QString &model)
{
    const QString path = modelResource(model);
    QFile resource(path);
    if (path.isEmpty() || !resource.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Modelul %1 nu exista in program.").arg(model));
    return resource.readAll();
}

QString TemplatePath(const QString &dataDir, const QString &name)
{
    return findFileNoCase(QDir(dataDir).filePath(name + QStringLiteral(".rtf")));
}

bool ExtractModel(const QString &model, const QString &file)
{
    // An existing file is left untouched and reported as not written; the model's bytes are read
    // only after this check.
    if (QFileInfo::exists(file))
        return false;
    const QByteArray bytes = ModelBytes(model);
    QString reason;
    if (!SaveBytes(file, bytes, &reason))
        throw Error(
            QStringLiteral("Modelul %1 nu poate fi scris: %2.").arg(QDir::toNativeSeparators(file), reason));
    return true;
}

void ExtractModels(const QString &dataDir)
{
    for (const QString &name : ModelNames())
        ExtractModel(name, TemplatePath(dataDir, name));
}

bool RefreshUnchangedTemplate(const QString &dataDir, const QString &name)
{
    const QString path = TemplatePath(dataDir, name);
    QFile file(path);
    // A missing or unreadable template is not refreshed and gives false.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray sha = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    file.close();
    for (const OlderModel &older : kOlderModels)
        if (name.compare(QLatin1String(older.name), Qt::CaseInsensitive) == 0 && sha == older.sha256) {
            writeTemplate(path, carriedBytes(name));
            return true;
        }
    return false;
}

QString StatisticsTemplateIn(const QString &dataDir)
{
    const QString path = TemplatePath(dataDir, QStringLiteral("Statistic"));
    // A missing template is written straight from the carried bytes. An existing one is replaced
    // only when it still matches an older model.
    if (!QFileInfo::exists(path))
        writeTemplate(path, carriedBytes(QStringLiteral("Statistic")));
    else
        RefreshUnchangedTemplate(dataDir, QStringLiteral("Statistic"));
    return path;
}

void InstallTemplateRefresh()
{
    // DataDir() is read each time the callback runs, not when it is installed.
    setTemplateRefresh([] { ExtractModels(DataDir()); });
}

} // namespace kovara
