/*
 * Builds a reproducible request table for the benchmarks and caches it in the temporary folder.
 * writeSyntheticCereri draws every random value from one generator with a fixed seed, in a fixed
 * order per row, so the same arguments give the same bytes. pick and digits consume that
 * generator, so adding or reordering a draw shifts every later row. cachedSyntheticCereri names
 * the file after its arguments and writes it only when it is missing.
 */
#include "SyntheticCereri.h"

#include "data/RequestTable.h"
#include "engines/dbf/Dbf.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <random>

namespace kovara::bench {
namespace {

const char *const kSurnames[] = {"POPESCU",  "IONESCU",    "MUREŞAN",  "ŢURCANU", "BĂLAN",
                                 "STĂNESCU", "DUMITRAŞCU", "PĂUN",     "ŞERBAN",  "RĂDULESCU",
                                 "NEAGU",    "CONSTANTIN", "GHEORGHE", "MATEI"};
const char *const kGiven[] = {"MARIA", "ELENA",  "IOANA",  "ANDREEA", "ŢINCA",  "MIHAELA",
                              "ION",   "VASILE", "ŞTEFAN", "MIHAI",   "FLORIN", "CĂTĂLIN"};
const char *const kTip[] = {"A", "I", "S", "AI", "AS", "3", "4"};
const char *const kMonths[] = {"ianuarie", "februarie", "martie",     "aprilie",   "mai",       "iunie",
                               "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie"};

QString pick(std::mt19937 &rng, const char *const *list, int n)
{
    return QString::fromUtf8(list[std::uniform_int_distribution<int>(0, n - 1)(rng)]);
}

QString digits(std::mt19937 &rng, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(rng));
    return s;
}

} // namespace

void writeSyntheticCereri(const QString &path, int rows, int years, int deleteEvery)
{
    QFile::remove(path);
    dbf::Table::create(path, RequestTableColumns());
    auto table = dbf::Table::open(path, dbf::Mode::ReadWrite);
    const QList<dbf::Field> fields = table->fields();
    auto field = [&](const char *name) { return fields.at(table->fieldIndex(name)); };
    const dbf::Field fId = field("IDCERERE"), fDate = field("DINDATA"), fNr = field("NR"),
                     fTip = field("TIP"), fName = field("SUBSEMN"), fCal = field("CALITATE"),
                     fCnp = field("CNP"), fAdr = field("ADRESA"), fJud = field("JUDADR"),
                     fCopil = field("COPIL1"), fCnp1 = field("CNP1"), fSum = field("CUANTUM"),
                     fDisp = field("NRDISP"), fDataDisp = field("DATADISP"), fLuna = field("PTLUNA"),
                     fCopii = field("NRCOPII"), fHandi = field("HANDI");
    // A fixed seed keeps the rows identical between runs, so timings over a cached file and a
    // freshly written one compare.
    std::mt19937 rng(20240101);
    const QDate start(2006, 1, 1);
    // daysTo counts the leap days, and the qint64 keeps span * i from overflowing an int: 7,670
    // days times 800,000 rows is about 6.1e9.
    const qint64 span = start.daysTo(start.addYears(years));
    const int tipCount = int(sizeof kTip / sizeof *kTip);
    int nr[3] = {0, 0, 0};
    for (int i = 0; i < rows; ++i) {
        QByteArray rec = table->blankRecord();
        // Rows spread evenly in date order: with 200,000 rows over 20 years (7,305 days), row
        // 100,000 falls on day 3,652.
        const QDate day = start.addDays(span * i / rows);
        const QString tip =
            QString::fromLatin1(kTip[std::uniform_int_distribution<int>(0, tipCount - 1)(rng)]);
        // QString comparison is by code unit, so every letter code ("A", "AI", "S", …) is above
        // "4" and gives kind 0, while "3" gives 1 and "4" gives 2; nr then numbers each kind on
        // its own.
        const int kind = tip > QLatin1String("4") ? 0 : tip.toInt() - 2;
        const QString surname = pick(rng, kSurnames, int(std::size(kSurnames)));
        dbf::encodeField(fId, qint64(i + 1), rec);
        dbf::encodeField(fDate, day, rec);
        dbf::encodeField(fNr, qint64(++nr[kind]), rec);
        dbf::encodeField(fTip, tip, rec);
        dbf::encodeField(fName, surname + u' ' + pick(rng, kGiven, int(std::size(kGiven))), rec);
        dbf::encodeField(fCal, QStringLiteral("parinte natural"), rec);
        dbf::encodeField(fCnp, u'2' + digits(rng, 12), rec);
        dbf::encodeField(fAdr, QStringLiteral("Str. Unirii nr. %1").arg(i % 120 + 1), rec);
        dbf::encodeField(fJud, QStringLiteral("IASI"), rec);
        dbf::encodeField(fCopil, surname + u' ' + pick(rng, kGiven, int(std::size(kGiven))), rec);
        dbf::encodeField(fCnp1, u'5' + digits(rng, 12), rec);
        // Kind 1 gets 204 and kind 2 gets 150, so "3" rows carry 204.
        dbf::encodeField(fSum, qint64(kind == 1 ? 204 : kind == 2 ? 150 : 0), rec);
        dbf::encodeField(fDataDisp, day, rec);
        // Only kinds 1 and 2 on even rows get a decision number and a month such as "martie.2010";
        // all other rows keep number 0.
        if (kind > 0 && i % 2 == 0) {
            dbf::encodeField(fDisp, qint64(i / 2 + 1), rec);
            dbf::encodeField(
                fLuna, QStringLiteral("%1.%2").arg(QLatin1String(kMonths[day.month() - 1])).arg(day.year()),
                rec);
        } else {
            dbf::encodeField(fDisp, qint64(0), rec);
        }
        dbf::encodeField(fCopii, qint64(1), rec);
        dbf::encodeField(fHandi, QStringLiteral("NU"), rec);
        // The record's first byte is the dBase deletion flag: deleteEvery 3 marks rows 2, 5, 8, ….
        if (deleteEvery > 0 && i % deleteEvery == deleteEvery - 1)
            rec[0] = '*';
        table->appendRecord(rec);
    }
}

QString cachedSyntheticCereri(int rows, int deleteEvery, int years)
{
    const QString dir = QDir::temp().filePath(QStringLiteral("kovara-bench"));
    QDir().mkpath(dir);
    QString name = QStringLiteral("Cereri-%1-%2").arg(rows).arg(deleteEvery);
    // The default span leaves the name unchanged, so only other spans get a suffix.
    if (years != 20)
        name += QStringLiteral("-%1y").arg(years);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".dbf"));
    // Writing to ".part" and renaming afterwards means an interrupted write never leaves a short
    // table under the final name.
    if (!QFileInfo::exists(path)) {
        const QString partial = path + QStringLiteral(".part");
        writeSyntheticCereri(partial, rows, years, deleteEvery);
        QFile::rename(partial, path);
    }
    return path;
}

} // namespace kovara::bench
