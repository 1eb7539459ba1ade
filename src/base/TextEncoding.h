#pragma once

// How the program tells the character set of a text file it reads and
// writes back (Kovara.ini): one rule, here.
//
// The program's files are Windows-1250. A file is UTF-8 when it starts with
// the byte-order mark, or when its bytes decode as UTF-8 and every character
// beyond ASCII is a letter an office types in a name (UTF8NameLetter);
// otherwise it is Windows-1250. Windows-1250 bytes can happen to form valid
// UTF-8 ("RÂŞNOV" is "R\xC2\xAANOV", which UTF-8 reads as "RªNOV"), so being
// valid UTF-8 alone decides nothing. A file of ASCII only is Windows-1250.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace kovara {

enum class TextEncoding {
    Windows1250,
    Utf8,        // without the byte-order mark (an editor's "UTF-8")
    Utf8WithMark // starts with the byte-order mark
};

TextEncoding DetectTextEncoding(QByteArrayView bytes);

// The UTF-8 byte-order mark, EF BB BF.
QByteArrayView Utf8Mark();

// The letters beyond ASCII that a UTF-8 file without the mark may hold and
// still be read as UTF-8: the Romanian letters (Ă Â Î Ș Ş Ț Ţ, in both
// cases, comma below and cedilla) and the Hungarian letters of names
// (Á É Í Ó Ö Ő Ú Ü Ű, lower case too) except "Ó" and "ú", whose two bytes
// read in Windows-1250 are "Ă“" and "Ăş", which a Romanian text can hold.
// Every other letter's UTF-8 bytes, read in Windows-1250, are "Ă", "Ä" or
// "Ĺ" followed by a sign or a letter no Romanian word puts after them.
bool IsUtf8NameLetter(char32_t c);

// True when every character of `text` is ASCII or such a letter: what a
// UTF-8 file without the mark can be given and still be read as UTF-8.
bool FitsUtf8WithoutMark(QStringView text);

} // namespace kovara
