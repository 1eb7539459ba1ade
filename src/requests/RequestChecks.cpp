// The checks of "Memoreaza" in their fixed order, the row they give and the
// values remembered after a new request.

#include "requests/RequestChecks.h"

#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "data/Settings.h"
#include "shell/CNP.h"
#include "shell/TextHelpers.h"

namespace kovara {
namespace {

// Wraps a message and the name of the field to focus into a Problem; the message is read as UTF-8,
// the field name as Latin-1.
std::optional<Problem> fail(const char *message, const char *field)
{
    return Problem{QString::fromUtf8(message), QString::fromLatin1(field)};
}

// A blank field is written back as "0" before parsing, which changes the caller's input. Text that
// is not a number also parses to 0, so both fail every check for at least 1.
qint64 numberOf(QString &text)
{
    if (text.trimmed().isEmpty())
        text = QStringLiteral("0");
    return text.trimmed().toLongLong();
}

// Squeezes the text in place. The checks measure lengths after SqueezeSpaces, and RecordOf stores
// this squeezed text.
void normalise(QString &text)
{
    text = SqueezeSpaces(text);
}

// The index key of a kind: kind 2 gives "NR2".
QString indexKey(int kind)
{
    return QStringLiteral("NR") + QString::number(kind);
}

// An empty setting under VAR falls back to the given text. So DefaultInput offers 204 or 150 until
// RememberNewRequest has written an amount.
QString settingOr(const char *key, const char *fallback)
{
    const QString v = ReadSetting(QStringLiteral("VAR"), QString::fromLatin1(key));
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// Moves child 3 up to row 2 when row 2 has no name and row 3 has one.
void moveUp(QString &name2, QString &code2, QString &name3, QString &code3)
{
    // Example: with row 2 empty and a name in row 3, the name and its code move to row 2 and row 3
    // is cleared. When row 2 already has a name, nothing moves.
    if (name2.isEmpty() && !name3.isEmpty()) {
        name2 = name3;
        code2 = code3;
        name3.clear();
        code3.clear();
    }
}

} // namespace

const QStringList &AlcateItems()
{
    static const QStringList items = {"primul", "al doilea", "al treilea", "al patrulea"};
    return items;
}

const QStringList &CalitateItems()
{
    static const QStringList items = {"parinte natural", "reprezentant legal al copilului",
                                      "persoana imputernicita"};
    return items;
}

// Defaults for a new request: today's date, the kind's index through PeekIndex, the remembered
// county and amounts, and the first item of each choice list.
RequestInput DefaultInput(int kind, const QDate &today)
{
    RequestInput in;
    in.CerereData = today;
    in.CerereNr = PeekIndex(indexKey(kind));
    in.JudetSubsemnat = ReadSetting(QStringLiteral("VAR"), QStringLiteral("JUDSUBSEMNAT"));
    in.ALCopil = AlcateItems().first();
    in.Calitate = CalitateItems().first();
    in.Cuantum = settingOr("CUANTUM", "204");
    in.Cuantum2 = settingOr("CUANTUM2", "150");
    return in;
}

void FillInput(RequestInput &in, int kind, const RequestRecord &r)
{
    in.Subsemnat = r.SUBSEMN;
    in.AdresaSubsemnat = r.ADRESA;
    in.JudetSubsemnat = r.JUDADR;
    if (kind == 1) {
        in.Alocatie = r.TIP.contains(QLatin1Char('A'));
        in.Indemnizatie = r.TIP.contains(QLatin1Char('I'));
        in.Stimulent = r.TIP.contains(QLatin1Char('S'));
        in.Copil1 = r.COPIL1, in.CNP1 = r.CNP1;
        in.Copil2 = r.COPIL2, in.CNP2 = r.CNP2;
        in.Copil3 = r.COPIL3, in.CNP3 = r.CNP3;
    } else if (kind == 2) {
        in.BIseria = r.BISERIA, in.BINr = r.BINR;
        // A stored ALCATE that is not in the list falls back to the first item, as CALITATE does
        // for kind 3.
        in.ALCopil = AlcateItems().contains(r.ALCATE) ? r.ALCATE : AlcateItems().first();
        in.Cuantum = QString::number(r.CUANTUM);
        in.NumeCopil = r.COPIL1, in.CNPCopil = r.CNP1;
        in.CNSeria = r.CNSERIA, in.CNNr = r.CNNR, in.CNElib = r.CNELIB;
    } else if (kind == 3) {
        in.Calitate = CalitateItems().contains(r.CALITATE) ? r.CALITATE : CalitateItems().first();
        in.BISeria2 = r.BISERIA, in.BINr2 = r.BINR;
        in.Cuantum2 = QString::number(r.CUANTUM);
        in.Copil21 = r.COPIL1, in.CNP21 = r.CNP1;
        in.Copil22 = r.COPIL2, in.CNP22 = r.CNP2;
        in.Copil23 = r.COPIL3, in.CNP23 = r.CNP3;
    }
    // Only the exact text "DA" sets Handi; anything else, blank included, clears it.
    in.Handi = r.HANDI == QLatin1String("DA");
}

// Starts a request from an earlier one by the same applicant. The same kind copies everything
// through FillInput; another kind copies only the name, address, county and identity card.
void FillFromApplicant(RequestInput &in, int kind, const RequestRecord &r)
{
    const int earlier = KindOfTip(r.TIP);
    if (earlier == kind) {
        FillInput(in, kind, r);
        return;
    }
    in.Subsemnat = r.SUBSEMN;
    in.AdresaSubsemnat = r.ADRESA;
    in.JudetSubsemnat = r.JUDADR;
    // The identity card: kinds 2 and 3 keep it in the same columns.
    const bool card =
        (earlier == 2 || earlier == 3) && !(r.BISERIA.trimmed().isEmpty() && r.BINR.trimmed().isEmpty());
    if (card && kind == 2)
        in.BIseria = r.BISERIA, in.BINr = r.BINR;
    else if (card && kind == 3)
        in.BISeria2 = r.BISERIA, in.BINr2 = r.BINR;
}

// The common checks in a fixed order, stopping at the first failure. Text fields are squeezed in
// place as they are reached, so fields checked before a failure are already changed. After
// squeezing, a name needs at least 7 characters and an address or county at least 4.
std::optional<Problem> CheckCommon(RequestInput &in)
{
    if (numberOf(in.CerereNr) < 1)
        return fail("Lipseste numarul de cerere!", "CerereNr");
    if (!in.CerereData.isValid())
        return fail("Data cererii este incorecta!", "CerereData");
    if (!Corect(in.CNPSubsemnat))
        return fail("CNP solicitant incorect!", "CNPSubsemnat");
    normalise(in.Subsemnat);
    if (in.Subsemnat.size() < 7)
        return fail("Numele solicitantului este incorect!", "Subsemnat");
    normalise(in.AdresaSubsemnat);
    if (in.AdresaSubsemnat.size() < 4)
        return fail("Adresa solicitantului este incorecta!", "AdresaSubsemnat");
    normalise(in.JudetSubsemnat);
    if (in.JudetSubsemnat.size() < 4)
        return fail("Judetul solicitantului este incorect!", "JudetSubsemnat");
    return std::nullopt;
}

namespace {

// The checks for kind 1. Child 1 is required; children 2 and 3 need a valid CNP only when named,
// and a name only when a CNP is typed. Rows are moved up before the duplicate tests, so a child
// typed in row 3 with row 2 empty is compared as child 2.
std::optional<Problem> checkPage1(RequestInput &in)
{
    if (TipOfBenefits(in.Alocatie, in.Indemnizatie, in.Stimulent).isEmpty())
        return fail("Combinatie incorecta de ajutoare!", "Indemnizatie");
    normalise(in.Copil1);
    if (in.Copil1.isEmpty())
        return fail("Lipseste nume si prenume copil!", "Copil1");
    if (!Corect(in.CNP1))
        return fail("CNP copil incorect!", "CNP1");
    normalise(in.Copil2);
    normalise(in.Copil3);
    if (!in.Copil2.isEmpty() && !Corect(in.CNP2))
        return fail("C.N.P. copil incorect!", "CNP2");
    if (!in.Copil3.isEmpty() && !Corect(in.CNP3))
        return fail("C.N.P. copil incorect!", "CNP3");
    if (!in.CNP2.isEmpty() && in.Copil2.isEmpty())
        return fail("Lipseste nume si prenume copil!", "Copil2");
    if (!in.CNP3.isEmpty() && in.Copil3.isEmpty())
        return fail("Lipseste nume si prenume copil!", "Copil3");
    moveUp(in.Copil2, in.CNP2, in.Copil3, in.CNP3);
    if (!in.CNP2.isEmpty() && in.CNP2 == in.CNP1)
        return fail("C.N.P. la fel ca primul!", "CNP2");
    if (!in.CNP3.isEmpty() && in.CNP3 == in.CNP1)
        return fail("C.N.P. la fel ca primul!", "CNP3");
    if (!in.CNP3.isEmpty() && in.CNP3 == in.CNP2)
        return fail("C.N.P. la fel cu al doilea!", "CNP3");
    return std::nullopt;
}

// The checks for kind 2, in order: the identity card, an amount of at least 1, the child, then the
// birth certificate's series, number and place.
std::optional<Problem> checkPage2(RequestInput &in)
{
    normalise(in.BIseria);
    normalise(in.BINr);
    if (in.BIseria.isEmpty())
        return fail("Lipseste B.I./C.I. seria!", "BIseria");
    if (in.BINr.isEmpty())
        return fail("Lipseste B.I./C.I. nr.!", "BINr");
    if (numberOf(in.Cuantum) < 1)
        return fail("Cuantum incorect!", "Cuantum");
    normalise(in.NumeCopil);
    normalise(in.CNSeria);
    normalise(in.CNNr);
    normalise(in.CNElib);
    if (in.NumeCopil.isEmpty())
        return fail("Lipseste numele copilului!", "NumeCopil");
    if (!Corect(in.CNPCopil))
        return fail("CNP copil incorect!", "CNPCopil");
    if (in.CNSeria.isEmpty())
        return fail("Lipseste Seria Certificatului de nastere!", "CNSeria");
    if (in.CNNr.isEmpty())
        return fail("Lipseste Numarul Certificatului de nastere!", "CNNr");
    if (in.CNElib.isEmpty())
        return fail("Lipseste locul eliberarii Certificatului de nastere!", "CNElib");
    return std::nullopt;
}

std::optional<Problem> checkPage3(RequestInput &in)
{
    normalise(in.BISeria2);
    normalise(in.BINr2);
    // The amount is parsed before any check, so a blank Cuantum2 already reads "0" even when an
    // earlier field fails.
    const qint64 amount = numberOf(in.Cuantum2);
    normalise(in.Copil21);
    normalise(in.Copil22);
    normalise(in.Copil23);
    if (in.BISeria2.isEmpty())
        return fail("Lipseste B.I./C.I. seria!", "BISeria2");
    if (in.BINr2.isEmpty())
        return fail("Lipseste B.I./C.I. nr.!", "BINr2");
    if (amount < 1)
        return fail("Lipseste Suma acordata!", "Cuantum2");
    if (in.Copil21.isEmpty())
        return fail("Lipseste Numele copilului!", "Copil21");
    if (!Corect(in.CNP21))
        return fail("CNP copil incorect!", "CNP21");
    // Here a CNP without a name is caught before a name without a valid CNP, the reverse of
    // checkPage1's order; each test still names its own field.
    if (in.Copil22.isEmpty() && !in.CNP22.isEmpty())
        return fail("Lipseste numele si prenumele copilului!", "Copil22");
    if (in.Copil23.isEmpty() && !in.CNP23.isEmpty())
        return fail("Lipseste numele si prenumele copilului!", "Copil23");
    if (!in.Copil22.isEmpty() && !Corect(in.CNP22))
        return fail("C.N.P. copil incorect!", "CNP22");
    if (!in.Copil23.isEmpty() && !Corect(in.CNP23))
        return fail("C.N.P. copil incorect!", "CNP23");
    moveUp(in.Copil22, in.CNP22, in.Copil23, in.CNP23);
    if (!in.CNP22.isEmpty() && in.CNP22 == in.CNP21)
        return fail("C.N.P. la fel ca primul!", "CNP22");
    if (!in.CNP23.isEmpty() && in.CNP23 == in.CNP21)
        return fail("C.N.P. la fel ca primul!", "CNP23");
    if (!in.CNP23.isEmpty() && in.CNP23 == in.CNP22)
        return fail("C.N.P. la fel cu al doilea!", "CNP23");
    return std::nullopt;
}

} // namespace

// Any kind other than 1, 2 or 3 has no page check and passes.
std::optional<Problem> CheckPage(int kind, RequestInput &in)
{
    switch (kind) {
    case 1:
        return checkPage1(in);
    case 2:
        return checkPage2(in);
    case 3:
        return checkPage3(in);
    }
    return std::nullopt;
}

RequestRecord RecordOf(int kind, const RequestInput &in, bool modify, const RequestRecord &stored,
                       const QDate &today)
{
    RequestRecord r;
    // A modified request keeps its stored identifier and its disposition number, date and month. A
    // new one only gets today's date as DATADISP.
    if (modify) {
        r.IDCERERE = stored.IDCERERE;
        r.NRDISP = stored.NRDISP;
        r.DATADISP = stored.DATADISP;
        r.PTLUNA = stored.PTLUNA;
    } else {
        r.DATADISP = today;
    }
    r.DINDATA = in.CerereData;
    r.NR = in.CerereNr.trimmed().toLongLong();
    r.SUBSEMN = in.Subsemnat;
    // Only kind 3 stores the chosen CALITATE; the other kinds store the list's first item.
    r.CALITATE = kind == 3 ? in.Calitate : CalitateItems().first();
    r.CNP = in.CNPSubsemnat;
    r.ADRESA = in.AdresaSubsemnat;
    r.JUDADR = in.JudetSubsemnat;
    r.HANDI = in.Handi ? QStringLiteral("DA") : QStringLiteral("NU");
    if (kind == 1) {
        r.TIP = TipOfBenefits(in.Alocatie, in.Indemnizatie, in.Stimulent);
        r.COPIL1 = in.Copil1, r.CNP1 = in.CNP1;
        r.COPIL2 = in.Copil2, r.CNP2 = in.CNP2;
        r.COPIL3 = in.Copil3, r.CNP3 = in.CNP3;
    } else if (kind == 2) {
        r.TIP = NewbornTip();
        r.BISERIA = in.BIseria, r.BINR = in.BINr;
        r.COPIL1 = in.NumeCopil, r.CNP1 = in.CNPCopil;
        r.CUANTUM = in.Cuantum.trimmed().toLongLong();
        r.ALCATE = in.ALCopil;
        r.CNSERIA = in.CNSeria, r.CNNR = in.CNNr, r.CNELIB = in.CNElib;
    } else {
        // Any kind other than 1 or 2 is stored as a layette.
        r.TIP = LayetteTip();
        r.BISERIA = in.BISeria2, r.BINR = in.BINr2;
        r.COPIL1 = in.Copil21, r.CNP1 = in.CNP21;
        r.COPIL2 = in.Copil22, r.CNP2 = in.CNP22;
        r.COPIL3 = in.Copil23, r.CNP3 = in.CNP23;
        r.CUANTUM = in.Cuantum2.trimmed().toLongLong();
    }
    r.NRCOPII = ChildCount(kind, r.COPIL2, r.COPIL3, modify);
    return r;
}

void RememberNewRequest(int kind, const RequestInput &in)
{
    // Stores the typed request number as the kind's index, trimmed and parsed, so " 0042" is
    // stored as "42". It then calls NextIndex on that key, which DefaultInput reads through
    // PeekIndex.
    SetIndex(indexKey(kind), QString::number(in.CerereNr.trimmed().toLongLong()));
    NextIndex(indexKey(kind));
    // The county and the kind's amount are written under VAR, the same keys that DefaultInput
    // reads back.
    QList<std::pair<QString, QString>> values = {{QStringLiteral("JUDSUBSEMNAT"), in.JudetSubsemnat}};
    if (kind == 2)
        values.push_back({QStringLiteral("CUANTUM"), in.Cuantum});
    else if (kind == 3)
        values.push_back({QStringLiteral("CUANTUM2"), in.Cuantum2});
    WriteSettings(QStringLiteral("VAR"), values);
}

} // namespace kovara
