/*
 * Builds the procedures panel on EditPanel. The left list holds every procedure by title, and
 * choosing one loads its row by id into the record fields. New Procedure switches to INSERT mode
 * and fills in defaults. validate gathers the fields into a ProcedureForm for checkProcedure, with
 * isUnique as the lookup, and writeRecord then runs INSERT or UPDATE according to the mode. types_
 * holds the type codes in the same order as the type box, and the filling_ flag keeps the search
 * and row handlers quiet during programmatic changes.
 */
#include "procedurespanel.h"

#include "keyedfill.h"
#include "common/dates.h"
#include "common/reporting.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace method {

namespace {

// Retired procedures are listed too; fillLists keeps placeholder rows.
const QString kListSql = QStringLiteral("SELECT ProcedureId, ProcedureTitle FROM tblProcedure ORDER BY ProcedureTitle");
const QString kTypesSql =
    QStringLiteral("SELECT CodeValue, CodeDesc FROM tblCodeDscr WHERE CodeName = 'ProcedureType' ORDER BY SortSeq");
// showRecord reads the columns by position: 0 type, 1 description, 2 renewal, 3 document number, 4
// inactive flag, and 5 to 7 the three dates.
const QString kRowSql = QStringLiteral(
    "SELECT ProcedureType, CertificationDescription, Renewal, DocumentNumber, Inactive, ActiveFromDate, "
    "ActiveToDate, NextReviewDate FROM tblProcedure WHERE ProcedureID = ?");
// A stored procedure never clashes with itself; titles compare trimmed and
// without regard to case; a new procedure also needs a free id.
const QString kUniqueSql = QStringLiteral(
    "SELECT ProcedureID FROM tblProcedure WHERE (? = 1 AND ProcedureID = ?) "
    "OR (ProcedureID <> ? AND trim(ProcedureTitle) = trim(?) COLLATE NOCASE)");
// The id comes first here and last in kUpdateSql, so writeRecord builds the other nine values once
// and adds the id at the matching end.
const QString kInsertSql = QStringLiteral(
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, CertificationDescription, Renewal, "
    "DocumentNumber, Inactive, ActiveFromDate, ActiveToDate, NextReviewDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateSql = QStringLiteral(
    "UPDATE tblProcedure SET ProcedureTitle = ?, ProcedureType = ?, CertificationDescription = ?, Renewal = ?, "
    "DocumentNumber = ?, Inactive = ?, ActiveFromDate = ?, ActiveToDate = ?, NextReviewDate = ? WHERE ProcedureID = ?");

// A maxLength of 0 leaves the QLineEdit's own limit in place.
QLineEdit *lineEdit(const QString &name, int maxLength = 0)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QLabel *label(const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption);
    l->setBuddy(buddy);
    return l;
}

} // namespace

ProceduresPanel::ProceduresPanel(db::SharedModule &module, QWidget *parent) : EditPanel(module, parent)
{
    buildUi();
}

void ProceduresPanel::buildUi()
{
    search_ = lineEdit(QStringLiteral("ProcedureSearch"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("ProcedureList"));
    // Only prepareNew enables the id field; fillLists and showRecord disable it again.
    id_ = lineEdit(QStringLiteral("ProcedureId"), 10);
    id_->setEnabled(false);
    inactive_ = new QCheckBox(QStringLiteral("I&nactive"));
    inactive_->setObjectName(QStringLiteral("InActive"));
    title_ = lineEdit(QStringLiteral("ProcedureTitle"), 255);
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("ProcedureType"));
    type_->setEditable(false);
    type_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    document_ = lineEdit(QStringLiteral("DocumentNumber"), 50);
    renewal_ = lineEdit(QStringLiteral("Renewal"));
    // The filter lets eventFilter run the renewal rule each time the field loses focus.
    renewal_->installEventFilter(this);
    activeFrom_ = lineEdit(QStringLiteral("txtActiveFrom"), 10);
    activeTo_ = lineEdit(QStringLiteral("txtActiveTo"), 10);
    activeTo_->setEnabled(false);
    review_ = lineEdit(QStringLiteral("txtNextReviewDate"), 10);
    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("CertificationDescription"));
    description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    description_->setTabChangesFocus(true);

    auto *save = new QPushButton(QStringLiteral("Edit"));
    save->setObjectName(QStringLiteral("Save"));
    auto *newButton = new QPushButton(QStringLiteral("New Procedure"));
    newButton->setObjectName(QStringLiteral("NewProcedure"));
    auto *reports = new QPushButton(QStringLiteral("Reports"));
    reports->setObjectName(QStringLiteral("Reports"));
    reports->setEnabled(false);

    // The search box and the list form a column on the left.
    auto *left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("&Search"), search_));
    left->addWidget(search_);
    left->addWidget(label(QStringLiteral("Select &Procedure"), list_));
    left->addWidget(list_, 1);

    auto *heading = new QLabel(QStringLiteral("Procedures"));
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    heading->setAlignment(Qt::AlignCenter);
    auto *required = new QLabel(QStringLiteral("* required field"));
    QFont bold = required->font();
    bold.setBold(true);
    required->setFont(bold);

    // Record fields: labels and fields in two columns of rows.
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("* Procedure &ID"), id_), 0, 0);
    grid->addWidget(id_, 0, 1);
    grid->addWidget(inactive_, 0, 3);
    grid->addWidget(label(QStringLiteral("* Procedure &Title"), title_), 1, 0);
    grid->addWidget(title_, 1, 1, 1, 4);
    grid->addWidget(label(QStringLiteral("T&ype"), type_), 2, 0);
    grid->addWidget(type_, 2, 1);
    grid->addWidget(label(QStringLiteral("Active &From"), activeFrom_), 2, 2);
    grid->addWidget(activeFrom_, 2, 3);
    grid->addWidget(label(QStringLiteral("&Document Number"), document_), 3, 0);
    grid->addWidget(document_, 3, 1);
    grid->addWidget(label(QStringLiteral("Active T&o"), activeTo_), 3, 2);
    grid->addWidget(activeTo_, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), 3, 4);
    auto *renewalRow = new QHBoxLayout;
    renewalRow->addWidget(renewal_);
    renewalRow->addWidget(new QLabel(QStringLiteral("Months")));
    renewalRow->addStretch();
    grid->addWidget(label(QStringLiteral("&Renewal"), renewal_), 4, 0);
    grid->addLayout(renewalRow, 4, 1);
    grid->addWidget(label(QStringLiteral("Ne&xt Review"), review_), 4, 2);
    grid->addWidget(review_, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reports);
    buttons->addStretch();
    buttons->addWidget(newButton);
    buttons->addWidget(save);

    auto *right = new QVBoxLayout;
    right->addWidget(heading, 0, Qt::AlignRight);
    right->addWidget(required);
    right->addLayout(grid);
    right->addWidget(label(QStringLiteral("Training Des&cription"), description_));
    right->addWidget(description_, 1);
    right->addLayout(buttons);

    auto *root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addLayout(right, 3);

    setButtons(save, newButton, reports);
    connect(reports, &QPushButton::clicked, this, &ProceduresPanel::onReports);
    SetTabOrder({search_, list_, id_, inactive_, title_, type_, document_, renewal_, activeFrom_, activeTo_, review_,
                 description_, save, newButton, reports},
                {0, 0, 10, 0, 255, 0, 50, 0, 10, 10, 10});

    for (QWidget *w : std::initializer_list<QWidget *>{id_, title_, document_, renewal_, activeFrom_, activeTo_,
                                                       review_, description_, type_, inactive_})
        watch(w);
    // Active To is for retired procedures only; the box stays usable in every mode.
    connect(inactive_, &QCheckBox::toggled, activeTo_, &QWidget::setEnabled);
    connect(search_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) db::SearchList(search_, list_);
    });
    connect(list_, &QListWidget::currentRowChanged, this, &ProceduresPanel::onListRow);
}

bool ProceduresPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes on to EditPanel's filter, whose result is returned.
    if (watched == renewal_ && event->type() == QEvent::FocusOut) checkRenewal();
    return EditPanel::eventFilter(watched, event);
}

void ProceduresPanel::checkRenewal()
{
    // A locked field is only being shown, so it is not checked.
    if (renewal_->isReadOnly()) return;
    const Renewal r = parseRenewal(renewal_->text());
    if (r.ok()) {
        // A valid blank is written back as 0. Example: "  " parses as 0 months and the field then
        // shows "0", the number writeRecord stores.
        if (renewal_->text().trimmed().isEmpty()) renewal_->setText(QStringLiteral("0"));
        return;
    }
    // On refusal the text is dropped and the focus is returned, so the field cannot be left
    // holding a bad value.
    module().msg(renewalMessage(r.status), platform::vbInformation);
    renewal_->clear();
    renewal_->setFocus();
}

void ProceduresPanel::onListRow(int row)
{
    if (filling_ || row < 0) return;
    requestRecord(row);
}

QWidget *ProceduresPanel::mainListWidget() const { return list_; }

void ProceduresPanel::selectEntry(int index) { db::lists::setCurrentIndex(list_, index); }

void ProceduresPanel::clearDetails()
{
    // Index -1 leaves no type chosen, which validate treats as a missing type.
    type_->setCurrentIndex(-1);
    for (QLineEdit *e : {document_, renewal_, activeFrom_, activeTo_, review_}) e->clear();
    description_->clear();
    // Unchecking emits toggled only when the box was checked, so Active To is also disabled
    // directly.
    inactive_->setChecked(false);
    activeTo_->setEnabled(false);
}

void ProceduresPanel::clearFields()
{
    filling_ = true;
    search_->clear();
    search_->setFocus();
    db::lists::clear(type_);
    id_->clear();
    title_->clear();
    list_->clear();
    clearDetails();
    filling_ = false;
}

int ProceduresPanel::fillLists()
{
    reportsButton()->setEnabled(true);
    id_->setEnabled(false);
    setMode(QStringLiteral("UPDATE"));
    filling_ = true;
    // Placeholder rows are kept in this list.
    const int n = fillKeyed(list_, module().OpenRecordset(kListSql), false);
    // The key array and the box are filled together, so row k of types_ is entry k of type_;
    // showRecord and typeCode rely on that.
    types_ = module().FillList(type_, kTypesSql, false);
    filling_ = false;
    return n;
}

void ProceduresPanel::showRecord(int index)
{
    id_->setText(keyAt(list_, index));
    title_->setText(nameAt(list_, index));
    id_->setEnabled(false);
    activeTo_->setEnabled(false);
    setMode(QStringLiteral("UPDATE"));

    // The id just shown is the one bound value.
    db::RecordsetPtr rs = module().OpenRecordset(kRowSql, {id_->text()});
    // A row that cannot be read shows nothing of the procedure before it.
    clearDetails();
    // typeMissing_ stays true when the row cannot be read or its type code matches no entry;
    // lockFields then enables the type box.
    typeMissing_ = true;
    if (!db::hasRow(rs)) return;
    const QString code = db::TrimNull(rs->field(0));
    // The loop does not stop at a match, so if a code repeats, the last matching entry is
    // selected.
    for (int k = 0; k < types_.rowCount(); ++k)
        if (types_.keyText(k) == code) {
            type_->setCurrentIndex(k);
            typeMissing_ = false;
        }
    description_->setPlainText(db::TrimNull(rs->field(1)));
    renewal_->setText(db::TrimNull(rs->field(2)));
    document_->setText(db::TrimNull(rs->field(3)));
    // Only a flag that reads 1 after trimming marks the procedure inactive; an empty or other
    // value shows it as active.
    inactive_->setChecked(db::TrimNull(rs->field(4)).toInt() == 1);
    activeFrom_->setText(dates::toDisplay(rs->field(5)));
    activeTo_->setText(dates::toDisplay(rs->field(6)));
    review_->setText(dates::toDisplay(rs->field(7)));
    // Set directly too, since toggled is not emitted when the box keeps its cleared state.
    activeTo_->setEnabled(inactive_->isChecked());
}

void ProceduresPanel::lockFields(bool locked)
{
    for (QLineEdit *e : {activeFrom_, activeTo_, review_, id_, title_, document_, renewal_}) e->setReadOnly(locked);
    description_->setReadOnly(locked);
    // A stored procedure keeps its type; one whose type is unknown gets one.
    const bool insert = mode() == QLatin1String("INSERT");
    // Example: a stored code missing from the type list leaves typeMissing_ true, so the box is
    // enabled while that record is edited; a matched code keeps it disabled.
    type_->setEnabled(!locked && (insert || typeMissing_));
}

void ProceduresPanel::prepareNew()
{
    // filling_ keeps clearing the search from running db::SearchList.
    filling_ = true;
    search_->clear();
    filling_ = false;
    setMode(QStringLiteral("INSERT"));
    // A new procedure starts on the first type, or on none when the type list is empty.
    type_->setCurrentIndex(types_.rowCount() > 0 ? 0 : -1);
    id_->clear();
    title_->clear();
    // Active From defaults to today in the MM/DD/YYYY form the date fields show.
    activeFrom_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    for (QLineEdit *e : {activeTo_, review_, renewal_, document_}) e->clear();
    description_->clear();
    inactive_->setChecked(false);
    activeTo_->setEnabled(false);
    id_->setEnabled(true);
    id_->setFocus();
}

QLineEdit *ProceduresPanel::fieldOf(FormField f) const
{
    switch (f) {
    case FormField::ActiveFrom: return activeFrom_;
    case FormField::ActiveTo: return activeTo_;
    case FormField::NextReview: return review_;
    case FormField::Renewal: return renewal_;
    // Type and None have no line edit; validate handles Type itself.
    default: return nullptr;
    }
}

// The box index picks the code from types_; validate checks for index -1 before relying on it.
QString ProceduresPanel::typeCode() const { return types_.keyText(type_->currentIndex()); }

std::optional<bool> ProceduresPanel::isUnique()
{
    // Any mode other than UPDATE, compared without case, counts as a new procedure and turns on
    // the id clause of kUniqueSql.
    const bool insert = mode().compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) != 0;
    db::RecordsetPtr rs =
        module().OpenRecordset(kUniqueSql, {insert ? 1 : 0, id_->text(), id_->text(), title_->text()});
    // An unopened set means the lookup failed; returning nothing makes validate stop without a
    // message of its own.
    if (!db::isOpen(rs)) return std::nullopt;
    // Free only when the set is empty, that is, positioned both before the first row and past the
    // last.
    return rs->BOF() && rs->isEOF();
}

bool ProceduresPanel::validate()
{
    ProcedureForm form;
    form.id = id_->text();
    form.title = title_->text();
    // A type counts only when an entry is chosen and its code is not empty.
    form.hasType = type_->currentIndex() >= 0 && !typeCode().isEmpty();
    form.renewal = renewal_->text();
    form.activeFrom = activeFrom_->text();
    form.activeTo = activeTo_->text();
    form.nextReview = review_->text();
    const std::optional<RuleFailure> failure = checkProcedure(form, [this] { return isUnique(); });
    if (!failure) return true;
    // An empty message means the failed lookup was reported already, so the save just stops.
    if (failure->message.isEmpty()) return false;
    module().msg(failure->message, failure->style);
    // The box is re-enabled because lockFields may have left it disabled for a stored procedure.
    if (failure->field == FormField::Type) {
        type_->setEnabled(true);
        type_->setFocus();
    } else if (QLineEdit *e = fieldOf(failure->field)) {
        e->clear();
        e->setFocus();
    }
    return false;
}

bool ProceduresPanel::writeRecord()
{
    // An active procedure keeps no Active To date; a date typed before Inactive was unticked is
    // dropped here.
    if (!inactive_->isChecked()) activeTo_->clear();
    // The title is trimmed before storing; the id is written as typed.
    const QVariantList values{title_->text().trimmed(),
                              typeCode(),
                              description_->toPlainText(),
                              parseRenewal(renewal_->text()).months,
                              document_->text(),
                              inactive_->isChecked() ? 1 : 0,
                              dates::toStored(activeFrom_->text()),
                              dates::toStored(activeTo_->text()),
                              dates::toStored(review_->text())};
    // INSERT binds the id before the nine values and UPDATE after them, matching each statement's
    // placeholder order.
    if (mode() == QLatin1String("INSERT")) return module().ExecuteSQL(kInsertSql, QVariantList{id_->text()} + values);
    return module().ExecuteSQL(kUpdateSql, values + QVariantList{id_->text()});
}

void ProceduresPanel::onReports()
{
    // The report gets the shown procedure's id and title as its two parameters.
    rpt::ShowScreenReports(module(), QStringLiteral("QPRTPR"),
                           {{QStringLiteral("ProcedureId"), id_->text()}, {QStringLiteral("ProcedureName"), title_->text()}},
                           appDir());
}

} // namespace method
