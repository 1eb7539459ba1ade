/*
 * Builds and runs the modal numbering dialog: number fields for the first and last request and the
 * first disposition, two date fields, and a month and year line shown only for kind 2. Execute
 * calls prepare, which sets the kind and the month line's visibility, then focuses the first
 * request number and runs the dialog; propose may fill the request range beforehand. The
 * Numeroteaza button, or Enter on the last field, runs NumeroteazaClick, which checks the fields
 * through NumberingRangeProblem and accepts; range() then reads them back. The widgets belong to
 * the dialog, so their values carry over between uses.
 */
#include "requests/ui/NumberingDialog.h"

#include "shell/Formats.h"
#include "shell/TextHelpers.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/DateField.h"
#include "widgets/NumericEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovara {

namespace {

// Request and disposition numbers take at most 9 characters.
NumericEdit *numberField(QWidget *parent)
{
    auto *f = new NumericEdit(parent);
    f->setMaxLength(9);
    return f;
}

// Starts at the day the dialog is built; a dialog kept between uses keeps the value set last, not
// the current day.
DateField *dateField(QWidget *parent)
{
    return new DateField(QDate::currentDate(), parent);
}

} // namespace

NumberingDialog::NumberingDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(ApplicationTitle());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Numerotare dispozitii"), this);
    QFont big = header->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    header->setFont(big);
    layout->addWidget(header);

    firstRequestNr = numberField(this);
    fromDate = dateField(this);
    lastRequestNr = numberField(this);
    firstDispositionNr = numberField(this);
    DataDisp = dateField(this);
    Luna = new QComboBox(this);
    // Item i holds month i + 1, so the current month is index month() - 1 and range adds 1 back.
    for (int m = 1; m <= 12; ++m)
        Luna->addItem(MonthName(m));
    Anul = new QComboBox(this);
    const QDate today = QDate::currentDate();
    Luna->setCurrentIndex(today.month() - 1);
    // Only the current year and the next are offered, both fixed when the dialog is built; range
    // reads the chosen text back as a number.
    Anul->addItems({QString::number(today.year()), QString::number(today.year() + 1)});
    Anul->setCurrentIndex(0);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Numerotam cererile, incepand cu"), this));
    form->addRow(QStringLiteral("cererea nr."), firstRequestNr);
    form->addRow(QStringLiteral("din data"), fromDate);
    form->addRow(QStringLiteral("pana la cererea nr."), lastRequestNr);
    form->addRow(QStringLiteral("Dispozitiile incep cu numarul"), firstDispositionNr);
    form->addRow(QStringLiteral("din data"), DataDisp);
    layout->addLayout(form);

    m_monthLine = new QWidget(this);
    auto *month = new QHBoxLayout(m_monthLine);
    month->setContentsMargins(0, 0, 0, 0);
    month->addWidget(new QLabel(QStringLiteral("dispozitiile se aplica cu luna"), m_monthLine));
    month->addWidget(Luna);
    month->addWidget(Anul);
    layout->addWidget(m_monthLine);

    auto *buttons = new QHBoxLayout;
    NumeroteazaBut = new QPushButton(QStringLiteral("Numeroteaza"), this);
    RenuntBut = new QPushButton(QStringLiteral("Renunt"), this);
    // Neither button becomes a default, so Enter in a field does not click one; Enter is left to
    // KeyboardRules.
    NumeroteazaBut->setAutoDefault(false);
    RenuntBut->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(NumeroteazaBut);
    buttons->addWidget(RenuntBut);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(QStringLiteral("ESC - Iesire"), this));

    setTabOrder(firstRequestNr, fromDate);
    setTabOrder(fromDate, lastRequestNr);
    setTabOrder(lastRequestNr, firstDispositionNr);
    setTabOrder(firstDispositionNr, DataDisp);
    setTabOrder(DataDisp, Luna);
    setTabOrder(Luna, Anul);

    connect(NumeroteazaBut, &QPushButton::clicked, this, &NumberingDialog::NumeroteazaClick);
    connect(RenuntBut, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on Anul confirms; Enter on DataDisp confirms too, but only while the month line is
    // hidden, that is for every kind but 2, when DataDisp is the last visible field.
    KeyboardRules *keys = KeyboardRules::attach(this);
    keys->addLastField(Anul, [this] { NumeroteazaClick(); });
    keys->addLastField(
        DataDisp, [this] { NumeroteazaClick(); }, [this] { return !monthLineShown(); });
}

void NumberingDialog::prepare(int kind)
{
    // m_kind is set first because monthLineShown reads it.
    m_kind = kind;
    m_monthLine->setVisible(monthLineShown());
}

void NumberingDialog::propose(const NumberingStart &start)
{
    firstRequestNr->setText(QString::number(start.firstNr));
    // The last number is never shown below the first: a first of 120 and a last of 100 show as 120
    // and 120.
    lastRequestNr->setText(QString::number(std::max(start.lastNr, start.firstNr)));
    // An invalid proposed date leaves the date typed last in place.
    if (start.fromDate.isValid())
        fromDate->setDate(start.fromDate);
}

bool NumberingDialog::Execute(int kind)
{
    prepare(kind);
    firstRequestNr->setFocus();
    return exec() == QDialog::Accepted;
}

void NumberingDialog::NumeroteazaClick()
{
    // Empty number fields become 0 first, so the checks and range() see a number in each.
    for (NumericEdit *f : {firstRequestNr, lastRequestNr, firstDispositionNr})
        if (f->text().isEmpty())
            f->setText(QStringLiteral("0"));
    // The range is checked once, but a first-disposition problem is reported only after both dates
    // are valid, so the user is sent to the earliest wrong field in form order.
    const NumberingProblem problem = NumberingRangeProblem(range());
    if (problem.field == NumberingProblem::FirstRequestNr) {
        ShowProblem(problem.text, firstRequestNr);
        return;
    }
    for (DateField *d : {fromDate, DataDisp}) {
        if (!d->date().isValid()) {
            ShowProblem(QStringLiteral("Data incorecta!"), d);
            return;
        }
    }
    if (problem.field == NumberingProblem::FirstDisposition) {
        ShowProblem(problem.text, firstDispositionNr);
        return;
    }
    accept();
}

// Reads every field as it stands; the kind is the one last passed to prepare, or 2 before any
// call.
NumberingRange NumberingDialog::range() const
{
    NumberingRange r;
    r.kind = m_kind;
    r.firstNr = firstRequestNr->value();
    r.fromDate = fromDate->date();
    r.lastNr = lastRequestNr->value();
    r.firstDisp = firstDispositionNr->value();
    r.dispDate = DataDisp->date();
    r.month = Luna->currentIndex() + 1;
    r.year = Anul->currentText().toInt();
    return r;
}

} // namespace kovara
