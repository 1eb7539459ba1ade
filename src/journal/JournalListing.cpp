/*
 * Lays out the journal's rows as a paginated listing and as a single-sheet .xls workbook.
 * JournalPeriodText and JournalChoiceText describe the filter for both outputs. JournalListing
 * fills JournalLayout's named labels and adds one table row per journal row, using JournalEntries
 * so that an event's number, date, kind and author appear only on its first row.
 * WriteJournalWorkbook first checks JournalWorkbookRefusal, then writes a title, the choice line,
 * a header and one flat row per journal row.
 */
#include "journal/JournalListing.h"

#include "base/Dates.h"
#include "base/Error.h"
#include "engines/report/Paginator.h"
#include "engines/xls/NativeXlsWriter.h"
#include "listings/LayoutFonts.h"
#include "listings/ListingPages.h"
#include "shell/TextHelpers.h"

namespace kovara {

using namespace report;
using namespace report::fonts;

namespace {

// The sheet's title, choice and header take its first four rows.
constexpr int kSheetHeaderRows = 4;

} // namespace

QString JournalPeriodText(const JournalFilter &filter)
{
    // A period with both ends shows a range, one with a single end is open on the other side, and
    // one with no ends reads "Toata perioada".
    if (filter.from.isValid() && filter.to.isValid())
        return QStringLiteral("Perioada: %1 - %2").arg(FormatDate(filter.from), FormatDate(filter.to));
    if (filter.from.isValid())
        return QStringLiteral("Perioada: de la %1").arg(FormatDate(filter.from));
    if (filter.to.isValid())
        return QStringLiteral("Perioada: pana la %1").arg(FormatDate(filter.to));
    return QStringLiteral("Toata perioada");
}

QString JournalChoiceText(const JournalFilter &filter)
{
    // When no kind is chosen the text reads "Evenimente: Toate"; a chosen request is appended
    // after it.
    QString text = QStringLiteral("Evenimente: ") +
                   (filter.kind ? JournalEventName(*filter.kind) : QStringLiteral("Toate"));
    if (filter.request)
        text += QStringLiteral(", cererea %1").arg(filter.request);
    return text;
}

Layout JournalLayout()
{
    // VECHI and NOU share this box, so both value columns wrap and stretch alike.
    const Box value{.width = 60, .wrap = true, .stretch = true};
    Layout l;
    l.name = QStringLiteral("JURNAL");
    l.printTitle = QStringLiteral("JURNAL");
    l.orientation = Orientation::Landscape;
    l.zoom = Zoom::PageWidth;
    // The names of the detail fields must match the TableRows columns in JournalListing, and the
    // names of the NamedLabels must match its setText calls; a name that differs leaves its cell
    // or label unfilled.
    l.bands = {
        TitleBand(26,
                  {
                      NamedLabel("Judet", 0, BandLeft(), F10B),
                      NamedLabel("Primaria", 4.5, BandLeft(), F10B),
                      Label("JURNALUL MODIFICARILOR", 9, Centred(), F14B),
                      NamedLabel("Perioada", 16, Centred(), F10B),
                      NamedLabel("Alegere", 20.5, Centred(), F10),
                  }),
        HeaderBand(6.5,
                   {
                       Label("Nr.", 1.1, R(8), F9),
                       Label("Data", 1.1, L(10), F9),
                       Label("Ora", 1.1, L(28), F9),
                       Label("Eveniment", 1.1, L(42), F9),
                       Label("Cererea", 1.1, R(92), F9),
                       Label("Coloana", 1.1, L(95), F9),
                       Label("Valoare veche", 1.1, L(116), F9),
                       Label("Valoare noua", 1.1, L(178), F9),
                       Label("Utilizator / program", 1.1, L(240), F9),
                   }),
        DetailBand(5,
                   {
                       Field("NR", 1, R(8), F8),
                       Field("DATA", 1, L(10), F8),
                       Field("ORA", 1, L(28), F8),
                       Field("EVENIMENT", 1, L(42), F8, {.width = 34, .wrap = true, .stretch = true}),
                       Field("IDCERERE", 1, R(92), F8),
                       Field("COLOANA", 1, L(95), F8, {.width = 20}),
                       Field("VECHI", 1, L(116), F8, value),
                       Field("NOU", 1, L(178), F8, value),
                       Field("CINE", 1, L(240), F8, {.width = 37, .wrap = true, .stretch = true}),
                   }),
        SummaryBand(8, {NamedLabel("Total", 2, BandLeft(), F10B)}),
    };
    return l;
}

ReportDocument JournalListing(const MunicipalityConstants &constants, const JournalFilter &filter,
                              const QList<JournalRow> &rows)
{
    Layout layout = JournalLayout();
    layout.setText(QStringLiteral("Judet"), QStringLiteral("JUDETUL ") + constants.JUDET);
    layout.setText(QStringLiteral("Primaria"), TownHallHeading(constants.PRIMARIA));
    layout.setText(QStringLiteral("Perioada"), JournalPeriodText(filter));
    layout.setText(QStringLiteral("Alegere"), JournalChoiceText(filter));

    TableRows table({QStringLiteral("NR"), QStringLiteral("DATA"), QStringLiteral("ORA"),
                     QStringLiteral("EVENIMENT"), QStringLiteral("IDCERERE"), QStringLiteral("COLOANA"),
                     QStringLiteral("VECHI"), QStringLiteral("NOU"), QStringLiteral("CINE")});
    const QList<JournalEntry> entries = JournalEntries(rows);
    // The number counts events, not rows.
    int number = 0;
    for (const JournalEntry &e : entries) {
        ++number;
        bool first = true;
        for (const JournalRow &r : e.rows) {
            // A request of 0 becomes a null QVariant, so the cell stays empty rather than showing
            // 0.
            const QVariant request = r.request ? QVariant(r.request) : QVariant();
            // The first row of an event carries the event's number, date, time, kind and author;
            // the following rows leave these cells blank, so that an event reads as a single
            // block.
            if (first)
                table.add({qint64(number), e.date, e.time, JournalKindText(e.code), request, r.column,
                           r.before, r.after,
                           e.user + QLatin1Char('@') + e.computer + QLatin1Char(' ') + e.program});
            else
                table.add({QVariant(), QVariant(), QString(), QString(), request, r.column, r.before, r.after,
                           QString()});
            first = false;
        }
    }
    // An event of two rows and another of five give "Evenimente: 2   Randuri: 7".
    layout.setText(QStringLiteral("Total"),
                   QStringLiteral("Evenimente: %1   Randuri: %2").arg(entries.size()).arg(rows.size()));
    return PaginateListing(layout, table);
}

int JournalSheetRows()
{
    // Data rows start right after the four header rows, so n rows end on row 4 + n; the largest n
    // allowed makes the last row exactly NativeXlsWriter::LastRow.
    return NativeXlsWriter::LastRow - kSheetHeaderRows;
}

QString JournalWorkbookRefusal(qsizetype rows)
{
    // An empty string means the rows fit; callers test the result with isEmpty.
    if (rows <= JournalSheetRows())
        return {};
    return QStringLiteral("Alegerea facuta are %1 randuri in jurnal, iar o foaie .xls primeste cel mult %2. "
                          "Alegeti o perioada mai scurta sau un singur tip de eveniment.")
        .arg(rows)
        .arg(JournalSheetRows());
}

QString WriteJournalWorkbook(const QString &file, const JournalFilter &filter, const QList<JournalRow> &rows)
{
    // The refusal is raised before the writer is created, so a selection that is too large writes
    // nothing.
    const QString refusal = JournalWorkbookRefusal(rows.size());
    if (!refusal.isEmpty())
        throw Error(refusal);
    NativeXlsWriter xls;
    xls.setCodePage(1250);
    xls.beginWorkbook();
    xls.setFileName(file);
    const QString face = QStringLiteral("Arial");
    xls.addFont(XlsFont{face, 10});
    xls.addFont(XlsFont{face, 10, true});
    xls.addFont(XlsFont{face, 12, true});
    xls.setHeaderText({});
    xls.setFooterText(QByteArrayLiteral("&P"));
    // There are eleven widths, one for each header column, set on columns 1 to 11.
    const int widths[] = {11, 9, 22, 10, 9, 11, 36, 36, 10, 14, 14};
    for (int c = 0; c < int(std::size(widths)); ++c)
        xls.setColumnWidth(c + 1, widths[c]);
    // Because the cursor moves right after each write, the header and row loops fill columns 1 to
    // 11 in order using writeText without coordinates.
    xls.moveAfterEnter = MoveAfterEnter::Right;

    xls.setActiveFont(2);
    xls.writeText(1, 1, QStringLiteral("JURNALUL MODIFICARILOR"));
    xls.setActiveFont(1);
    xls.writeText(2, 1, JournalPeriodText(filter) + QStringLiteral(". ") + JournalChoiceText(filter));
    const char *const header[] = {"Data",    "Ora",        "Eveniment",     "Nr. eveniment",
                                  "Cererea", "Coloana",    "Valoare veche", "Valoare noua",
                                  "Program", "Utilizator", "Calculator"};
    // Only the header row gets a bottom border; the borders are reset before the data rows.
    xls.borders = BorderBottom;
    xls.setRow(kSheetHeaderRows);
    xls.setColumn(1);
    for (const char *h : header)
        xls.writeText(QString::fromLatin1(h));

    xls.setActiveFont(0);
    xls.borders = 0;
    // The counter starts at the header row, so the first data row is row 5.
    int row = kSheetHeaderRows;
    for (const JournalRow &r : rows) {
        xls.setRow(++row);
        xls.setColumn(1);
        xls.writeText(FormatDate(r.date));
        xls.writeText(r.time);
        xls.writeText(JournalKindText(r.code));
        xls.writeInteger(r.event);
        // A request of 0 leaves a blank cell, matching the empty field in the CSV.
        if (r.request)
            xls.writeInteger(r.request);
        else
            xls.writeBlank();
        xls.writeText(r.column);
        xls.writeText(r.before);
        xls.writeText(r.after);
        xls.writeText(r.program);
        xls.writeText(r.user);
        xls.writeText(r.computer);
    }
    // The workbook is closed before it is saved; the returned name is the one given to
    // setFileName.
    xls.endWorkbook();
    xls.saveToFile();
    return xls.fileName();
}

} // namespace kovara
