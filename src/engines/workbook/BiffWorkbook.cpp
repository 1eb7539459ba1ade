/*
 * Reads a BIFF8 workbook stream into the globals' records, the shared strings and one substream
 * per BOF..EOF block, parses the worksheet substreams into Sheet objects, and ties each BOUNDSHEET
 * to its substream by stream offset. openBytes takes the Workbook stream out of a compound file
 * and hands it to openStream. openStream builds a fresh Impl and stores it in d only after parsing
 * and the worksheet check succeed, so a failed open leaves no workbook open. writeStream gives
 * back the original bytes when nothing changed. Otherwise it rebuilds the globals, replacing SST
 * and EXTSST when the strings changed, and patches every BOUNDSHEET with its substream's new
 * offset. CopySheet adds a substream and a BOUNDSHEET through insertGlobal, which keeps every
 * stored index into the globals valid.
 */
#include "engines/workbook/BiffWorkbookImpl.h"

#include "base/Error.h"
#include "base/NativePath.h"
#include "base/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace kovara {

using namespace biff;

namespace {

// Returns rather than throws the error, so that each caller throws it. parseStream uses it when
// the BOF carries version 0x0500, and openBytes uses it when the file has a "Book" stream but no
// "Workbook" one.
Error biff5(const QString &fileName)
{
    return Error(QStringLiteral("Fisierul %1 este in formatul Excel 5.0/95 (BIFF5), pe care programul nu il "
                                "citeste. Salvati-l ca Excel 97-2003 (.xls).")
                     .arg(NativePath(fileName)));
}

// Number formats that show dates or times: the built-in ones, and any
// format with a day, month, year, hour or second letter outside quotes,
// brackets and escapes.
bool isDateFormat(int index, const QString &format)
{
    // These built-in indexes are settled before the text is read, so they count even when no
    // FORMAT record supplies their text and formats.value() gives an empty string.
    if ((index >= 14 && index <= 22) || (index >= 45 && index <= 47))
        return true;
    // A '"' toggles quoted, the text between '[' and ']' is skipped, and the character after '\',
    // '_' or '*' is passed over. For example, "[Red]0" ignores the 'd' inside the brackets, and
    // "0\"d\"" ignores the quoted 'd', so both give false, while "dd.mm" gives true at its first
    // 'd'.
    bool quoted = false, bracket = false, escaped = false;
    for (QChar c : format) {
        if (escaped) {
            escaped = false;
            continue;
        }
        // The quote test comes before the quoted test so that a closing quote still toggles the
        // state instead of being skipped as quoted text.
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            escaped = true;
        else if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (!bracket && QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

} // namespace

void BiffWorkbook::Impl::damaged() const
{
    throw Error(QStringLiteral("Fisierul %1 este deteriorat sau nu este un registru de calcul Excel 97-2003.")
                    .arg(NativePath(fileName)));
}

// The first record must be a BOF whose data holds at least 4 bytes. A version field of 0x0500 gets
// the BIFF5 message, and anything other than version 0x0600 with kind 0x0005 counts as damaged.
void BiffWorkbook::Impl::parseStream(const QByteArray &stream)
{
    qsizetype pos = 0;
    Record bof = readRecord(stream, pos);
    if (bof.type != rt::Bof || bof.data.size() < 4)
        damaged();
    if (u16(bof.data, 0) == 0x0500)
        throw biff5(fileName);
    if (u16(bof.data, 0) != 0x0600 || u16(bof.data, 2) != 0x0005)
        damaged();
    globals.push_back(std::move(bof));

    // FORMAT texts by index, and the format index of each XF in record order, are matched only
    // after the loop, so FORMAT records that come after the XFs still count.
    QHash<int, QString> formats;
    std::vector<int> xfFormats;
    for (;;) {
        Record r = readRecord(stream, pos);
        // The index this record will have in globals once it is pushed below, which is what the
        // stored indexes refer to.
        const size_t index = globals.size();
        switch (r.type) {
        case rt::Filepass:
            throw Error(QStringLiteral("Fisierul %1 este protejat cu parola; programul nu il poate citi.")
                            .arg(NativePath(fileName)));
        // A BOF inside the globals means damage. damaged() never returns, so the case does not
        // fall through into BOUNDSHEET.
        case rt::Bof:
            damaged();
        case rt::BoundSheet:
            need(r.data, 8);
            // The name is read from offset 6. The substream is resolved after all substreams are
            // read, from the offset held in the first 4 bytes.
            sheets.push_back(SheetEntry{index, 0, readUnicodeString(r.data, 6, true)});
            break;
        case rt::Sst:
            // Only the first SST and the first EXTSST are recorded, and only those are replaced
            // when the strings change.
            if (sstIndex == size_t(-1))
                sstIndex = index;
            break;
        case rt::ExtSst:
            if (extSstIndex == size_t(-1))
                extSstIndex = index;
            break;
        case rt::Xf:
            need(r.data, 4);
            xfFormats.push_back(u16(r.data, 2));
            xfRecords.push_back(index);
            break;
        case rt::Format:
            need(r.data, 2);
            formats.insert(u16(r.data, 0), readUnicodeString(r.data, 2));
            break;
        case 0x0022: // DATEMODE
            // Any value other than 1, or data shorter than 2 bytes, leaves the 1900 system.
            dates1904 = r.data.size() >= 2 && u16(r.data, 0) == 1;
            break;
        default:
            break;
        }
        // The EOF is stored too, so globals ends with it and writeStream copies it back.
        const bool end = r.type == rt::Eof;
        globals.push_back(std::move(r));
        if (end)
            break;
    }
    // The exact bytes from BOF through EOF, returned as they are when nothing changed.
    globalsOriginal = stream.left(pos);
    // The SST and the CONTINUE records right after it are parsed together. sstEnd is one past the
    // last CONTINUE, so writeStream can skip the whole run.
    if (sstIndex != size_t(-1)) {
        std::vector<QByteArray> segments{globals[sstIndex].data};
        sstEnd = sstIndex + 1;
        while (sstEnd < globals.size() && globals[sstEnd].type == rt::Continue)
            segments.push_back(globals[sstEnd++].data);
        sst.parse(segments);
    }
    // dateXf follows XF record order, so dateXf[n] belongs to XF index n.
    for (int f : xfFormats)
        dateXf.push_back(isDateFormat(f, formats.value(f)));

    // A substream starts wherever at least 4 bytes remain and the next record type is BOF. depth
    // counts nested BOF/EOF pairs, so BOF, BOF, EOF, EOF gives depth 1, 2, 1, 0 and stays one
    // substream.
    while (stream.size() - pos >= 4 && u16(stream, pos) == rt::Bof) {
        Substream s;
        s.position = pos;
        std::vector<Record> records;
        int depth = 0;
        do {
            Record r = readRecord(stream, pos);
            if (r.type == rt::Bof)
                ++depth;
            else if (r.type == rt::Eof)
                --depth;
            records.push_back(std::move(r));
        } while (depth > 0);
        s.original = stream.mid(s.position, pos - s.position);
        const QByteArray &head = records.front().data;
        // Only a BOF with version 0x0600 and kind 0x0010 is parsed into a Sheet. Any other
        // substream is kept only as its original bytes.
        s.worksheet = head.size() >= 4 && u16(head, 0) == 0x0600 && u16(head, 2) == 0x0010;
        if (s.worksheet)
            s.sheet.parse(std::move(records));
        substreams.push_back(std::move(s));
    }
    trailing = stream.mid(pos);

    // Each BOUNDSHEET's first 4 bytes hold the stream offset of its substream. An offset that
    // matches no substream start makes the file damaged.
    for (SheetEntry &e : sheets) {
        const qint64 at = u32(globals[e.boundSheet].data, 0);
        size_t i = 0;
        while (i < substreams.size() && substreams[i].position != at)
            ++i;
        if (i == substreams.size())
            damaged();
        e.substream = i;
    }
}

QByteArray BiffWorkbook::Impl::writeStream() const
{
    bool anyChange = sst.changed() || globalsChanged;
    // The total count of LABELSST cells over all worksheets, written into the SST header.
    quint32 labels = 0;
    for (const Substream &s : substreams)
        if (s.worksheet) {
            anyChange = anyChange || s.sheet.changed();
            labels += quint32(s.sheet.labelSstCount());
        }
    // With no change anywhere, the stream is rebuilt from the original pieces in their original
    // order, so it comes out byte for byte.
    if (!anyChange)
        return globalsOriginal + [this] {
            QByteArray rest;
            for (const Substream &s : substreams)
                rest += s.original;
            return rest + trailing;
        }();

    QByteArray out;
    QByteArray extSst;
    std::vector<qsizetype> sheetOffsets; // where each BOUNDSHEET's position is written
    for (size_t i = 0; i < globals.size(); ++i) {
        const Record &r = globals[i];
        if (i == sstIndex && sst.changed()) {
            // The changed strings replace the SST and all its CONTINUE records and fill extSst.
            // Setting i to sstEnd - 1 makes the loop's ++i land on the first record after the run.
            sst.write(out, out.size(), labels, extSst);
            i = sstEnd - 1;
            continue;
        }
        // extSst is the one sst.write filled, so this relies on the SST coming before the EXTSST
        // among the globals.
        if (i == extSstIndex && sst.changed()) {
            appendRecord(out, rt::ExtSst, extSst);
            continue;
        }
        if (r.type == rt::BoundSheet)
            sheetOffsets.push_back(out.size() + 4);
        QByteArray data = r.data;
        // An unchanged SST still gets the current label count in its first 4 bytes, since changed
        // sheets may have added or removed LABELSST cells.
        if (i == sstIndex && data.size() >= 4)
            set32(data, 0, labels);
        appendRecord(out, r.type, data);
    }
    std::vector<qint64> newPosition;
    QByteArray body;
    for (const Substream &s : substreams) {
        // Each substream's new offset is the size of the rewritten globals plus the bodies before
        // it.
        newPosition.push_back(out.size() + body.size());
        body += s.worksheet ? s.sheet.write(s.original) : s.original;
    }
    // sheetOffsets and sheets are both in globals order, because CopySheet inserts each new
    // BOUNDSHEET after the last one and appends its entry. So entry k patches the k-th BOUNDSHEET.
    for (size_t k = 0; k < sheets.size() && k < sheetOffsets.size(); ++k)
        set32(out, sheetOffsets[k], quint32(newPosition[sheets[k].substream]));
    return out + body + trailing;
}

void BiffWorkbook::Impl::insertGlobal(size_t at, Record record)
{
    globals.insert(globals.begin() + qsizetype(at), std::move(record));
    // Every stored index at or after at shifts by one, and size_t(-1) ("none") stays as it is.
    // With the SST at 20 and an insert at 15, sstIndex becomes 21.
    auto moved = [at](size_t &index) {
        if (index != size_t(-1) && index >= at)
            ++index;
    };
    moved(sstIndex);
    moved(sstEnd);
    moved(extSstIndex);
    for (SheetEntry &e : sheets)
        moved(e.boundSheet);
    for (size_t &x : xfRecords)
        moved(x);
    // Forces writeStream to rebuild the globals even when no sheet or string changed.
    globalsChanged = true;
}

Sheet &BiffWorkbook::Impl::sheet()
{
    // current indexes sheets, not substreams. The entry maps it to the substream holding the
    // Sheet, and a workbook must be open.
    return substreams[sheets[size_t(current)].substream].sheet;
}

const Sheet &BiffWorkbook::Impl::sheet() const
{
    return substreams[sheets[size_t(current)].substream].sheet;
}

QString NoOpenWorkbookText()
{
    return QStringLiteral("Nu este deschis niciun registru de calcul.");
}

BiffWorkbook::BiffWorkbook() = default;
BiffWorkbook::~BiffWorkbook() = default;

void BiffWorkbook::OpenWorkbook(const QString &path)
{
    CloseWorkbook();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Fisierul %1 nu poate fi citit: %2.").arg(NativePath(path), f.errorString()));
    const QByteArray bytes = f.readAll();
    // Read errors are checked again after readAll, so a partial read is not taken as a whole file.
    if (f.error() != QFileDevice::NoError)
        throw Error(
            QStringLiteral("Fisierul %1 nu poate fi citit: %2.").arg(NativePath(path), f.errorString()));
    openBytes(bytes, path);
}

void BiffWorkbook::openBytes(const QByteArray &file, const QString &fileName)
{
    CloseWorkbook();
    CompoundNode root = ReadCompoundFile(file, fileName);
    CompoundNode *stream = FindStream(root, QStringLiteral("Workbook"));
    if (!stream) {
        if (FindStream(root, QStringLiteral("Book")))
            throw biff5(fileName);
        throw Error(QStringLiteral("Fisierul %1 nu contine un registru de calcul Excel (lipseste fluxul "
                                   "Workbook).")
                        .arg(NativePath(fileName)));
    }
    // The stream's bytes are taken out of the tree kept as the container. fileBytes later puts the
    // rewritten stream back under the same name.
    const QByteArray data = stream->data;
    const QString name = stream->name;
    stream->data.clear();
    // openStream replaces d, so container and streamName have to be set after it, on the new Impl.
    openStream(data, fileName);
    d->container = std::move(root);
    d->streamName = name;
}

void BiffWorkbook::openStream(const QByteArray &stream, const QString &fileName)
{
    CloseWorkbook();
    auto impl = std::make_unique<Impl>();
    impl->fileName = fileName;
    try {
        impl->parseStream(stream);
    } catch (const Damaged &) {
        impl->damaged();
    }
    // The first sheet that is a worksheet becomes current, and a workbook without one is refused.
    int first = -1;
    for (size_t i = 0; i < impl->sheets.size() && first < 0; ++i)
        if (impl->substreams[impl->sheets[i].substream].worksheet)
            first = int(i);
    if (first < 0)
        throw Error(
            QStringLiteral("Registrul de calcul %1 nu are nicio foaie de calcul.").arg(NativePath(fileName)));
    impl->current = first;
    // A bare stream has an empty root storage. fileBytes adds the Workbook stream to it when
    // saving.
    impl->container.storage = true;
    d = std::move(impl);
}

bool BiffWorkbook::isOpen() const
{
    return d != nullptr;
}

void BiffWorkbook::CloseWorkbook()
{
    d.reset();
}

int BiffWorkbook::sheetCount() const
{
    if (!d)
        throw Error(NoOpenWorkbookText());
    // sheetName and SelectSheet call this for their range check, so they also throw when no
    // workbook is open.
    return int(d->sheets.size());
}

QString BiffWorkbook::sheetName(int sheet) const
{
    if (sheet < 1 || sheet > sheetCount())
        throw Error(QStringLiteral("Registrul de calcul nu are foaia %1.").arg(sheet));
    return d->sheets[size_t(sheet - 1)].name;
}

void BiffWorkbook::SelectSheet(int sheet)
{
    if (sheet < 1 || sheet > sheetCount())
        throw Error(QStringLiteral("Registrul de calcul nu are foaia %1.").arg(sheet));
    if (!d->substreams[d->sheets[size_t(sheet - 1)].substream].worksheet)
        throw Error(
            QStringLiteral("Foaia %1 (%2) nu este o foaie de calcul.").arg(sheet).arg(sheetName(sheet)));
    d->current = sheet - 1;
}

int BiffWorkbook::CopySheet(int sheet, const QString &name)
{
    if (!d)
        throw Error(NoOpenWorkbookText());
    // SelectSheet changes current, so it is saved here and restored before returning.
    const int current = d->current;
    SelectSheet(sheet); // refuses what is not a worksheet
    // The copy takes both the parsed sheet and the original bytes. Its position is never used
    // again, since writeStream recomputes every offset.
    Impl::Substream copy = d->substreams[d->sheets[size_t(sheet - 1)].substream];
    copy.sheet.prepareCopy();
    d->substreams.push_back(std::move(copy));

    constexpr quint16 kTabId = 0x013D;
    const Record &source = d->globals[d->sheets[size_t(sheet - 1)].boundSheet];
    // The first 6 bytes of the source BOUNDSHEET are kept, and the position among them is
    // rewritten on save. Then comes an 8-bit length, a flag byte and the name: "Foaie" gives 5, 0
    // and five single bytes. If any character is above 0xFF, every character takes two bytes, low
    // byte first.
    Record bound{rt::BoundSheet, source.data.left(6)};
    const QString shown = name.left(31);
    const bool wide = std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() > 0xFF; });
    bound.data.append(char(shown.size()));
    bound.data.append(char(wide ? 1 : 0));
    for (QChar c : shown) {
        bound.data.append(char(c.unicode() & 0xFF));
        if (wide)
            bound.data.append(char(c.unicode() >> 8));
    }
    // Placing it right after the last BOUNDSHEET keeps BOUNDSHEETs contiguous and in the same
    // order as sheets.
    const size_t at = d->sheets.back().boundSheet + 1;
    d->insertGlobal(at, std::move(bound));
    d->sheets.push_back(Impl::SheetEntry{at, d->substreams.size() - 1, shown});
    for (Record &r : d->globals)
        if (r.type == kTabId) { // the sheets' identifiers, one more
            // Appends one more than the largest 16-bit value in the record: 1, 2, 3 gains a 4, and
            // an empty record gains a 1.
            quint16 next = 0;
            for (qsizetype i = 0; i + 1 < r.data.size(); i += 2)
                next = std::max(next, u16(r.data, i));
            add16(r.data, quint16(next + 1));
        }
    d->current = current;
    // The copy's 1-based number is always the last.
    return int(d->sheets.size());
}

QByteArray BiffWorkbook::workbookStream() const
{
    if (!d)
        throw Error(NoOpenWorkbookText());
    return d->writeStream();
}

QByteArray BiffWorkbook::fileBytes() const
{
    // The container is copied, so saving leaves d's tree untouched, and the lambda throws before d
    // is used when nothing is open.
    CompoundNode root = [this] {
        if (!d)
            throw Error(NoOpenWorkbookText());
        return d->container;
    }();
    CompoundNode *stream = FindStream(root, d->streamName);
    // Only a workbook opened from a bare stream lacks the stream in its container. Such a stream
    // is added as a new child of the root.
    if (!stream) {
        root.children.push_back(CompoundNode{d->streamName, false, {}, {}, {}});
        stream = &root.children.back();
    }
    stream->data = d->writeStream();
    return WriteCompoundFile(root);
}

void BiffWorkbook::SaveWorkbookAs(const QString &path)
{
    if (!d)
        throw Error(NoOpenWorkbookText());
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("Fisierul %1 exista deja; registrul de calcul nu a fost salvat.")
                        .arg(NativePath(path)));
    // The whole file is built before anything is written, so any failure to build it throws with
    // no file touched.
    const QByteArray bytes = fileBytes();
    QString reason;
    if (!SaveBytes(path, bytes, &reason))
        throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2.").arg(NativePath(path), reason));
}

} // namespace kovara
