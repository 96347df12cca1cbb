#include "procedurespanel.h"

#include "data/dates.h"
#include "kit/reporting.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace procedures {

namespace {

const QString kTable = QStringLiteral("tblProcedure");
const QString kId = QStringLiteral("ProcedureID");
const QString kTitle = QStringLiteral("ProcedureTitle");
const QString kType = QStringLiteral("ProcedureType");
const QString kRenewal = QStringLiteral("Renewal");
const QString kFrom = QStringLiteral("ActiveFromDate");
const QString kTo = QStringLiteral("ActiveToDate");
const QString kReview = QStringLiteral("NextReviewDate");

// A stored procedure never clashes with itself; titles compare trimmed and
// without regard to case; a new procedure also needs a free id.
// Ids compare the same way (" P1" and "p1" are P1).
const QString kUniqueSql = QStringLiteral(
    "SELECT ProcedureID FROM tblProcedure WHERE (? = 1 AND trim(ProcedureID) = trim(?) COLLATE NOCASE) "
    "OR (? = 1 AND ProcedureID IS NOT ? AND trim(ProcedureTitle) = trim(?) COLLATE NOCASE)");

QVector<kit::FieldSpec> fieldSpecs()
{
    using kit::FieldKind;
    using kit::FieldSpec;
    return {
        FieldSpec(QStringLiteral("ProcedureId"), QStringLiteral("* Procedure &ID"), kId, 10).keyField(),
        FieldSpec(QStringLiteral("InActive"), QStringLiteral("I&nactive"), QStringLiteral("Inactive"))
            .as(FieldKind::Check)
            .stayOpen(),
        // Shown as stored; a typed title is stored trimmed.
        FieldSpec(QStringLiteral("ProcedureTitle"), QStringLiteral("* Procedure &Title"), kTitle, 255)
            .keepBlanks()
            .longValue()
            .storeAs([](const QString &t) { return QVariant(t.trimmed()); }),
        FieldSpec(QStringLiteral("DocumentNumber"), QStringLiteral("Doc&ument Number"), QStringLiteral("DocumentNumber"),
                  50),
        FieldSpec(QStringLiteral("Renewal"), QStringLiteral("&Renewal"), kRenewal)
            .note(QStringLiteral("Months"))
            .storeAs([](const QString &t) { return QVariant(parseRenewal(t).months); }),
        FieldSpec(QStringLiteral("txtActiveFrom"), QStringLiteral("Acti&ve From"), kFrom, 10).date(),
        // Active To is for retired procedures only, and goes with Inactive.
        FieldSpec(QStringLiteral("txtActiveTo"), QStringLiteral("Active T&o"), kTo, 10)
            .date()
            .goesWith(QStringLiteral("InActive"))
            .openWithFlag(),
        FieldSpec(QStringLiteral("txtNextReviewDate"), QStringLiteral("Ne&xt Review"), kReview, 10).date(),
        FieldSpec(QStringLiteral("CertificationDescription"), QStringLiteral("Training Des&cription"),
                  QStringLiteral("CertificationDescription"))
            .as(FieldKind::Multiline),
    };
}

} // namespace

ProceduresPanel::ProceduresPanel(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent)
{
    buildUi();
}

QLineEdit *ProceduresPanel::idField() const { return fields_->line(kId); }
QCheckBox *ProceduresPanel::inactiveBox() const { return fields_->check(QStringLiteral("InActive")); }
QLineEdit *ProceduresPanel::titleField() const { return fields_->line(kTitle); }
QLineEdit *ProceduresPanel::documentField() const { return fields_->line(QStringLiteral("DocumentNumber")); }
QLineEdit *ProceduresPanel::renewalField() const { return fields_->line(kRenewal); }
QLineEdit *ProceduresPanel::activeFromField() const { return fields_->line(kFrom); }
QLineEdit *ProceduresPanel::activeToField() const { return fields_->line(kTo); }
QLineEdit *ProceduresPanel::reviewField() const { return fields_->line(kReview); }
QPlainTextEdit *ProceduresPanel::descriptionField() const
{
    return fields_->multiline(QStringLiteral("CertificationDescription"));
}

void ProceduresPanel::buildUi()
{
    fields_ = new kit::FieldTable(fieldSpecs(), this);
    // The statements are built once; a record read binds its id in place of
    // the stand-in key here.
    listQuery_ = db::selectWhere(kTable, {kId, kTitle}, {}, kTitle);
    typeQuery_ =
        db::selectWhere(QStringLiteral("tblCodeDscr"), {QStringLiteral("CodeValue"), QStringLiteral("CodeDesc")},
                        {{QStringLiteral("CodeName"), QStringLiteral("ProcedureType")}}, QStringLiteral("SortSeq"));
    QStringList columns = fields_->columns();
    columns.removeAll(kId);
    columns << kType;
    recordQuery_ = db::selectWhere(kTable, columns, {{kId, QStringLiteral("?")}});
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("ProcedureSearch"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ProcedureList"));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("ProcedureType"));
    type_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    descriptionField()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionField()->setTabChangesFocus(true);
    renewalField()->installEventFilter(this);
    for (const QString &date : {kFrom, kTo, kReview}) layout::fitText(fields_->line(date), QStringLiteral("00/00/0000"));
    layout::fitText(renewalField(), QStringLiteral("0000"));
    auto *save = layout::button(QStringLiteral("Edit"), QStringLiteral("Save"), this);
    new_ = layout::button(QStringLiteral("New Procedure"), QStringLiteral("NewProcedure"), this);
    reports_ = layout::button(QStringLiteral("Reports"), QStringLiteral("Reports"), this);

    section_ = addSection(save);
    section_->setNewButton(new_);
    section_->addViewButton(reports_);
    fields_->attach(*section_);
    section_->watch(type_);
    section_->validate = [this] { return validate(); };
    section_->write = [this] { return write(); };
    // After a save the list is read again and shows its first procedure.
    section_->saved = [this] { reload(); };
    // Nothing typed into a new procedure: back to the stored ones.
    section_->cancelNew = [this] { reload(); };
    section_->prepareNew = [this] { prepareNew(); };
    section_->onLock = [this](bool locked) { lockType(locked); };
    picker_ = new kit::RecordPicker(list_, *section_, QStringLiteral("Procedure"));
    picker_->show = [this](const QVariant &key) { return showProcedure(key); };
    // A Yes that saved reloads the panel, which shows its first record.
    picker_->goOnAfterSave = false;

    connect(search_, &QLineEdit::textChanged, this, [this] {
        if (!searching_) kit::SearchList(search_, list_);
    });
    connect(reports_, &QPushButton::clicked, this, [this] {
        rpt::ShowScreenReports(module(), screens::kProcedures,
                               {{QStringLiteral("ProcedureId"), recordKey().toString()},
                                {QStringLiteral("ProcedureName"), titleField()->text()}},
                               appDir());
    });

    // The search box and the list form a column on the left; the record's
    // fields stand in two columns of rows to the right.
    auto *left = new QVBoxLayout;
    left->addWidget(layout::caption(QStringLiteral("&Search"), search_));
    left->addWidget(search_);
    left->addWidget(layout::caption(QStringLiteral("Select &Procedure"), list_));
    left->addWidget(list_, 1);

    auto *grid = new QGridLayout;
    fields_->place(grid, kId, 0, 0);
    fields_->place(grid, QStringLiteral("InActive"), 0, 3);
    fields_->place(grid, kTitle, 1, 0, 4);
    grid->addWidget(layout::caption(QStringLiteral("T&ype"), type_), 2, 0);
    grid->addWidget(type_, 2, 1);
    fields_->place(grid, kFrom, 2, 2);
    fields_->place(grid, QStringLiteral("DocumentNumber"), 3, 0);
    fields_->place(grid, kTo, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)"), this), 3, 4);
    fields_->place(grid, kRenewal, 4, 0);
    fields_->place(grid, kReview, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(grid);
    right->addWidget(fields_->label(QStringLiteral("CertificationDescription")));
    right->addWidget(descriptionField(), 1);
    auto *buttons = layout::buttonRow({new_, save});
    buttons->insertWidget(0, reports_);

    auto *page = layout::page(this, QStringLiteral("Procedures"), layout::requiredNote(this));
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    page->addLayout(body, 1);
    page->addLayout(buttons);

    setTabOrder({search_, list_, idField(), inactiveBox(), titleField(), type_, documentField(), renewalField(),
                 activeFromField(), activeToField(), reviewField(), descriptionField(), save, new_, reports_});
}

bool ProceduresPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == renewalField() && event->type() == QEvent::FocusOut) checkRenewal();
    return PanelBase::eventFilter(watched, event);
}

void ProceduresPanel::checkRenewal()
{
    QLineEdit *renewal = renewalField();
    // A period as stored, however odd, is the user's to replace, not ours to judge.
    if (renewal->isReadOnly() || fields_->untouched(kRenewal)) return;
    const Renewal r = parseRenewal(renewal->text());
    if (r.ok()) {
        if (renewal->text().trimmed().isEmpty()) renewal->setText(QStringLiteral("0"));
        return;
    }
    module().msg(renewalMessage(r.status), platform::vbInformation);
    // What was typed stays, selected for the next key to replace.
    fields_->refuse(kRenewal);
}

void ProceduresPanel::load()
{
    searching_ = true;
    search_->clear();
    searching_ = false;
    search_->setFocus();
    section_->clear();
    picker_->forget();
    keyed::fill(module(), list_, listQuery_, {false, -1, nullptr, true});
    keyed::fill(module(), type_, typeQuery_, {false, -1});
    // The first procedure fills every field; they are emptied only when there is none.
    if (picker_->pickFirst()) return;
    clearRecord();
    idField()->clear();
    titleField()->clear();
    if (canWrite()) {
        section_->startNew();
        return;
    }
    // Nothing to show: the next visit of the tab loads again.
    reset();
}

void ProceduresPanel::clearRecord()
{
    const QString id = idField()->text(), title = titleField()->text();
    fields_->clear();
    idField()->setText(id);
    titleField()->setText(title);
    type_->setCurrentIndex(-1);
}

bool ProceduresPanel::showProcedure(const QVariant &key)
{
    // One read fills every field.
    db::BoundStatement read = recordQuery_;
    read.params = {key};
    db::RecordsetPtr rs = kit::open(module(), read);
    if (!db::hasRow(rs)) {
        // A row that cannot be read shows nothing, of it or of the one before.
        idField()->clear();
        titleField()->clear();
        clearRecord();
        storedTitle_.clear();
        typeRead_ = QVariant();
        typeShown_ = -1;
        typeMissing_ = false;
        return false;
    }
    idField()->setText(key.toString());   // the key as stored, blanks and all
    storedTitle_ = rs->field(kTitle).toString();
    fields_->show(*rs);
    // The type shows when the stored code is one of the list's, as the
    // column compares it ("i" is Internal).
    typeRead_ = rs->field(kType);
    type_->setCurrentIndex(keyed::indexOfStored(type_, typeRead_));
    typeShown_ = type_->currentIndex();
    typeMissing_ = typeShown_ < 0;
    return true;
}

QVariant ProceduresPanel::recordKey() const
{
    // A stored procedure goes by its key as stored; a new one by the id typed, trimmed.
    return section_->isInsert() ? QVariant(idField()->text().trimmed()) : picker_->shownKey();
}

void ProceduresPanel::lockType(bool locked)
{
    // A stored procedure keeps its type; one whose type is unknown gets one.
    type_->setEnabled(!locked && (section_->isInsert() || typeMissing_));
}

void ProceduresPanel::prepareNew()
{
    searching_ = true;
    search_->clear();
    searching_ = false;
    picker_->forget();
    fields_->clear();
    type_->setCurrentIndex(type_->count() > 0 ? 0 : -1);
    activeFromField()->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    typeMissing_ = false;
    idField()->setFocus();
}

QLineEdit *ProceduresPanel::fieldOf(FormField f) const
{
    switch (f) {
    case FormField::ActiveFrom: return activeFromField();
    case FormField::ActiveTo: return activeToField();
    case FormField::NextReview: return reviewField();
    case FormField::Renewal: return renewalField();
    default: return nullptr;
    }
}

QString ProceduresPanel::typeCode() const { return keyed::currentKey(type_).toString(); }

std::optional<bool> ProceduresPanel::isUnique()
{
    // A stored title is checked only when it changed: older files may hold
    // two procedures of one title, and either must stay savable.
    const bool insert = section_->isInsert();
    const QString title = titleField()->text();
    const bool titleChanged = insert || title.trimmed().compare(storedTitle_.trimmed(), Qt::CaseInsensitive) != 0;
    if (!insert && !titleChanged) return true;
    const QVariant key = recordKey();
    db::RecordsetPtr rs = module().OpenRecordset(kUniqueSql, {insert ? 1 : 0, key, titleChanged ? 1 : 0, key, title});
    if (!db::isOpen(rs)) return std::nullopt;
    return rs->BOF() && rs->isEOF();
}

bool ProceduresPanel::validate()
{
    ProcedureForm form;
    form.id = idField()->text();
    form.title = titleField()->text();
    form.hasType = !typeCode().isEmpty();
    form.renewal = renewalField()->text();
    form.activeFrom = activeFromField()->text();
    // A date the save stores empty beside an unticked Inactive is not judged.
    form.activeTo = fields_->emptiedWithFlag(kTo) ? QString() : activeToField()->text();
    form.nextReview = reviewField()->text();
    // A stored procedure's fields left as read are not judged again.
    const bool stored = !section_->isInsert();
    form.idKept = stored;   // the key, never edited
    form.titleKept = stored && fields_->untouched(kTitle);
    form.typeKept = stored && type_->currentIndex() == typeShown_;
    form.renewalKept = stored && fields_->untouched(kRenewal);
    form.activeFromKept = stored && fields_->untouched(kFrom);
    form.activeToKept = stored && fields_->untouched(kTo);
    form.nextReviewKept = stored && fields_->untouched(kReview);
    const std::optional<RuleFailure> failure = checkProcedure(form, [this] { return isUnique(); });
    if (!failure) return true;
    if (failure->message.isEmpty()) return false;
    module().msg(failure->message, failure->style);
    if (failure->field == FormField::Type) {
        type_->setEnabled(true);
        type_->setFocus();
    } else if (QLineEdit *e = fieldOf(failure->field)) {
        // What was typed stays, selected: a refusal never leaves an empty
        // box for the next Save to store.
        fields_->refuse(e->objectName());
    }
    return false;
}

bool ProceduresPanel::write()
{
    // Active To goes with Inactive (the field table): emptied when the user
    // unticked Inactive or typed it beside an unticked box; a date stored with
    // Inactive 0 stays while nobody touches either.
    if (section_->isInsert()) {
        db::ColumnValues row = fields_->values();
        row.first().value = recordKey();   // the id, stored trimmed
        row.append({kType, typeCode()});
        return kit::run(module(), db::insertInto(kTable, row));
    }
    // Only what the user changed, and never over a change made elsewhere
    // since the procedure was read; a stored id is never rewritten.
    db::ColumnChanges changes = fields_->changes();
    if (type_->currentIndex() != typeShown_) db::addChange(changes, kType, typeCode(), typeRead_);
    return kit::writeChanges(module(), kTable, changes, {{kId, recordKey()}});
}

} // namespace procedures
