// The request editor: opening in both modes, the applicant lookup, the
// Enter order and "Memoreaza".

#include "requests/ui/RequestEditor.h"

#include "requests/RequestChecks.h"
#include "requests/ui/RequestEditorFields.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/CNPEdit.h"
#include "widgets/DateField.h"
#include "widgets/NumericEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

namespace kovara {
namespace {

// Indexed by m_kind - 1, so entry i is the caption of kind i + 1 and m_kind must be 1 to 3.
const char *const kCaptions[3] = {"Alocatie de stat, indemnizatie / stimulent de crestere a copilului",
                                  "Alocatie nou-nascuti", "Trusou nou nascuti"};

// Reads every control on all three pages, not only the visible one, so values on hidden pages
// travel in the RequestInput too.
RequestInput collect(const RequestEditor::Fields &f)
{
    RequestInput in;
    in.Handi = f.Handi->isChecked();
    in.CerereNr = f.CerereNr->text();
    in.CerereData = f.CerereData->date();
    in.CNPSubsemnat = f.CNPSubsemnat->text();
    in.Subsemnat = f.Subsemnat->text();
    in.AdresaSubsemnat = f.AdresaSubsemnat->text();
    in.JudetSubsemnat = f.JudetSubsemnat->text();
    in.Alocatie = f.Alocatie->isChecked();
    in.Indemnizatie = f.Indemnizatie->isChecked();
    in.Stimulent = f.Stimulent->isChecked();
    in.Copil1 = f.Copil1->text(), in.CNP1 = f.CNP1->text();
    in.Copil2 = f.Copil2->text(), in.CNP2 = f.CNP2->text();
    in.Copil3 = f.Copil3->text(), in.CNP3 = f.CNP3->text();
    in.BIseria = f.BIseria->text(), in.BINr = f.BINr->text();
    in.ALCopil = f.ALCopil->currentText();
    in.Cuantum = f.Cuantum->text();
    in.NumeCopil = f.NumeCopil->text(), in.CNPCopil = f.CNPCopil->text();
    in.CNSeria = f.CNSeria->text(), in.CNNr = f.CNNr->text(), in.CNElib = f.CNElib->text();
    in.Calitate = f.Calitate->currentText();
    in.BISeria2 = f.BISeria2->text(), in.BINr2 = f.BINr2->text();
    in.Cuantum2 = f.Cuantum2->text();
    in.Copil21 = f.Copil21->text(), in.CNP21 = f.CNP21->text();
    in.Copil22 = f.Copil22->text(), in.CNP22 = f.CNP22->text();
    in.Copil23 = f.Copil23->text(), in.CNP23 = f.CNP23->text();
    return in;
}

void setText(QLineEdit *edit, const QString &text)
{
    FillText(edit, text);
}

// A text the list does not hold, an empty one included, selects the first item.
void selectItem(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

// The reverse of collect: writes every RequestInput value back into its control, texts through
// FillText.
void apply(RequestEditor::Fields &f, const RequestInput &in)
{
    f.Handi->setChecked(in.Handi);
    setText(f.CerereNr, in.CerereNr);
    if (in.CerereData.isValid()) // a date typed wrong stays for correction
        f.CerereData->setDate(in.CerereData);
    setText(f.CNPSubsemnat, in.CNPSubsemnat);
    setText(f.Subsemnat, in.Subsemnat);
    setText(f.AdresaSubsemnat, in.AdresaSubsemnat);
    setText(f.JudetSubsemnat, in.JudetSubsemnat);
    f.Alocatie->setChecked(in.Alocatie);
    f.Indemnizatie->setChecked(in.Indemnizatie);
    f.Stimulent->setChecked(in.Stimulent);
    setText(f.Copil1, in.Copil1), setText(f.CNP1, in.CNP1);
    setText(f.Copil2, in.Copil2), setText(f.CNP2, in.CNP2);
    setText(f.Copil3, in.Copil3), setText(f.CNP3, in.CNP3);
    setText(f.BIseria, in.BIseria), setText(f.BINr, in.BINr);
    selectItem(f.ALCopil, in.ALCopil);
    setText(f.Cuantum, in.Cuantum);
    setText(f.NumeCopil, in.NumeCopil), setText(f.CNPCopil, in.CNPCopil);
    setText(f.CNSeria, in.CNSeria), setText(f.CNNr, in.CNNr), setText(f.CNElib, in.CNElib);
    selectItem(f.Calitate, in.Calitate);
    setText(f.BISeria2, in.BISeria2), setText(f.BINr2, in.BINr2);
    setText(f.Cuantum2, in.Cuantum2);
    setText(f.Copil21, in.Copil21), setText(f.CNP21, in.CNP21);
    setText(f.Copil22, in.Copil22), setText(f.CNP22, in.CNP22);
    setText(f.Copil23, in.Copil23), setText(f.CNP23, in.CNP23);
}

} // namespace

RequestEditor::RequestEditor(QWidget *parent)
    : QDialog(parent)
    , m_f(std::make_unique<Fields>())
{
    buildUi();
    // Every field of the common part and of all three pages, plus the line edit inside each date
    // field or choice, gets this dialog as event filter, so Enter and leaving the applicant's code
    // reach eventFilter from wherever the caret is.
    QList<QWidget *> all = m_f->common;
    for (const auto &page : m_f->page)
        all += page;
    for (QWidget *w : all) {
        w->installEventFilter(this);
        for (QLineEdit *inner : w->findChildren<QLineEdit *>())
            inner->installEventFilter(this);
    }
}

RequestEditor::~RequestEditor() = default;

bool RequestEditor::Execute(int kind, Mode mode, RequestRecord &record)
{
    Fields &f = *m_f;
    // The state of the previous opening is cleared; m_record holds the caller's row so a
    // modification can keep its stored columns.
    m_saved = false;
    m_mode = mode;
    m_record = record;
    if (mode == New) {
        // Out-of-range kinds are clamped: 0 opens kind 1, 7 opens kind 3.
        m_kind = qBound(1, kind, 3);
        f.Header->setText(QStringLiteral("Cerere noua"));
        resetFields();
        showKind();
    } else {
        f.Header->setText(QStringLiteral("Modificare cerere"));
        const int stored = KindOfTip(record.TIP);
        // A zero from KindOfTip falls back to the argument, clamped as for a new request.
        m_kind = stored ? stored : qBound(1, kind, 3);
        // Defaults come first and fillFrom overlays the stored row on them; number, date and
        // applicant code are then set from the record directly, after everything else.
        resetFields();
        showKind();
        fillFrom(record);
        f.CerereNr->setText(QString::number(record.NR));
        f.CerereData->setDate(record.DINDATA);
        f.CNPSubsemnat->setText(record.CNP);
    }
    f.MemoBut->setEnabled(true);
    adjustSize();
    // Centred after adjustSize, so rect() already has the size for this kind's page.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The first field to type in is the request's number.
    f.CerereNr->setFocus(Qt::TabFocusReason);
    exec();
    // Only a save changes the caller's record; closing with Renunt or Escape leaves it as passed.
    if (m_saved)
        record = m_record;
    return m_saved;
}

void RequestEditor::resetFields()
{
    apply(*m_f, DefaultInput(m_kind, QDate::currentDate()));
}

// Caption and page both follow m_kind: kind 2 shows stack page 1, the second page.
void RequestEditor::showKind()
{
    m_f->Caption->setText(QString::fromLatin1(kCaptions[m_kind - 1]));
    m_f->Pages->setCurrentIndex(m_kind - 1);
}

void RequestEditor::fillFrom(const RequestRecord &r)
{
    // Starts from the current controls, so fields FillInput leaves alone keep what they show.
    RequestInput in = collect(*m_f);
    FillInput(in, m_kind, r);
    apply(*m_f, in);
}

void RequestEditor::fillFromApplicant(const RequestRecord &r)
{
    RequestInput in = collect(*m_f);
    FillFromApplicant(in, m_kind, r);
    apply(*m_f, in);
}

void RequestEditor::lookupApplicant()
{
    Fields &f = *m_f;
    // Only while typing a new request in the shown dialog, and only for a code CNPEdit accepts as
    // correct; with no earlier request for that code the form is left as it is.
    if (m_mode != New || !isVisible() || !f.CNPSubsemnat->Corect())
        return;
    if (const auto latest = LatestRequestOf(f.CNPSubsemnat->text()))
        fillFromApplicant(*latest);
}

void RequestEditor::save()
{
    Fields &f = *m_f;
    // Disabling the button moves the focus away from it; it comes back.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // QPointer clears itself if the widget goes away; it stays null when no control carries the
    // refused field's name.
    QPointer<QWidget> pointed; // the field a refusal points at
    f.MemoBut->setEnabled(false);
    RunCommand([this, &f, &pointed] {
        const QDate today = QDate::currentDate();
        const qint64 ownId = m_mode == Modify ? m_record.IDCERERE : 0;
        RequestInput in = collect(f);
        // Checks run in form order: common part, request number unique for the kind, the kind's
        // page, then children already in other requests, which the user may accept; apply writes
        // `in` back after each check so the form shows it as checked.
        auto problem = CheckCommon(in);
        apply(f, in);
        if (problem) {
            // Controls are found by object name, which buildUi sets to the field's name.
            pointed = findChild<QWidget *>(problem->field);
            ShowProblem(problem->message, pointed);
            return;
        }
        if (auto message = DuplicateNumber(m_kind, in.CerereNr, today, ownId, in.CerereData)) {
            Mesaj(QStringLiteral("Memorare cerere"), *message, KindEroare, BtnOk);
            return;
        }
        problem = CheckPage(m_kind, in);
        apply(f, in);
        if (problem) {
            pointed = findChild<QWidget *>(problem->field);
            ShowProblem(problem->message, pointed);
            return;
        }
        if (auto found = ChildrenElsewhere(m_kind, in, ownId)) {
            if (Mesaj(QStringLiteral("Memorare cerere"), found->question, KindAtentie, BtnDa | BtnNu) !=
                ResDa)
                return;
        }
        // The row as it was is copied before m_record is replaced, so RecordOf can take the kept
        // columns from it.
        const RequestRecord stored = m_record;
        if (m_mode == New)
            RememberNewRequest(m_kind, in);
        m_record = RecordOf(m_kind, in, m_mode == Modify, stored, today);
        m_saved = true;
        accept();
    });
    // Re-enabled on every path, refused or saved.
    f.MemoBut->setEnabled(true);
    // After accept the dialog is hidden and nothing is refocused.
    if (!isVisible())
        return;
    if (pointed)
        pointed->setFocus(Qt::OtherFocusReason);
    else if (focus)
        focus->setFocus();
}

void RequestEditor::focusNextInOrder(QWidget *from)
{
    Fields &f = *m_f;
    // Only the common part and the current kind's page: from CNP3 on kind 1, the last of the list,
    // or from a control not in it, focus goes to Memoreaza.
    const QList<QWidget *> order = f.common + f.page[m_kind - 1];
    const int i = order.indexOf(from);
    QWidget *next = i >= 0 && i + 1 < order.size() ? order[i + 1] : f.MemoBut;
    KeyboardRules::focusByKeyboard(next);
}

bool RequestEditor::eventFilter(QObject *watched, QEvent *event)
{
    Fields &f = *m_f;
    QWidget *field = qobject_cast<QWidget *>(watched);
    // A line edit inside a date or choice field stands for its owner.
    if (field && field->parentWidget() &&
        (qobject_cast<QAbstractSpinBox *>(field->parentWidget()) ||
         qobject_cast<QComboBox *>(field->parentWidget())))
        field = field->parentWidget();
    // Leaving the applicant's code fills the form from that applicant's latest request.
    if (event->type() == QEvent::FocusOut && field == f.CNPSubsemnat) {
        lookupApplicant();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QDialog::eventFilter(watched, event);
        // Enter moves on from every field, tick boxes too (Space ticks them).
        focusNextInOrder(field);
        // The last field of each page also saves: CNP3 for kind 1, CNElib for kind 2, CNP23 for
        // kind 3; focus has already moved on to Memoreaza.
        if (field == f.CNP3 || field == f.CNElib || field == f.CNP23)
            save();
        // Enter is consumed, so neither the field nor the dialog handles it again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RequestEditor::keyPressEvent(QKeyEvent *event)
{
    // Enter never runs a default button here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Every other key, Escape included, goes to QDialog, which rejects on Escape.
    QDialog::keyPressEvent(event);
}

} // namespace kovara
