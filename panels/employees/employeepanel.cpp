#include "employeepanel.h"

#include "employeehost.h"
#include "employeerules.h"
#include "data/dates.h"
#include "data/storedreadings.h"
#include "kit/formkit.h"
#include "kit/keyedlist.h"
#include "kit/picturefield.h"
#include "kit/progids.h"
#include "kit/recordpicker.h"
#include "kit/reporting.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace employees {

namespace {

const QString kPromptTitle = QStringLiteral("Employee");

// A caption for a list; "*" marks the picks a record needs.
QLabel *caption(const QString &text, QWidget *buddy, bool required = false)
{
    auto *l = new QLabel(required ? QStringLiteral("* ") + text : text);
    l->setBuddy(buddy);
    return l;
}

// The box that stands in for a pick list while the fields are locked.
QLineEdit *nameBox(const char *name, const QString &accessible)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAccessibleName(accessible);
    return e;
}

QComboBox *pickList(const char *name)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->hide();
    return c;
}

QString inactiveName(const QString &name) { return name + QStringLiteral(" (Inactive)"); }

// The photograph's frame: pictures taller than it are scaled down to its height.
constexpr int kTwipsPerPixel = 15;
constexpr int kPhotoWidth = 2655 / kTwipsPerPixel, kPhotoHeight = 3135 / kTwipsPerPixel;

} // namespace

EmployeePanel::EmployeePanel(kit::SharedModule &module, QWidget *parent)
    : PanelBase(module, parent), store_(module)
{
    setObjectName(QStringLiteral("Employee1"));
    buildUi();
    wireSection();
    frame_->setEnabled(false);
}

void EmployeePanel::buildUi()
{
    // Left: the search box over the list.
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("EmpSearch"));
    // Thousands of entries: a keyed list view fills in one go.
    list_ = new keyed::ListView;
    list_->setObjectName(QStringLiteral("EmpList"));
    auto *left = new QVBoxLayout;
    left->addWidget(caption(QStringLiteral("Sear&ch"), search_));
    left->addWidget(search_);
    left->addWidget(caption(QStringLiteral("Select Emp&loyee"), list_));
    left->addWidget(list_, 1);

    // Right: the record frame.
    frame_ = new QWidget;
    frame_->setObjectName(QStringLiteral("DataFrame"));
    jobTitle_ = pickList("JobTitle");
    department_ = pickList("DepartmentId");
    supervisor_ = pickList("SupervisorId");
    // Every box of the record is made by the table; those of the record's
    // own columns are read and written by column name. The id is shown and
    // written by the panel. A department or job title that is not listed
    // (retired, or a key naming no row) is shown in its pick as the view
    // names it, and kept until the user picks another.
    using kit::FieldSpec;
    const auto describe = [this](const QString EmployeeRecord::*name) {
        return [this, name](const QVariant &) {
            const QString n = shown_.*name;
            return n.isEmpty() ? QString() : inactiveName(n);
        };
    };
    fields_ = new kit::FieldTable(
        {FieldSpec("EmployeeId", "* Emplo&yee ID", "", 10).keyField(),
         FieldSpec("Inactive", "&Inactive", "Inactive").as(kit::FieldKind::Check).stayOpen(),
         FieldSpec("FirstName", "* Fi&rst Name", "FirstName", 50), FieldSpec("Mi", "MI", "MiddleName", 1),
         FieldSpec("LastName", "* La&st Name", "LastName", 50),
         FieldSpec("JobTitle", "", "JobTitleID").of(jobTitle_).pick(describe(&EmployeeRecord::jobTitleName)),
         FieldSpec("DepartmentId", "", "DepartmentID").of(department_).pick(describe(&EmployeeRecord::departmentName)),
         // A retired supervisor is held as the view names him; none at all
         // stands on the NONE entry, kept as stored until another is picked.
         FieldSpec("SupervisorId", "", "SupervisorID")
             .of(supervisor_)
             .pick(describe(&EmployeeRecord::supervisorName))
             .nothingShows([this] { return noneSupervisor(); }),
         FieldSpec("WorkPhone", "Wor&k Phone", "WorkPhone", 14),
         // Beside the telephone number: room for an extension's digits, not all it may hold.
         FieldSpec("Extension", "E&xtension", "Extension", 30).sizedFor(QStringLiteral("000000")),
         FieldSpec("Email", "&Email", "Email", 50).longValue(),
         FieldSpec("OfficeLocation", "&Office Location", "OfficeLocation", 255).longValue(),
         FieldSpec("DateHired", "Date Of Hire", "DateHired", 10).date(),
         // Stored empty only when Inactive is off and the user changed either.
         FieldSpec("txtDateTerminated", "Date &Terminated", "DateTerminated", 10)
             .date()
             .goesWith("Inactive")
             .openWithFlag(),
         FieldSpec("txtNextReviewDate", "Next Revie&w", "NextReviewDate", 10).date()},
        this);
    id_ = fields_->line(QStringLiteral("EmployeeId"));
    id_->setEnabled(false);
    inactive_ = fields_->check(QStringLiteral("Inactive"));
    first_ = fields_->line(QStringLiteral("FirstName"));
    mi_ = fields_->line(QStringLiteral("Mi"));
    last_ = fields_->line(QStringLiteral("LastName"));
    workPhone_ = fields_->line(QStringLiteral("WorkPhone"));
    extension_ = fields_->line(QStringLiteral("Extension"));
    email_ = fields_->line(QStringLiteral("Email"));
    office_ = fields_->line(QStringLiteral("OfficeLocation"));
    hired_ = fields_->line(QStringLiteral("DateHired"));
    terminated_ = fields_->line(QStringLiteral("txtDateTerminated"));
    review_ = fields_->line(QStringLiteral("txtNextReviewDate"));
    txtJobTitle_ = nameBox("txtJobTitle", QStringLiteral("Job Title"));
    txtDepartment_ = nameBox("txtDepartment", QStringLiteral("Department"));
    txtSupervisor_ = nameBox("txtSupervisor", QStringLiteral("Supervisor"));
    photo_ = new kit::PictureField(kPhotoHeight);
    photo_->setObjectName(QStringLiteral("Photo"));
    photo_->setAccessibleName(QStringLiteral("Photograph"));
    photo_->setMinimumWidth(kPhotoWidth);
    // The types the file dialog offers; any other file is "not supported".
    photo_->setAcceptedFormats({"bmp", "jpeg", "jpg", "ico", "gif"});
    addPhoto_ = new QPushButton(QStringLiteral("&Add Photo"));
    addPhoto_->setObjectName(QStringLiteral("AddPhoto"));
    removePhoto_ = new QPushButton(QStringLiteral("Remo&ve Photo"));
    removePhoto_->setObjectName(QStringLiteral("cmdRemovePhoto"));

    auto *heading = new QLabel(QStringLiteral("Employee Public"));
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    heading->setAlignment(Qt::AlignCenter);
    auto *note = new QLabel(QStringLiteral("* required field"));
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);

    auto *grid = new QGridLayout;
    // Columns: caption, field, caption, field; the photograph on the right.
    int row = 0;
    grid->addWidget(note, row, 0, 1, 2);
    grid->addWidget(heading, row, 2, 1, 3);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("EmployeeId")), row, 0);
    grid->addWidget(id_, row, 1);
    grid->addWidget(inactive_, row, 2, 1, 2);
    auto *photoCaption = new QLabel(QStringLiteral("Photograph"));
    grid->addWidget(photoCaption, row, 4);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("FirstName")), row, 0);
    grid->addWidget(first_, row, 1);
    grid->addWidget(fields_->label(QStringLiteral("Mi")), row, 2);
    grid->addWidget(mi_, row, 3);
    grid->addWidget(photo_, row, 4, 9, 1, Qt::AlignLeft | Qt::AlignTop);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("LastName")), row, 0);
    grid->addWidget(last_, row, 1, 1, 3);
    // A pick list and the box that shows its name while locked share a cell.
    const struct {
        const char *text;
        QComboBox *list;
        QLineEdit *box;
        bool required;
    } picks[] = {{"&Job Title", jobTitle_, txtJobTitle_, true},
                 {"De&partment", department_, txtDepartment_, true},
                 {"S&upervisor", supervisor_, txtSupervisor_, false}};
    for (const auto &p : picks) {
        ++row;
        grid->addWidget(caption(QString::fromLatin1(p.text), p.list, p.required), row, 0);
        grid->addWidget(p.list, row, 1, 1, 3);
        grid->addWidget(p.box, row, 1, 1, 3);
    }
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("WorkPhone")), row, 0);
    grid->addWidget(workPhone_, row, 1);
    grid->addWidget(fields_->label(QStringLiteral("Extension")), row, 2);
    grid->addWidget(extension_, row, 3);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("Email")), row, 0);
    grid->addWidget(email_, row, 1, 1, 3);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("OfficeLocation")), row, 0);
    grid->addWidget(office_, row, 1, 1, 3);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("DateHired")), row, 0);
    grid->addWidget(hired_, row, 1);
    grid->addWidget(fields_->label(QStringLiteral("txtNextReviewDate")), row, 2);
    grid->addWidget(review_, row, 3);
    grid->addWidget(addPhoto_, row + 1, 4);
    ++row;
    grid->addWidget(fields_->label(QStringLiteral("txtDateTerminated")), row, 0);
    grid->addWidget(terminated_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), row, 2, 1, 2);
    grid->addWidget(removePhoto_, row + 1, 4);
    grid->setRowStretch(row + 2, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    frame_->setLayout(grid);

    // Bottom: the buttons, outside the frame.
    // Each letter of "Reports" already leads to a field of this page.
    reports_ = new QPushButton(QStringLiteral("Reports"));
    reports_->setObjectName(QStringLiteral("Reports"));
    new_ = new QPushButton(QStringLiteral("&New Employee"));
    new_->setObjectName(QStringLiteral("NewEmployee"));
    save_ = new QPushButton(QStringLiteral("Edit"));
    save_->setObjectName(QStringLiteral("Save"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(reports_);
    buttons->addWidget(new_);
    buttons->addWidget(save_);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(frame_, 4);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(buttons);

    setTabOrder({search_, list_, id_, inactive_, first_, mi_, last_, jobTitle_, department_, supervisor_,
                 workPhone_, extension_, email_, office_, hired_, terminated_, review_, addPhoto_, removePhoto_, save_, new_,
                 reports_});

    connect(search_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) kit::SearchList(search_, list_);
    });
    connect(addPhoto_, &QPushButton::clicked, this, &EmployeePanel::clickAddPhoto);
    connect(removePhoto_, &QPushButton::clicked, this, &EmployeePanel::clickRemovePhoto);
    connect(reports_, &QPushButton::clicked, this, &EmployeePanel::clickReports);
}

void EmployeePanel::wireSection()
{
    section_ = addSection(save_);
    // The Inactive box may be ticked while viewing, by a user who may write.
    fields_->attach(*section_);
    connect(photo_, &kit::PictureField::pictureChanged, section_, &kit::EditSection::markChanged);
    section_->setNewButton(new_);
    section_->addViewButton(reports_);
    section_->prepareNew = [this] { prepareNew(); };
    section_->validate = [this] { return validate(); };
    section_->write = [this] { return write(); };
    section_->saved = [this] { showSaved(); };
    section_->cancelNew = [this] { reload(); };
    section_->onLock = [this](bool locked) { lockExtras(locked); };

    auto *picker = new kit::RecordPicker(list_, *section_, kPromptTitle);
    picker->show = [this](const QVariant &key) { return showEmployee(key); };
    connect(section_, &kit::EditSection::modeChanged, this, [this, picker](kit::EditSection::Mode m) {
        if (m == kit::EditSection::Mode::Insert) picker->forget();
    });
    picker_ = picker;
}

void EmployeePanel::lockExtras(bool locked)
{
    // While locked the names stand where the pick lists stand.
    for (auto [list, box] : {std::pair{jobTitle_, txtJobTitle_}, std::pair{department_, txtDepartment_},
                             std::pair{supervisor_, txtSupervisor_}}) {
        list->setVisible(!locked);
        box->setVisible(locked);
    }
    addPhoto_->setEnabled(!locked);
    removePhoto_->setEnabled(!locked);
    id_->setEnabled(section_->isInsert());
    if (!locked && !section_->isInsert()) selectPicks();
}

void EmployeePanel::fillPicks()
{
    // The pick lists are needed only while editing; thousands of supervisors
    // are read when the fields open, not for every look at a record, and
    // again only when a save changed them.
    const QSignalBlocker d(department_), j(jobTitle_), s(supervisor_);
    if (!picksFilled_) {
        keyed::fill(module(), department_, db::BoundStatement{EmployeeStore::departmentListSql(), {}});
        keyed::fill(module(), jobTitle_, db::BoundStatement{EmployeeStore::jobTitleListSql(), {}});
    }
    if (!picksFilled_ || supervisorsStale_) {
        keyed::fill(module(), supervisor_, db::BoundStatement{EmployeeStore::supervisorListSql(), {}},
                    keyed::FillOptions{false, -1});
    }
    picksFilled_ = true;
    supervisorsStale_ = false;
}

void EmployeePanel::selectPicks()
{
    fillPicks();
    const QSignalBlocker d(department_), j(jobTitle_), s(supervisor_);
    // Filled just now: the stored entries shown again (a key stored as "d1"
    // shows the department D1), each kept as read.
    fields_->show(kit::RowValues{{QStringLiteral("departmentid"), shown_.departmentId},
                                 {QStringLiteral("jobtitleid"), shown_.jobTitleId},
                                 {QStringLiteral("supervisorid"), shown_.supervisorId}});
}

QVariant EmployeePanel::noneSupervisor() const
{
    // The placeholder's entry, listed as its four letters.
    for (int row = 0, n = keyed::count(supervisor_); row < n; ++row)
        if (supervisor_->itemText(row).trimmed().compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
            return keyed::keyAt(supervisor_, row);
    return QVariant();
}

QString EmployeePanel::getEmployeeID() const
{
    // A stored employee is known by the key as stored, never by the box; a
    // new one by the id typed, as it will be stored.
    return employeeKey().toString();
}

QVariant EmployeePanel::employeeKey() const
{
    return section_->isInsert() || !picker_ ? QVariant(id_->text().trimmed()) : picker_->shownKey();
}

bool EmployeePanel::isNewEmployee() const { return section_->isInsert(); }

QLineEdit *EmployeePanel::field(const QString &name) const
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->objectName().compare(name, Qt::CaseInsensitive) == 0) return e;
    return nullptr;
}

void EmployeePanel::clearFields()
{
    filling_ = true;
    id_->clear();
    fields_->clear();
    filling_ = false;
    clearPicks();
}

void EmployeePanel::clearPicks()
{
    filling_ = true;
    supervisor_->setCurrentIndex(-1);
    shown_ = EmployeeRecord{};
    filling_ = false;
}

void EmployeePanel::load()
{
    section_->clear();
    search_->setFocus();
    clearFields();
    photo_->setPlaceholder(store_.placeholderPicture());
    blankPhoto();
    frame_->setEnabled(false);
    picksFilled_ = false;
    fillEmployeeList();
    showListed(QVariant());
}

void EmployeePanel::fillEmployeeList()
{
    filling_ = true;
    keyed::fill(module(), list_, db::BoundStatement{EmployeeStore::employeeListSql(), {}});
    filling_ = false;
}

void EmployeePanel::showListed(const QVariant &id)
{
    if (keyed::count(list_) > 0) {
        if (!id.isValid() || !picker_->pick(id)) picker_->pickFirst();
    } else if (canWrite()) {
        section_->startNew();
    }
}

void EmployeePanel::showSaved()
{
    // Only what a save can change is read again: the employee list when an
    // employee was added or its list entry changed, the supervisor pick list
    // also when the Inactive state changed; then the stored record itself.
    const EmployeeWrite &w = written_;
    const QString entry = db::personName(w.lastName, w.firstName, w.middleName) + QLatin1Char(' ');
    // The saved employee is the current entry, unless it is new.
    const int row = kit::lists::currentIndex(list_);
    const bool renamed = writtenNew_ || !keyed::sameKey(keyed::keyAt(list_, row), w.employeeId)
                         || kit::lists::text(list_, row) != entry
                         || w.firstName != shown_.firstName || w.middleName != shown_.middleName
                         || w.lastName != shown_.lastName;
    if (renamed || w.inactive != shown_.inactive) supervisorsStale_ = true;
    search_->setFocus();
    if (renamed) fillEmployeeList();
    showListed(w.employeeId);
}

QString EmployeePanel::pickName(const QString &name, bool listed)
{
    // A record that is retired (not in the pick list) is named with its state.
    return listed || name.isEmpty() ? name : inactiveName(name);
}

bool EmployeePanel::showEmployee(const QVariant &key)
{
    const std::optional<EmployeeRecord> found = store_.load(key);
    frame_->setEnabled(true);
    if (!found) {
        // Nothing of the employee shown before stays beside the entry picked.
        clearFields();
        for (QLineEdit *box : {txtJobTitle_, txtDepartment_, txtSupervisor_}) box->clear();
        blankPhoto();
        if (host_) host_->updatePrivateTab();
        return false;
    }
    // Every box below is written over: none is emptied first, so each
    // changes (and paints) once.
    clearPicks();
    const EmployeeRecord &r = *found;
    shown_ = r;
    id_->setText(r.employeeId);
    // Names, contact, dates and Inactive, each kept with its value as read.
    fields_->show(r.asRead);
    if (host_) host_->setEmployeeName(r.firstName + QLatin1Char(' ') + r.middleName + QLatin1Char(' ') + r.lastName);
    txtDepartment_->setText(pickName(r.departmentName, r.departmentListed));
    txtJobTitle_->setText(pickName(r.jobTitleName, r.jobTitleListed));
    // The NONE employee, no supervisor at all or one that is gone show as NONE.
    if (r.supervisorName.isEmpty() || db::isPlaceholderEntry(r.supervisorName + QLatin1Char(' ')))
        txtSupervisor_->setText(r.supervisorName.isEmpty() ? QStringLiteral("NONE") : r.supervisorName.left(4));
    else
        txtSupervisor_->setText(pickName(r.supervisorName, r.supervisorListed));
    photo_->setStored(r.photograph);
    if (host_) host_->updatePrivateTab();
    return true;
}

void EmployeePanel::prepareNew()
{
    fillPicks();
    clearFields();
    blankPhoto();
    hired_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    frame_->setEnabled(true);
    id_->setEnabled(true);
    id_->setFocus();
}

bool EmployeePanel::validate()
{
    EmployeeForm f;
    f.employeeId = getEmployeeID();
    f.firstName = first_->text();
    f.lastName = last_->text();
    f.department = department_->currentIndex() >= 0 ? department_->currentText() : QString();
    f.jobTitle = jobTitle_->currentIndex() >= 0 ? jobTitle_->currentText() : QString();
    f.dateHired = hired_->text();
    f.nextReview = review_->text();
    f.dateTerminated = terminated_->text();
    f.inactive = inactive_->isChecked();
    f.insert = section_->isInsert();
    using F = EmployeeField;
    const std::pair<F, const char *> boxes[] = {
        {F::Department, "DepartmentId"},  {F::JobTitle, "JobTitle"},   {F::FirstName, "FirstName"},
        {F::LastName, "LastName"},        {F::DateHired, "DateHired"}, {F::NextReview, "txtNextReviewDate"},
        {F::Inactive, "Inactive"},        {F::DateTerminated, "txtDateTerminated"}, {F::EmployeeId, "EmployeeId"}};
    // What the user left as read is never judged again.
    for (const auto &[field, box] : boxes)
        if (!fields_->touched(QString::fromLatin1(box))) f.untouched.insert(field);
    EmployeeChecks checks;
    checks.supervisesActive = [&] { return store_.supervisesActive(employeeKey()); };
    checks.idIsFree = [&] {
        const std::optional<bool> free = store_.idIsFree(f.employeeId);
        if (!free) module().msg(QStringLiteral("Error determining if the Employeeid is unique."), platform::vbOKOnly);
        return free.value_or(false);
    };
    const std::optional<RuleFailure> failure = checkEmployee(f, checks);
    if (!failure) return true;
    module().msg(failure->message, failure->style);
    // Unticked as the rule says; any other refusal keeps the text typed,
    // focused and selected, so the next Save refuses it again until corrected.
    if (failure->fix == RuleFix::UncheckInactive) inactive_->setChecked(false);
    for (const auto &[field, box] : boxes)
        if (field == failure->field) fields_->refuse(QString::fromLatin1(box));
    return false;
}

db::ColumnChanges EmployeePanel::changes(const EmployeeWrite &w) const
{
    // The boxes the user left alone are not written: a change made elsewhere
    // meanwhile stays, and what was stored keeps its blanks, case and nulls.
    db::ColumnChanges out = fields_->changes();
    const auto read = [&](const char *column) { return shown_.asRead.value(QString::fromLatin1(column).toLower()); };
    if (w.photo != EmployeeWrite::Photo::Unchanged)
        db::addChange(out, QStringLiteral("Photograph"),
                      w.photo == EmployeeWrite::Photo::New ? w.photoBytes : QByteArray(""), read("Photograph"));
    return out;
}

bool EmployeePanel::write()
{
    EmployeeWrite w;
    w.employeeId = employeeKey();
    w.firstName = first_->text();
    w.middleName = mi_->text();
    w.lastName = last_->text();
    // A pick left on its stored entry writes that key as stored.
    w.jobTitleId = fields_->value(QStringLiteral("JobTitleID"));
    w.departmentId = fields_->value(QStringLiteral("DepartmentID"));
    w.supervisorId = fields_->value(QStringLiteral("SupervisorID"));
    // A new employee saved without a supervisor reports to NONE.
    if (section_->isInsert() && !w.supervisorId.isValid()) w.supervisorId = store_.placeholderEmployeeId();
    w.workPhone = workPhone_->text();
    w.extension = extension_->text();
    w.email = email_->text();
    w.officeLocation = office_->text();
    w.dateHired = hired_->text();
    w.dateTerminated = fields_->emptiedWithFlag(QStringLiteral("DateTerminated")) ? QString() : terminated_->text();
    w.nextReview = review_->text();
    w.inactive = inactive_->isChecked();
    switch (photo_->state()) {
    case kit::PictureField::State::Unchanged: w.photo = EmployeeWrite::Photo::Unchanged; break;
    case kit::PictureField::State::New:
        w.photo = EmployeeWrite::Photo::New;
        w.photoBytes = photo_->bytes();
        break;
    case kit::PictureField::State::Cleared: w.photo = EmployeeWrite::Photo::Cleared; break;
    }
    writtenNew_ = section_->isInsert();
    written_ = w;
    if (writtenNew_) return store_.insert(w);
    // A department or job title newly chosen must still be there.
    const auto chosen = [&](const char *column, const QVariant &picked) {
        return fields_->untouched(QString::fromLatin1(column)) ? QVariant() : picked;
    };
    return store_.update(picker_->shownKey(), changes(w), chosen("DepartmentID", w.departmentId),
                         chosen("JobTitleID", w.jobTitleId));
}

void EmployeePanel::clickAddPhoto()
{
    const QString cwd = QDir::currentPath();
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("Graphic Files (*.bmp; *.jpg; *.ico; *.gif)|*.bmp; *.jpg; *.ico; *.gif|"
                                    "All Files (*.*)|*.*");
    // A cancelled or refused choice leaves the photograph as it was.
    photo_->choose(module(), request);
    QDir::setCurrent(cwd);
}

void EmployeePanel::clickRemovePhoto() { photo_->removePicture(); }

void EmployeePanel::blankPhoto()
{
    // No stored employee on screen: an empty box, not even the placeholder.
    photo_->setStored(QVariant());
    photo_->clear();
}

void EmployeePanel::clickReports()
{
    rpt::ShowScreenReports(module(), screens::kEmployeePublic,
                           {{QStringLiteral("EmployeeId"), getEmployeeID()},
                            {QStringLiteral("JobTitleId"),
                             shown_.jobTitleListed ? shown_.jobTitleId.toString() : QString()},
                            {QStringLiteral("EmployeeName"),
                             first_->text() + QLatin1Char(' ') + mi_->text() + QLatin1Char(' ') + last_->text()}},
                           appDir());
}

} // namespace employees
