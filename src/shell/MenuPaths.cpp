/*
 * Holds each menu path of the main window as a static list of titles, built on first call and
 * returned by reference. The shared titles are kept once in file-scope strings and reused across
 * the lists. ReportMenuPaths includes the lists returned by MinistryReportPath and
 * SemesterStatisticsPath, so a pending item naming one of those windows uses the same titles as
 * its menu entry. MenuPathText turns any of these lists into one readable line.
 */
#include "shell/MenuPaths.h"

namespace kovara {
namespace {

const QString Rapoarte = QStringLiteral("Rapoarte");
const QString Stat = QStringLiteral("Alocatie de stat / indemnizatie / stimulent");
const QString NouNascuti = QStringLiteral("Alocatie pentru copii nou-nascuti");
const QString Trusou = QStringLiteral("Trusou pentru nou-nascuti");

} // namespace

const QStringList &MinistryReportPath()
{
    // Built once on first call, so every caller receives a reference to the same list.
    static const QStringList path{Rapoarte, NouNascuti, QStringLiteral("Raportare Ministerul Muncii")};
    return path;
}

const QStringList &SemesterStatisticsPath()
{
    static const QStringList path{Rapoarte, Trusou, QStringLiteral("Situatie statistica semestriala")};
    return path;
}

const QStringList &NumberingPath()
{
    static const QStringList path{QStringLiteral("Cereri"), QStringLiteral("Numerotare dispozitii")};
    return path;
}

const QStringList &BackupPath()
{
    static const QStringList path{QStringLiteral("Salvare"), QStringLiteral("Salveaza baza de date")};
    return path;
}

const QList<QStringList> &ReportMenuPaths()
{
    static const QString Finante = QStringLiteral("Raport Finante");
    static const QString Centralizator = QStringLiteral("Centralizator Dispozitii");
    static const QString Trezorerie = QStringLiteral("Raport Trezorerie");
    static const QString Anexa2 = QStringLiteral("Anexa 2");
    // The report paths in this order: 18 leaves, where submenus such as Finante, Centralizator,
    // Trezorerie and Anexa 2 add one or two levels under their group.
    static const QList<QStringList> paths = {
        {Rapoarte, Stat, QStringLiteral("Listare Borderou")},
        {Rapoarte, Stat, QStringLiteral("Listare Borderou pt. copii cu handicap")},
        {Rapoarte, NouNascuti, QStringLiteral("Listare Stat de plata")},
        {Rapoarte, NouNascuti, QStringLiteral("Listare Dispozitii")},
        MinistryReportPath(),
        {Rapoarte, NouNascuti, Finante, QStringLiteral("Creare DBF")},
        {Rapoarte, NouNascuti, Finante, QStringLiteral("Listare DBF")},
        {Rapoarte, Trusou, QStringLiteral("Listare Stat de plata")},
        {Rapoarte, Trusou, Centralizator, QStringLiteral("Listare")},
        {Rapoarte, Trusou, Centralizator, QStringLiteral("Export in Excel")},
        {Rapoarte, Trusou, QStringLiteral("Listare Dispozitii")},
        SemesterStatisticsPath(),
        {Rapoarte, Trusou, Finante, QStringLiteral("Creare DBF")},
        {Rapoarte, Trusou, Finante, QStringLiteral("Listare DBF")},
        {Rapoarte, Trusou, Trezorerie, QStringLiteral("Creare DBF")},
        {Rapoarte, Trusou, Trezorerie, Anexa2, QStringLiteral("Listare")},
        {Rapoarte, Trusou, Trezorerie, Anexa2, QStringLiteral("Export in Excel")},
        {Rapoarte, Trusou, Trezorerie, QStringLiteral("Listare Anexa 3")},
    };
    return paths;
}

const QList<QStringList> &FormMenuPaths()
{
    static const QString Formulare = QStringLiteral("Formulare");
    // The three blank forms, in the order listed.
    static const QList<QStringList> paths = {
        {Formulare, QStringLiteral("Cerere alocatie de stat / indemnizatie / stimulent")},
        {Formulare, QStringLiteral("Cerere alocatie pentru copii nou-nascuti")},
        {Formulare, QStringLiteral("Cerere trusou pentru nou-nascuti")},
    };
    return paths;
}

QString MenuPathText(const QStringList &path)
{
    // Joins the titles with " › ", a single right-pointing angle quotation mark between spaces. An
    // empty list gives an empty text.
    return path.join(QStringLiteral(" \u203A "));
}

} // namespace kovara
