/*
 * Builds the administration dialog and carries out its commands: editing the municipality
 * constants, changing or disabling the administrator password, and granting access after login.
 * The fields are filled from the shared constants record each time the window is shown, and again
 * whenever it finishes. A cancel therefore drops unsaved edits, and a save is followed by a reload
 * of what was written. Saving and password changes first change the settings or the stored
 * password, then record the event in the journal, and show a warning when that record fails.
 * AdministratorLogin checks the stored password and ticks the hidden access box, which passes the
 * state on to AccessState.
 */
#include "admin/ui/AdminWindow.h"
#include "admin/AdminJournal.h"
#include "base/Paths.h"
#include "engines/dbf/SqlEngine.h"
#include "widgets/PasswordField.h"

#include "admin/Password.h"
#include "admin/ui/PasswordDialog.h"
#include "base/Win1250.h"
#include "data/Settings.h"
#include "shell/AccessState.h"
#include "shell/CNP.h"
#include "shell/Formats.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/MaskedNumberEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovara {
namespace {

QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    QLineEdit *edit = NewPasswordField(parent, 32);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Day fields take at most three digits and no decimals, so up to 999 can be typed; each term's own
// range is checked only at save.
MaskedNumberEdit *daysField(QWidget *parent, const char *name)
{
    auto *edit = new MaskedNumberEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaskInt(3);
    edit->setMaskZec(0);
    edit->setMaxLength(3);
    return edit;
}

// For a term with min 1 and max 365, the text ends with "intre 1 si 365.".
QString rangeText(const DaysTerm &term)
{
    return QStringLiteral("Numar de zile incorect! Scrieti un numar intreg intre %1 si %2.")
        .arg(term.min)
        .arg(term.max);
}

QLineEdit *textField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

AdminWindow::AdminWindow(AccessState &access, QWidget *parent)
    : QDialog(parent)
    , m_access(access)
{
    setObjectName(QStringLiteral("AdminWindow"));
    setWindowTitle(QStringLiteral("Administrator program"));

    passwordGroup = new QGroupBox(QStringLiteral(" Schimbare parola  "), this);
    passwordGroup->setToolTip(QStringLiteral("Schimbarea parolei administrator."));
    newPassword = passwordBox(passwordGroup, "newPassword");
    newPasswordAgain = passwordBox(passwordGroup, "newPasswordAgain");
    SchimbaBut = new QPushButton(QStringLiteral("&Schimba parola"), passwordGroup);
    auto *passwords = new QFormLayout(passwordGroup);
    passwords->addRow(QStringLiteral("Parola noua"), newPassword);
    passwords->addRow(QStringLiteral("Inca odata"), newPasswordAgain);
    passwords->addRow(QString(), SchimbaBut);

    PrimariaEd = textField(this, "PrimariaEd");
    LocalitEd = textField(this, "LocalitEd");
    Judet = new QComboBox(this);
    Judet->setObjectName(QStringLiteral("Judet"));
    Judet->setEditable(false);
    Judet->addItems(Counties());
    // No county is selected until loadFields picks the stored one; a save with index -1 stores an
    // empty county.
    Judet->setCurrentIndex(-1);
    CodFiscal = new MaskedNumberEdit(this);
    CodFiscal->setObjectName(QStringLiteral("CodFiscal"));
    // The fiscal code takes up to ten digits and no decimals; CodFiscalCorect checks it on save.
    CodFiscal->setMaskInt(10);
    CodFiscal->setMaskZec(0);
    CodFiscal->setMaxLength(10);
    Primar = textField(this, "Primar");
    Secretar = textField(this, "Secretar");
    DirectorEd = textField(this, "DirectorEd");
    IntocmitEd = textField(this, "IntocmitEd");
    AvizatEd = textField(this, "AvizatEd");
    CodDgEd = textField(this, "CodDgEd");
    DenumDgEd = textField(this, "DenumDgEd");
    CodDmEd = textField(this, "CodDmEd");
    DenumDmEd = textField(this, "DenumDmEd");

    auto *constants = new QFormLayout;
    constants->addRow(QStringLiteral("Primaria"), PrimariaEd);
    constants->addRow(QStringLiteral("Localitatea"), LocalitEd);
    constants->addRow(QStringLiteral("Judetul"), Judet);
    constants->addRow(QStringLiteral("Cod Fiscal"), CodFiscal);
    constants->addRow(QStringLiteral("Primar"), Primar);
    constants->addRow(QStringLiteral("Secretar"), Secretar);
    constants->addRow(QStringLiteral("Director"), DirectorEd);
    constants->addRow(QStringLiteral("Intocmit"), IntocmitEd);
    constants->addRow(QStringLiteral("Avizat legalit."), AvizatEd);
    constants->addRow(QStringLiteral("Cod DGASPC"), CodDgEd);
    constants->addRow(QStringLiteral("Denumire DGASPC"), DenumDgEd);
    constants->addRow(QStringLiteral("Cod DMPS"), CodDmEd);
    constants->addRow(QStringLiteral("Denumire DMPS"), DenumDmEd);

    termsGroup = new QGroupBox(QStringLiteral(" De rezolvat  "), this);
    termsGroup->setToolTip(QStringLiteral("Dupa cate zile apar in fereastra De rezolvat."));
    ZileDispEd = daysField(termsGroup, "ZileDispEd");
    ZileSalvEd = daysField(termsGroup, "ZileSalvEd");
    auto *terms = new QFormLayout(termsGroup);
    terms->addRow(QStringLiteral("Cereri fara numar de dispozitie, dupa (zile)"), ZileDispEd);
    terms->addRow(QStringLiteral("Ultima salvare, dupa (zile)"), ZileSalvEd);

    ModeleBut = new QPushButton(QStringLiteral("Modele de Listare"), this);
    ModeleMenu = new QMenu(ModeleBut);
    ModeleBut->setMenu(ModeleMenu);
    JurnalBut = new QPushButton(QStringLiteral("Jurnal"), this);
    JurnalBut->setToolTip(QStringLiteral("Cine a modificat datele si cand."));
    JurnalBut->setVisible(false);
    SalveazaBut = new QPushButton(QStringLiteral("Salveaza si inchide"), this);
    RenuntBut = new QPushButton(QStringLiteral("Renunt"), this);
    // No button is auto-default, so Enter in a field does not press one.
    for (QPushButton *b : {SchimbaBut, ModeleBut, JurnalBut, SalveazaBut, RenuntBut})
        b->setAutoDefault(false);

    accessBox = new QCheckBox(QStringLiteral("Acces in program"), this);
    accessBox->setToolTip(QStringLiteral("Va da dreptul de a modifica date."));
    // The box is never made visible; grantAccess ticks it, and its toggled signal reaches
    // applyAccess.
    accessBox->setVisible(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(SalveazaBut);
    bottom->addStretch();
    bottom->addWidget(RenuntBut);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(passwordGroup);
    layout->addLayout(constants);
    layout->addWidget(termsGroup);
    auto *more = new QHBoxLayout;
    more->addWidget(ModeleBut, 1);
    more->addWidget(JurnalBut);
    layout->addLayout(more);
    layout->addLayout(bottom);
    setMinimumWidth(420);

    QWidget *order[] = {newPassword, newPasswordAgain, SchimbaBut, PrimariaEd, LocalitEd,  Judet,
                        CodFiscal,   Primar,           Secretar,   DirectorEd, IntocmitEd, AvizatEd,
                        CodDgEd,     DenumDgEd,        CodDmEd,    DenumDmEd,  ZileDispEd, ZileSalvEd,
                        ModeleBut,   SalveazaBut,      RenuntBut};
    // Each widget is chained after the one before it, from the new password to Renunt.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    setTabOrder(ModeleBut, JurnalBut); // between the templates and the save

    connect(SchimbaBut, &QPushButton::clicked, this, [this] { RunCommand([this] { SchimbaClick(); }); });
    connect(SalveazaBut, &QPushButton::clicked, this, [this] { RunCommand([this] { SalveazaClick(); }); });
    connect(RenuntBut, &QPushButton::clicked, this, &QDialog::reject);
    connect(JurnalBut, &QPushButton::clicked, this, [this] {
        if (m_journal)
            RunCommand(m_journal);
    });
    // finished is emitted on accept and reject alike, so every close rereads the settings file and
    // refills the fields.
    connect(this, &QDialog::finished, this, [this] { RunCommand([this] { reloadConstants(); }); });
    connect(accessBox, &QCheckBox::toggled, this, &AdminWindow::applyAccess);

    KeyboardRules *keys = KeyboardRules::attach(this);
    keys->addLastField(DenumDmEd, SalveazaBut);
    keys->addLastField(ZileSalvEd, SalveazaBut);
}

void AdminWindow::setJournalHandler(std::function<void()> handler)
{
    m_journal = std::move(handler);
    // An empty handler hides the button again.
    JurnalBut->setVisible(bool(m_journal));
}

void AdminWindow::showEvent(QShowEvent *event)
{
    // The fields are filled on every show, so they hold the constants as they are now, not as last
    // typed.
    loadFields();
    QDialog::showEvent(event);
    // The window opens at its first field, never on a button that one more
    // Enter would press.
    newPassword->setFocus(Qt::OtherFocusReason);
}

void AdminWindow::loadFields()
{
    const MunicipalityConstants &c = Constants();
    PrimariaEd->setText(c.PRIMARIA);
    LocalitEd->setText(c.LOCALIT);
    // The stored county is upper-cased before it is looked up in the county list.
    SelectComboText(Judet, c.JUDET.toUpper());
    FillText(CodFiscal, c.CF);
    Primar->setText(c.PRIMAR);
    Secretar->setText(c.SECRETAR);
    DirectorEd->setText(c.DIRECTOR);
    IntocmitEd->setText(c.INTOCMIT);
    AvizatEd->setText(c.AVIZAT);
    CodDgEd->setText(c.CODDG);
    DenumDgEd->setText(c.DENUMDG);
    CodDmEd->setText(c.CODDM);
    DenumDmEd->setText(c.DENUMDM);
    FillText(ZileDispEd, QString::number(c.ZILEDISP));
    FillText(ZileSalvEd, QString::number(c.ZILESALV));
}

void AdminWindow::reloadConstants()
{
    LoadConstants();
    loadFields();
}

void AdminWindow::warnUnrecorded(const QString &problem)
{
    // An empty text means the journal was written, and then nothing is shown.
    if (!problem.isEmpty())
        Mesaj(QStringLiteral("Atentie"), problem, KindAtentie, BtnOk);
}

void AdminWindow::SalveazaClick()
{
    // The checks run in order: the fiscal code, then the request term, then the backup term. The
    // first that fails shows its problem at its field, and nothing is saved.
    if (!CodFiscalCorect(CodFiscal->text())) {
        ShowProblem(QStringLiteral("Cod Fiscal incorect!"), CodFiscal);
        return;
    }
    for (const auto &[term, field] :
         {std::pair{kRequestDaysTerm, ZileDispEd}, std::pair{kBackupDaysTerm, ZileSalvEd}})
        if (!DaysTermAccepts(term, field->text())) {
            ShowProblem(rangeText(term), field);
            return;
        }
    MunicipalityConstants &c = Constants();
    // This copy both undoes a failed save and supplies the old values of the journal lines.
    const MunicipalityConstants before = c;
    c.PRIMARIA = PrimariaEd->text();
    c.LOCALIT = LocalitEd->text();
    c.JUDET = Judet->currentIndex() >= 0 ? Judet->currentText() : QString();
    c.CF = CodFiscal->text();
    c.PRIMAR = Primar->text();
    c.SECRETAR = Secretar->text();
    c.DIRECTOR = DirectorEd->text();
    c.INTOCMIT = IntocmitEd->text();
    c.AVIZAT = AvizatEd->text();
    c.CODDG = CodDgEd->text();
    c.DENUMDG = DenumDgEd->text();
    c.CODDM = CodDmEd->text();
    c.DENUMDM = DenumDmEd->text();
    // The text passed DaysTermAccepts above, so toInt reads it whole: " 45" becomes 45.
    c.ZILEDISP = ZileDispEd->text().trimmed().toInt();
    c.ZILESALV = ZileSalvEd->text().trimmed().toInt();
    try {
        SaveConstants();
    } catch (...) {
        c = before; // the record keeps what the file holds
        throw;
    }
    // The journal gets the constants as saved; ConstantsLines compares every field of before and
    // after, so a save with no change writes nothing.
    warnUnrecorded(RecordConstants(Database::shared(), DataDir(), before, c));
    QCoreApplication::processEvents();
    accept();
}

void AdminWindow::SchimbaClick()
{
    const QString title = QStringLiteral("Eroare la completare");
    // A mismatch is checked before emptiness, so one empty box and one filled box is reported as a
    // mismatch.
    if (newPassword->text() != newPasswordAgain->text()) {
        Mesaj(title, QStringLiteral("Nu ati scris parola noua la fel in cele doua casute !"), KindEroare,
              BtnOk);
        QApplication::beep();
        return;
    }
    if (newPassword->text().isEmpty()) {
        const QString question = QStringLiteral("ATENTIE !") + LineBreak() +
                                 QStringLiteral("Doriti sa dezactivati parola de administrator?");
        // Nu is the default answer. Only Da clears the stored value, after which
        // AdministratorLogin finds it empty and lets anyone in with a warning.
        if (Mesaj(title, question, KindAtentie, BtnDa | BtnNu, BtnNu) == ResDa) {
            WriteRegValue(QStringLiteral("Erori"), QString());
            warnUnrecorded(RecordPassword(Database::shared(), DataDir(), true));
        }
        return;
    }
    // A letter the code page lacks would be stored as '?', and any other
    // such letter would then open the program as well.
    if (!fitsWin1250(newPassword->text())) {
        Mesaj(title, QStringLiteral("Parola contine litere care nu pot fi memorate."), KindEroare, BtnOk);
        QApplication::beep();
        return;
    }
    // The password is stored in the encoded form that passwordMatches checks at login.
    WriteRegValue(QStringLiteral("Erori"), encodePassword(newPassword->text()));
    warnUnrecorded(RecordPassword(Database::shared(), DataDir(), false));
    Mesaj(QStringLiteral("Confirmare"), QStringLiteral("Parola a fost schimbata cu succes!"), KindInformatie,
          BtnOk);
    // Both boxes are cleared only after a successful change, so a rejected entry stays there to be
    // corrected.
    newPassword->clear();
    newPasswordAgain->clear();
}

void AdminWindow::grantAccess()
{
    // setChecked(true) on a box that is already ticked emits no toggled signal, so applyAccess has
    // to be called directly.
    if (accessBox->isChecked())
        applyAccess(true); // ticked already: apply it again all the same
    else
        accessBox->setChecked(true);
}

void AdminWindow::applyAccess(bool granted)
{
    m_access.setGranted(granted);
}

bool AdministratorLogin(AdminWindow &form, PasswordDialog &prompt)
{
    const QString stored = ReadRegValue(QStringLiteral("Erori"));
    // With no stored password the user is only warned, and access is granted anyway.
    if (stored.isEmpty()) {
        Mesaj(QStringLiteral("Administrare"),
              QStringLiteral("        ATENTIE!") + LineBreak() + QStringLiteral("Nu aveti nici o parola!"),
              KindAtentie, BtnOk);
    } else {
        const InputQueryResult answer =
            AskPassword(prompt, QStringLiteral("IDENTIFICARE ADMIN"), QStringLiteral("PAROLA :"));
        // Both a cancel and a wrong password return false without touching access.
        if (!answer.confirmed)
            return false;
        if (!passwordMatches(answer.text, stored)) {
            Mesaj(QStringLiteral("Greseala!"), QStringLiteral("PAROLA INCORECTA !"), KindEroare, BtnOk);
            return false;
        }
    }
    // Access is granted through the window's box, so the box and AccessState agree.
    form.grantAccess();
    return true;
}

} // namespace kovara
