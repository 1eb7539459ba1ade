/*
 * Fills an RTF template with key/value pairs and writes filled copies of its body into one
 * document. loadTemplate splits the template into a header (the text before the first \pard) and a
 * body that runs up to the brace closing the document. beginDocument writes the header through a
 * QSaveFile, appendCopies writes the filled body, appendPageBreak separates records, and
 * endDocument adds the closing brace and saves the file. Pairs from addPair are dropped by the
 * next append, end or begin call, and each write is checked against documentLimit first.
 * documentBytes predicts the size of a whole run without writing anything.
 */
#include "engines/rtf/RtfReplace.h"

#include "base/Error.h"
#include "base/NativePath.h"
#include "base/SaveFile.h"
#include "base/Win1250.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kovara {
namespace {

const QByteArray kPard = QByteArrayLiteral("\\pard");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// A copy break separates copies of one record; the record break ends the paragraph and then breaks
// the page; kEnd closes the document's outer group.
const QByteArray kCopyBreak = QByteArrayLiteral("\\page\r\n");
const QByteArray kRecordBreak = QByteArrayLiteral("\\par \\page\r\n");
const QByteArray kEnd = QByteArrayLiteral("}\r\n");

// Blanks and control characters (codes up to 32) removed from both ends.
QByteArray trimControls(QByteArrayView text)
{
    // Works on bytes: every byte up to and including space counts, so tabs, CR, LF and NUL are
    // stripped too.
    qsizetype begin = 0, end = text.size();
    while (begin < end && uchar(text[begin]) <= ' ')
        ++begin;
    while (end > begin && uchar(text[end - 1]) <= ' ')
        --end;
    return QByteArray(text.data() + begin, end - begin);
}

} // namespace

QList<QByteArray> RtfLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    // Splits on CR, LF or CRLF: "a\r\nb" gives two lines, while "a\n\rb" gives three, with an
    // empty line in the middle.
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a terminator is kept; a text that ends in a newline adds no empty last
    // line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool RtfReplace::hasLineBody(const QByteArray &rtf)
{
    for (const QByteArray &line : RtfLines(rtf))
        if (line.contains(kPard))
            return true;
    return false;
}

RtfReplace::RtfReplace() = default;
RtfReplace::~RtfReplace() = default;

int RtfReplace::braceBalance(QByteArrayView line)
{
    int balance = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // For example, "{\b x}" balances to 0, while "{\}" gives 1 because the escaped brace is
        // skipped.
        if (c == '\\') {
            ++i; // "\{", "\}" and "\\" are text, not groups
            continue;
        }
        if (c == '{')
            ++balance;
        else if (c == '}')
            --balance;
    }
    return balance;
}

QByteArray RtfReplace::escapeValue(const QString &value, bool capitals)
{
    QByteArray out;
    out.reserve(value.size() + 8);
    // Capitals for every letter, the Romanian ones included ("Sălaj" gives
    // "SĂLAJ", not "SăLAJ").
    const QString text = capitals ? value.toUpper() : value;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Braces in a value become parentheses instead of being escaped, so a value cannot open or
        // close an RTF group.
        if (u == u'{')
            out += '(';
        else if (u == u'}')
            out += ')';
        else if (u == u'\\')
            out += "\\\\";
        else if (u == u'\t')
            out += "\\tab ";
        else if (u < 0x20)
            out += ' ';
        else if (u < 0x80)
            out += char(u);
        else
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

void RtfReplace::addPair(const QString &key, const QString &value)
{
    // Keys are matched as Windows-1250 bytes; a key that converts to no bytes is ignored without
    // error.
    const QByteArray bytes = toWin1250(key);
    if (bytes.isEmpty())
        return;
    if (!IsRtfSlot(bytes))
        throw Error(QStringLiteral("Campul \"%1\" nu poate fi completat: un camp se scrie intre paranteze "
                                   "drepte, fara alte paranteze in el (\"[NUME]\").")
                        .arg(key));
    // Stores the raw key, its ASCII capitals and the value; a repeated key is appended again, not
    // replaced.
    m_pairs.append({bytes, AsciiCapitals(bytes), value});
}

void RtfReplace::clearPairs()
{
    m_pairs.clear();
}

bool RtfReplace::loadTemplate()
{
    // Resets to the unloaded state first, so every early return leaves no half-loaded template;
    // TemplateUnreadable is the default failure reason.
    m_loaded = false;
    m_header.clear();
    m_body = RtfSlotText();
    m_beginFailure = BeginFailure::TemplateUnreadable;
    if (m_source.isEmpty() || !QFileInfo(m_source).isFile())
        return false;
    QByteArray bytes;
    bool tooLarge = false;
    QString why;
    if (!readTemplate(m_source, bytes, tooLarge, why)) {
        if (tooLarge)
            m_beginFailure = BeginFailure::TemplateTooLarge;
        return false;
    }
    const QList<QByteArray> lines = RtfLines(bytes);
    bytes.clear();
    if (lines.isEmpty())
        return false;

    QByteArray header;
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines before the first \pard go to the header, each ended with CRLF; from the \pard line
        // itself only the trimmed text before \pard joins the header.
        const qsizetype at = lines[i].indexOf(kPard);
        if (at < 0) {
            header += lines[i] + kLineEnd;
            continue;
        }
        const QByteArray before = trimControls(QByteArrayView(lines[i]).first(at));
        if (!before.isEmpty())
            header += before + kLineEnd;
        first = i;
        break;
    }
    if (first < 0) {
        m_beginFailure = BeginFailure::NoParagraph; // not a template this engine can use
        return false;
    }

    // The body: from "\pard" on, to the line whose braces close the document.
    QByteArray body;
    QByteArray current = lines[first].mid(lines[first].indexOf(kPard));
    // The document's outer group counts as already open (+1), so the loop stops on the line that
    // brings the depth back to zero.
    int depth = braceBalance(current) + 1;
    qsizetype next = first + 1;
    while (next < lines.size() && depth != 0) {
        // Empty lines are left out of the body.
        if (!current.isEmpty())
            body += current + kLineEnd;
        current = lines[next++];
        depth += braceBalance(current);
    }
    // The closing line keeps what stands before the brace that closes the
    // document; a template cut short (no such brace) keeps its last line whole.
    if (depth == 0) {
        // running starts at the depth before this line; the brace that takes it to zero closes the
        // document. For example, with the line "}", running starts at 1, the brace makes it 0, the
        // cut is at 0 and nothing is kept.
        int running = depth - braceBalance(current);
        qsizetype cut = current.size();
        for (qsizetype i = 0; i < current.size(); ++i) {
            if (current[i] == '\\') {
                ++i;
            } else if (current[i] == '{') {
                ++running;
            } else if (current[i] == '}' && --running == 0) {
                cut = i;
                break;
            }
        }
        current.truncate(cut);
    }
    const QByteArray last = trimControls(current);
    if (!last.isEmpty())
        body += last + kLineEnd;

    // Members change only once the whole template has been parsed; the source the body came from
    // is recorded with it.
    m_header = std::move(header);
    m_body = RtfSlotText(std::move(body));
    m_loadedSource = m_source;
    m_loaded = true;
    m_beginFailure = BeginFailure::None;
    return true;
}

bool RtfReplace::beginDocument()
{
    // An unfinished document is cancelled and leftover pairs are dropped before a new one starts.
    abandon();
    clearPairs();
    if (!templateLoaded() && !loadTemplate())
        return false;
    // Counts as failure until the whole header is written, so a short write fails too.
    m_beginFailure = BeginFailure::DocumentUnwritable;
    if (m_destination.isEmpty())
        return false;
    // QSaveFile writes to a temporary file; abandon cancels it, and the destination changes only
    // when the file is saved.
    auto out = std::make_unique<QSaveFile>(m_destination);
    if (!out->open(QIODevice::WriteOnly) || out->write(m_header) != m_header.size())
        return false;
    m_out = std::move(out);
    m_writer = std::make_unique<RtfWriter>(*m_out, m_destination);
    m_beginFailure = BeginFailure::None;
    return true;
}

qint64 RtfReplace::copiesBytes(int count) const
{
    if (count <= 0)
        return 0;
    // count copies plus a break between each: a 1000-byte fill written 3 times gives 3000 + 2 × 7
    // = 3014 bytes.
    const qint64 copy = m_body.fill(m_pairs, RtfFillMode::Lines).bytes();
    return count * copy + (count - 1) * kCopyBreak.size();
}

qint64 RtfReplace::documentBytes(const QList<RtfRecord> &records, int copies)
{
    // Writes nothing, but clears the pairs around every record, so any pending pairs are lost;
    // returns -1 when no template loads.
    clearPairs();
    if (!templateLoaded() && !loadTemplate())
        return -1;
    // The header and closing brace count once, and each break between records adds 12 bytes.
    qint64 total = m_header.size() + kEnd.size();
    if (records.size() > 1)
        total += (records.size() - 1) * kRecordBreak.size();
    for (const RtfRecord &record : records) {
        for (const auto &[key, value] : record)
            addPair(key, value);
        total += copiesBytes(copies);
        clearPairs();
    }
    return total;
}

void RtfReplace::write(QByteArrayView bytes, bool closing)
{
    // The size is checked before appending, so bytes that would pass the limit are never written.
    reserve(bytes.size(), closing);
    m_writer->append(bytes);
}

void RtfReplace::reserve(qint64 bytes, bool closing)
{
    if (!m_out)
        throw Error(QStringLiteral("Documentul %1 nu a fost inceput.").arg(NativePath(m_destination)));
    // The closing brace must fit too: the finished document stays within the limit.
    const qint64 total = m_header.size() + m_writer->written() + bytes + (closing ? 0 : kEnd.size());
    if (total <= documentLimit())
        return;
    // Over the limit, the document is cancelled before throwing, so no truncated file replaces the
    // destination.
    abandon();
    throw Error(QStringLiteral("Documentul %1 ar avea peste %2 MB, limita unui document, si nu a fost scris.")
                    .arg(NativePath(m_destination))
                    .arg((documentLimit() + (qint64(1) << 20) - 1) >> 20));
}

void RtfReplace::abandon()
{
    // The writer is released before the file it writes into; cancelWriting discards the temporary
    // file.
    m_writer.reset();
    if (m_out)
        m_out->cancelWriting();
    m_out.reset();
}

void RtfReplace::appendCopies(int count)
{
    // The body is filled and the pairs cleared before any check, so the pairs are used up even
    // when nothing is written.
    const RtfFill fill = m_body.fill(m_pairs, RtfFillMode::Lines);
    clearPairs();
    if (count <= 0 || !m_out) {
        if (!m_out)
            reserve(0); // says no document was begun
        return;
    }
    // Room for all copies is checked once up front, so a run over the limit writes none of them.
    reserve(count * fill.bytes() + (count - 1) * kCopyBreak.size());
    for (int copy = 1; copy <= count; ++copy) {
        if (copy > 1)
            m_writer->append(kCopyBreak);
        fill.write(*m_writer);
    }
}

void RtfReplace::appendPageBreak()
{
    clearPairs();
    write(kRecordBreak);
}

void RtfReplace::endDocument()
{
    clearPairs();
    write(kEnd, true);
    // Flushed before SaveWhole so buffered bytes reach the file; the failure text is read before
    // the file object is released.
    m_writer->flush();
    m_writer.reset();
    const bool saved = SaveWhole(*m_out);
    const QString reason = WriteFailureText(*m_out);
    m_out.reset();
    m_loaded = false; // the next document reads its template again
    if (!saved)
        throw Error(
            QStringLiteral("Documentul %1 nu poate fi scris: %2").arg(NativePath(m_destination), reason));
}

} // namespace kovara
