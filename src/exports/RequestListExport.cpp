/*
 * Writes the rows of a Query into an .xls workbook made from a template. ExportRequestList picks a
 * free Exp<N>.xls in the program folder and writes the carried template there. Then, through
 * OpenTemplate, it opens that template and reserves a free Dest<N>.xls, fills it and saves it, and
 * finally hands it to the opener. ExportRequestListTo instead opens the carried template from
 * memory and saves under a passing name in a work folder beside the target, then renames it over
 * the target. Calls must come in order: OpenTemplate or openModel, then FillTemplate, then
 * FinishExport. FillTemplate finds the marked row, plans its columns once, adds sheet and row
 * copies, and fills each row through fillRow.
 */
#include "exports/RequestListExport.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/Leftovers.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/SaveFile.h"
#include "engines/dbf/Query.h"
#include "shell/NumberedFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// Kept outside the namespace because Qt requires Q_INIT_RESOURCE to be used from the global
// namespace.
static void registerListModel()
{
    Q_INIT_RESOURCE(listmodel);
}

namespace kovara {
namespace {

// Markers are compared trimmed and in capitals, so " #dbf " matches "#DBF".
QString marker(const WorkbookValue &v)
{
    return v.toText().trimmed().toUpper();
}

// The list's current row, back where it was whatever happens.
class RowKeeper
{
public:
    // Captures the current row at construction; the destructor puts it back on normal return and
    // on exceptions alike, unless recNo was negative.
    explicit RowKeeper(Query &list)
        : m_list(list)
        , m_row(list.recNo())
    {
    }
    ~RowKeeper()
    {
        if (m_row >= 0)
            m_list.goTo(m_row);
    }

private:
    Query &m_list;
    int m_row;
};

} // namespace

QByteArray ListModelBytes()
{
    // The static local is initialised once, so the comma expression registers the resource only on
    // the first call.
    static const bool registered = (registerListModel(), true);
    Q_UNUSED(registered);
    QFile f(QStringLiteral(":/models/EXP/Model"));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Modelul EXP lipseste din program."));
    return f.readAll();
}

bool ExtractListModel(const QString &path)
{
    // An existing file is left untouched and false is returned.
    if (QFileInfo::exists(path))
        return false;
    const QByteArray bytes = ListModelBytes();
    QString reason;
    if (!SaveBytes(path, bytes, &reason))
        throw Error(QStringLiteral("Sablonul %1 nu poate fi scris: %2.").arg(NativePath(path), reason));
    return true;
}

bool RequestListExport::OpenTemplate(const QString &templatePath)
{
    if (!QFileInfo::exists(templatePath))
        return false;
    // The filled workbook goes beside its template, in the program folder.
    const QString folder = QFileInfo(templatePath).absolutePath();
    // An empty result means no Dest name in the numbered range is free.
    m_destination = FreeNumberedFile(folder, QStringLiteral("Dest"), QStringLiteral(".xls"), 100);
    if (m_destination.isEmpty())
        throw Error(QStringLiteral("In dosarul %1 nu mai este liber niciun nume Dest0.xls ... Dest100.xls; "
                                   "inchideti registrele deschise si incercati din nou.")
                        .arg(NativePath(folder)));
    // Sheet 1 is selected so that FillTemplate's LastRow and LastColumn measure the template
    // sheet.
    m_book.OpenWorkbook(templatePath);
    m_book.SelectSheet(1);
    return true;
}

void RequestListExport::openModel()
{
    m_book.openBytes(ListModelBytes(), QStringLiteral("EXP/Model"));
    m_book.SelectSheet(1);
}

void RequestListExport::FillTemplate(Query &list, const std::function<void()> &afterRow)
{
    // A closed list leaves the workbook as opened, and it is still saved by FinishExport.
    if (!list.isOpen())
        return;
    const int lastRow = m_book.LastRow(), lastColumn = m_book.LastColumn();
    int templateRow = 0;
    // Rows are scanned top-down; the break ends the inner loop, and the outer condition stops at
    // the first row holding the marker.
    for (int r = 1; r <= lastRow && !templateRow; ++r)
        for (int c = 1; c <= lastColumn; ++c)
            if (marker(m_book.CellValue(r, c)) == QLatin1String("#DBF")) {
                m_book.SetCellValue(r, c, QString());
                templateRow = r;
                break;
            }
    if (!templateRow)
        return;

    // The copies are alike: read the markers of the template row once.
    const QStringList names = list.columnNames();
    std::vector<ColumnPlan> plan;
    // A cell without a known marker gets no plan entry and keeps its template content; when
    // several field names match, the first one wins.
    for (int c = 1; c <= lastColumn; ++c) {
        const QString text = marker(m_book.CellValue(templateRow, c));
        if (text == QLatin1String("%NRCRT")) {
            plan.push_back({c, -1});
            continue;
        }
        for (int f = 0; f < names.size(); ++f)
            if (QLatin1Char('#') + names[f].toUpper() == text) {
                plan.push_back({c, f});
                break;
            }
    }

    // A long name or address is drawn smaller rather than cut at the
    // template's fixed row height and column width.
    for (const ColumnPlan &p : plan)
        if (p.field >= 0)
            m_book.ShrinkToFit(templateRow, p.column);

    RowKeeper keeper(list);
    const int count = list.rowCount();
    // A sheet of the .xls format holds 65,536 rows: the requests that do not
    // fit under the template's heading go on copies of the template sheet,
    // "Lista (2)", "Lista (3)" ..., numbered on from the sheet before.
    const int perSheet = kBiffSheetRows - lastRow + 1;
    const int sheets = count <= perSheet ? 1 : (count + perSheet - 1) / perSheet;
    const QString name = m_book.sheetName(1);
    // The copies are taken before any filling, so each carries the unfilled template row, already
    // shrink-to-fit.
    for (int k = 2; k <= sheets; ++k)
        m_book.CopySheet(1, QStringLiteral("%1 (%2)").arg(name).arg(k));
    int n = 0;
    for (int k = 1; k <= sheets; ++k) {
        m_book.SelectSheet(k);
        // Every sheet but the last takes perSheet rows; the last takes the remainder.
        const int here = std::min(perSheet, count - n);
        // The copies go below the template row, which itself receives the sheet's first request.
        m_book.InsertRowCopies(templateRow, templateRow, templateRow, here - 1);
        // Row by row by position: whatever runs between two rows (a repaint
        // of a grid over the same list) cannot make a row be skipped or
        // repeated.
        for (int i = 0; i < here; ++i) {
            ++n;
            // n runs on across sheets, so %NRCRT numbering continues on each copy.
            list.goTo(n - 1);
            fillRow(list, names, plan, templateRow + i, n);
            if (afterRow)
                afterRow();
        }
    }
    // Sheet 1 is selected again, so the workbook is saved with the first sheet active.
    m_book.SelectSheet(1);
}

void RequestListExport::fillRow(Query &list, const QStringList &names, const std::vector<ColumnPlan> &plan,
                                int row, int n)
{
    for (const ColumnPlan &p : plan) {
        if (p.field < 0) {
            // The position is written as a 32-bit integer.
            m_book.SetCellValue(row, p.column, qint32(n));
            continue;
        }
        const QVariant v = list.value(p.field);
        double number = 0;
        if (list.isDateColumn(p.field)) {
            const QDate day = QDate::fromString(v.toString(), Qt::ISODate);
            // ISO date text becomes a day count from 1899-12-30, the workbook date base, so
            // 1900-01-01 gives 2. Invalid or empty text gives 0 and therefore an empty cell.
            number = day.isValid() ? double(QDate(1899, 12, 30).daysTo(day)) : 0;
        } else if (v.typeId() == QMetaType::QString) {
            // Text values are read by column name through list.text and written as text, bypassing
            // the zero check below.
            m_book.SetCellValue(row, p.column, list.text(names[p.field]));
            continue;
        } else {
            bool ok = false;
            number = v.toDouble(&ok);
            if (!ok)
                number = 0;
        }
        // Zero, whether real or from an unreadable value, is written as an empty cell.
        if (number != 0)
            m_book.SetCellValue(row, p.column, number);
        else
            m_book.SetCellValue(row, p.column, QString());
    }
}

void RequestListExport::FinishExport(bool open)
{
    // A failed save throws before the workbook is closed or the opener called.
    m_book.SaveWorkbookAs(m_destination);
    m_book.CloseWorkbook();
    if (open && m_opener)
        m_opener(m_destination);
}

QString ExportRequestList(const QString &programDir, Query &list, const ListExportHooks &hooks)
{
    const QString templatePath =
        FreeNumberedFile(programDir, QStringLiteral("Exp"), QStringLiteral(".xls"), 100);
    if (templatePath.isEmpty())
        throw Error(QStringLiteral("In dosarul %1 nu mai este liber niciun nume Exp0.xls ... Exp100.xls; "
                                   "sablonul nu poate fi scris.")
                        .arg(NativePath(programDir)));
    ExtractListModel(templatePath);
    // Lets the window repaint after extraction and, through FillTemplate, after each row.
    if (hooks.processEvents)
        hooks.processEvents();
    RequestListExport exporter;
    exporter.setOpener(hooks.opener);
    if (!exporter.OpenTemplate(templatePath))
        throw Error(QStringLiteral("Sablonul %1 nu exista.").arg(NativePath(templatePath)));
    exporter.FillTemplate(list, hooks.processEvents);
    exporter.FinishExport(true);
    return exporter.destinationPath();
}

void ExportRequestListTo(Query &list, const QString &path)
{
    RequestListExport exporter;
    exporter.openModel();
    exporter.FillTemplate(list);
    // Written beside the file under a passing name, then put in its place.
    const QFileInfo target(path);
    const QString workPrefix = QStringLiteral(".kovara-export-");
    RemoveLeftoverWorkFolders(target.absolutePath(), workPrefix);
    // The work folder and the passing file in it are removed when `work` goes out of scope,
    // including when the rename fails.
    QTemporaryDir work(WorkFolderTemplate(target.absolutePath(), workPrefix));
    if (!work.isValid())
        throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: dosarul %2 nu permite scrierea.")
                        .arg(NativePath(path), NativePath(target.absolutePath())));
    const QString passing = work.filePath(target.fileName());
    exporter.setDestinationPath(passing);
    try {
        exporter.FinishExport(false);
    } catch (const Error &e) {
        // The user knows the file by its own name, not by the passing one.
        QString message = e.message();
        // The message text is rewritten to show the target's path instead of the passing file's
        // path.
        throw Error(message.replace(NativePath(passing), NativePath(target.absoluteFilePath())));
    }
    crashPoint("export-work");
    // Any existing file at the target is replaced; on failure, the message carries the system's
    // last error text.
    if (!platform::renameFile(passing, target.absoluteFilePath(), platform::Rename::ReplaceExisting))
        throw Error(
            QStringLiteral("Fisierul %1 nu poate fi scris: %2.").arg(NativePath(path), qt_error_string()));
}

} // namespace kovara
