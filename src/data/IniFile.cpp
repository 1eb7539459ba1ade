/*
 * Implements IniFile on the raw bytes of the file. LineReader cuts the buffer into Line records of
 * offsets and classifies each line. findKey walks those lines to find keys inside the sections of
 * a given name, and value, contains and setValue all go through it, starting after the UTF-8 mark
 * when there is one. Names are compared as encoded bytes with ASCII-only case folding, using the
 * encoding detected once in the constructor. setValue edits m_bytes in place so every other line
 * keeps its bytes, and save writes the whole buffer through QSaveFile.
 */
#include "data/IniFile.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/SaveFile.h"
#include "base/TextEncoding.h"
#include "base/Win1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kovara {
namespace {

// Used only for lines this code adds; existing lines keep their own line end.
const QByteArray kNewLine("\r\n");

// '\n' is not a blank here, because LineReader uses it to split lines.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Only ASCII letters are folded; bytes of letters beyond ASCII must match exactly, in either
// encoding.
char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Sizes are compared first, so "Judet" and "JUDET" are equal, while names whose encoded lengths
// differ never are.
bool equalsFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

enum class Kind { Blank, Comment, Section, Key };

// One line of the file, as offsets into its bytes.
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;  // end of the text, before CR LF / LF
    qsizetype next = 0; // first byte of the following line
    bool hasBreak = false;
    Kind kind = Kind::Blank;
    qsizetype nameBegin = 0, nameEnd = 0; // section name or key, trimmed
    // -1 tells a line "KEY" (no '=') from "KEY=" (valueStart == valueEnd, an empty value);
    // setValue rewrites the two cases differently.
    qsizetype valueStart = -1;            // after '=' and its blanks; -1: no '='
    // The value fields are set only for Key lines that have an '='.
    qsizetype valueEnd = 0;               // value trimmed at its end
};

// A forward-only cursor over a non-owning view of the bytes. The buffer must not change while it
// reads, which is why setValue collects offsets first and edits afterwards.
class LineReader
{
public:
    LineReader(QByteArrayView data, qsizetype start)
        : m_data(data)
        , m_pos(start)
    {
    }

    bool next(Line &line)
    {
        // A last line without LF is still returned, and a final LF does not produce an extra empty
        // line.
        if (m_pos >= m_data.size())
            return false;
        line = Line();
        line.begin = m_pos;
        const qsizetype lf = m_data.indexOf('\n', m_pos);
        line.hasBreak = lf >= 0;
        line.end = line.hasBreak ? lf : m_data.size();
        // For example, "A=1\r\nB" gives a first line with begin 0, end 3 and next 5. A CR at the
        // very end of the data is dropped as well.
        if (line.end > line.begin && m_data[line.end - 1] == '\r')
            --line.end; // the CR of CR LF belongs to the line end
        line.next = line.hasBreak ? lf + 1 : m_data.size();
        m_pos = line.next;
        classify(line);
        return true;
    }

private:
    void classify(Line &line) const
    {
        // The line is trimmed at both ends, so a line of blanks alone counts as Blank.
        qsizetype s = line.begin, e = line.end;
        while (s < e && isBlank(m_data[s]))
            ++s;
        while (e > s && isBlank(m_data[e - 1]))
            --e;
        if (s == e) {
            line.kind = Kind::Blank;
        } else if (m_data[s] == ';') {
            line.kind = Kind::Comment;
        } else if (m_data[s] == '[') {
            line.kind = Kind::Section;
            // Scans back from the trimmed end to the last ']'. In "[ CONSTANTE ] ; x" the name is
            // "CONSTANTE". With no ']', as in "[ABC", the name runs to the end of the line, and
            // "[]" gives an empty name.
            qsizetype close = e;
            while (close > s + 1 && m_data[close - 1] != ']')
                --close;
            const qsizetype nameEnd = close > s + 1 ? close - 1 : e;
            setName(line, s + 1, nameEnd);
        } else {
            line.kind = Kind::Key;
            // The first '=' splits the name from the value; any later '=' belongs to the value.
            const qsizetype eq = m_data.sliced(s, e - s).indexOf('=');
            // A key line without '=' keeps valueStart at -1, which reads as an empty value.
            if (eq < 0) {
                setName(line, s, e);
                return;
            }
            setName(line, s, s + eq);
            qsizetype v = s + eq + 1;
            while (v < e && isBlank(m_data[v]))
                ++v;
            // The value runs from after the '=' and its blanks to the trimmed end, so it may be
            // empty.
            line.valueStart = v;
            line.valueEnd = e;
        }
    }

    void setName(Line &line, qsizetype b, qsizetype e) const
    {
        while (b < e && isBlank(m_data[b]))
            ++b;
        while (e > b && isBlank(m_data[e - 1]))
            --e;
        line.nameBegin = b;
        line.nameEnd = e;
    }

    QByteArrayView m_data;
    qsizetype m_pos;
};

QByteArrayView nameOf(QByteArrayView data, const Line &line)
{
    return data.sliced(line.nameBegin, line.nameEnd - line.nameBegin);
}

// Calls visit(line) for each key line of the sections named `section`, in
// file order, until it returns true. Returns the line found, if any.
template <typename Visit>
bool findKey(QByteArrayView data, qsizetype start, QByteArrayView section, Visit visit)
{
    LineReader reader(data, start);
    bool inside = false;
    for (Line line; reader.next(line);) {
        if (line.kind == Kind::Section)
            inside = equalsFolded(nameOf(data, line), section);
        else if (inside && line.kind == Kind::Key && visit(line))
            return true;
    }
    return false;
}

// Either character could end or cut the line when it is read back.
bool hasLineBreak(QStringView text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// These rules mirror the reader. A ']' in a section name would move where the name ends, and an
// '=' in a key would split it. A key starting with ';' or '[' would read as a comment or a
// section. Values only need to be free of line breaks.
void checkWritable(const QString &section, const QString &key, const QString &value)
{
    const QString s = section.trimmed(), k = key.trimmed();
    if (s.isEmpty() || hasLineBreak(section) || s.contains(QLatin1Char(']')))
        throw Error(
            QStringLiteral("Numele sectiunii \"%1\" nu este valid in fisierul de setari.").arg(section));
    if (k.isEmpty() || hasLineBreak(key) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';')) ||
        k.startsWith(QLatin1Char('[')))
        throw Error(QStringLiteral("Numele cheii \"%1\" nu este valid in fisierul de setari.").arg(key));
    if (hasLineBreak(value))
        throw Error(QStringLiteral("Valoarea cheii %1 nu poate contine un sfarsit de rand.").arg(key));
}

// The value as it is written after '=': quoted when reading would otherwise
// strip its blanks or its quotes.
QByteArray quotedForWriting(QByteArray v)
{
    // For example, " a" is written as "\" a\"", and "\"x\"" as "\"\"x\"\"", so reading strips just
    // the outer pair. A single '"' is left alone, since it is shorter than two bytes.
    const bool blankEnds = !v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()));
    const bool quoted = v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'');
    if (blankEnds || quoted)
        return '"' + v + '"';
    return v;
}

} // namespace

IniFile::IniFile(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    // Detected once from the initial bytes; later reads and writes keep this choice whatever
    // setValue adds.
    const TextEncoding encoding = DetectTextEncoding(m_bytes);
    m_bom = encoding == TextEncoding::Utf8WithMark;
    // Both UTF-8 cases, with and without the mark, are read and written as UTF-8.
    m_utf8 = encoding != TextEncoding::Windows1250;
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    // The empty IniFile keeps m_utf8 false, so a file created from nothing is written as
    // Windows-1250 without a mark.
    if (!file.exists())
        return IniFile();
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Fisierul de setari %1 nu poate fi citit.").arg(QDir::toNativeSeparators(path)));
    return IniFile(file.readAll());
}

void IniFile::save(const QString &path) const
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // Checked before QSaveFile is opened, so the message can name the missing folder or the write
    // protection as the cause.
    if (!info.absoluteDir().exists())
        throw Error(QStringLiteral("Fisierul de setari %1 nu poate fi scris: folderul %2 nu exista.")
                        .arg(shown, QDir::toNativeSeparators(info.absolutePath())));
    if (info.exists() && !info.isWritable())
        throw Error(
            QStringLiteral("Fisierul de setari %1 nu poate fi scris: este protejat la scriere.").arg(shown));
    QSaveFile file(path);
    // A failed open or a short write leaves written false, and the || below then skips SaveWhole.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size();
    crashPoint("settings");
    if (!written || !SaveWhole(file))
        throw Error(QStringLiteral("Fisierul de setari %1 nu poate fi scris: %2.")
                        .arg(shown, WriteFailureText(file)));
}

QByteArray IniFile::encode(QStringView text) const
{
    return m_utf8 ? text.toUtf8() : toWin1250(text);
}

QString IniFile::decode(QByteArrayView bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : fromWin1250(bytes);
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    // Key and section are encoded as the file is, so the byte comparison sees the same bytes the
    // file holds.
    const QByteArray k = encode(key.trimmed());
    // Starting after the mark keeps it from being read as part of the first line.
    return findKey(m_bytes, m_bom ? Utf8Mark().size() : 0, encode(section.trimmed()),
                   [&](const Line &line) { return equalsFolded(nameOf(m_bytes, line), k); });
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const QByteArray k = encode(key.trimmed());
    QByteArrayView found;
    // The first matching key line ends the search. A matching "KEY" without '=' leaves found
    // empty, which gives an empty text.
    findKey(m_bytes, m_bom ? Utf8Mark().size() : 0, encode(section.trimmed()), [&](const Line &line) {
        if (!equalsFolded(nameOf(m_bytes, line), k))
            return false;
        if (line.valueStart >= 0)
            found = QByteArrayView(m_bytes).sliced(line.valueStart, line.valueEnd - line.valueStart);
        return true;
    });
    // One pair of matching quotes is dropped: "'abc'" gives abc, while "\"abc'" is returned as it
    // is.
    if (found.size() >= 2 && found.front() == found.back() && (found.front() == '"' || found.front() == '\''))
        found = found.sliced(1, found.size() - 2);
    return decode(found);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // All checks run before any change, so a refused call leaves m_bytes untouched.
    checkWritable(section, key, value);
    // A UTF-8 file without the mark stays one only while every letter beyond
    // ASCII is one that tells it from Windows-1250 (base/TextEncoding.h).
    if (!m_bom) {
        // With the mark, any text can be encoded as UTF-8, so only files without it are checked.
        for (const QString *text : {&section, &key, &value}) {
            if (m_utf8 ? !FitsUtf8WithoutMark(*text) : !fitsWin1250(*text))
                throw Error(
                    QStringLiteral("Textul \"%1\" contine caractere care nu pot fi scrise in fisierul de "
                                   "setari.")
                        .arg(*text));
        }
    }
    const QByteArray s = encode(section.trimmed());
    const QByteArray k = encode(key.trimmed());
    // The value is not trimmed; quotedForWriting keeps its blanks at the ends.
    const QByteArray v = quotedForWriting(encode(value));
    const qsizetype start = m_bom ? Utf8Mark().size() : 0;

    Line existing;
    // existing is overwritten at every key line visited; it holds the wanted line only when true
    // is returned.
    if (findKey(m_bytes, start, s, [&](const Line &line) {
            existing = line;
            return equalsFolded(nameOf(m_bytes, line), k);
        })) {
        // The text from valueStart to the line end is replaced, so the blanks after '=' and the CR
        // LF stay. "KEY = old  " becomes "KEY = new". A line "KEY" without '=' is rewritten from
        // nameEnd, so "KEY  " becomes "KEY=new".
        if (existing.valueStart >= 0)
            m_bytes.replace(existing.valueStart, existing.end - existing.valueStart, v);
        else
            m_bytes.replace(existing.nameEnd, existing.end - existing.nameEnd, '=' + v);
        return;
    }

    // The new key goes after the last key line (or the header) of the first
    // section of that name.
    LineReader reader(m_bytes, start);
    bool inFirst = false, found = false;
    Line anchor;
    for (Line line; reader.next(line);) {
        if (line.kind == Kind::Section) {
            // Only the first section of that name counts: reaching a later one with the same name
            // clears inFirst for good, because found is already set.
            inFirst = !found && equalsFolded(nameOf(m_bytes, line), s);
            if (inFirst) {
                found = true;
                anchor = line;
            }
        } else if (inFirst && line.kind == Kind::Key) {
            anchor = line;
        }
    }
    const QByteArray keyLine = k + '=' + v + kNewLine;
    if (found) {
        // When the anchor is the last line and has no LF, a line break goes first. For example,
        // "[S]\r\nA=1" becomes "[S]\r\nA=1\r\nB=2\r\n".
        m_bytes.insert(anchor.next, anchor.hasBreak ? keyLine : kNewLine + keyLine);
        return;
    }
    // A new section goes at the end, after a line break when the last line lacks one. The size
    // test keeps a file holding only the mark from starting with an empty line.
    if (!m_bytes.isEmpty() && m_bytes.size() > start && !m_bytes.endsWith('\n'))
        m_bytes += kNewLine;
    m_bytes += '[' + s + ']' + kNewLine + keyLine;
}

} // namespace kovara
