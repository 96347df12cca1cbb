/*
 * Edits an internal trainer, an employee listed in tblTrainersInternal, whose name and job title
 * are read from the employee tables into labels while the Inactive flag and active dates are
 * edited as the trainer's own fields. load fills labels and fields for a stored trainer; startNew
 * shows the search frame and fills the list with active employees who are not trainers, keeping
 * their ids in keys_ in list order. pick reads the chosen employee into the labels and
 * employeeId_, which checks requires when adding and write uses as the new row's TrainerID. After
 * a save the panel reloads its tree to that employee.
 */
#include "internalrecord.h"

#include "data/storedreadings.h"
#include "kit/boundwrite.h"
#include "trainerpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace training {

InternalRecord::InternalRecord(TrainerPanel &panel)
    : TrainerRecord(panel), searchFrame_(new QWidget), search_(new QLineEdit), list_(new QListWidget),
      first_(new QLabel), middle_(new QLabel), last_(new QLabel), title_(new QLabel)
{
    searchFrame_->setObjectName(QStringLiteral("SearchFrame"));
    search_->setObjectName(QStringLiteral("TrainerSearch"));
    list_->setObjectName(QStringLiteral("TrainerList"));
    first_->setObjectName(QStringLiteral("empFirstName"));
    middle_->setObjectName(QStringLiteral("empMiddleName"));
    last_->setObjectName(QStringLiteral("empLastName"));
    title_->setObjectName(QStringLiteral("EmpJobTitle"));

    auto *search = new QGridLayout(searchFrame_);
    search->setContentsMargins(0, 0, 0, 0);
    auto *searchCaption = new QLabel(QStringLiteral("&Search Employee list for NEW Trainers"));
    searchCaption->setBuddy(search_);
    auto *listCaption = new QLabel(QStringLiteral("Select &Employee"));
    listCaption->setBuddy(list_);
    search->addWidget(searchCaption, 0, 0);
    search->addWidget(search_, 1, 0);
    search->addWidget(listCaption, 2, 0);
    search->addWidget(list_, 3, 0);
    search_->setAccessibleName(QStringLiteral("Search Employee list for NEW Trainers"));
    list_->setAccessibleName(QStringLiteral("Select Employee"));
    ordered(search_);
    ordered(list_);
    // The search frame spans rows 0 to 7 of column 0, so the read-only labels and the active rows
    // go in columns 1 and 2 beside it.
    grid()->addWidget(searchFrame_, 0, 0, 8, 1);

    auto shown = [this](int row, const QString &caption, QLabel *value) {
        grid()->addWidget(new QLabel(caption), row, 1);
        grid()->addWidget(value, row, 2);
    };
    shown(0, QStringLiteral("First Name"), first_);
    shown(1, QStringLiteral("MI"), middle_);
    shown(2, QStringLiteral("Last Name"), last_);
    shown(3, QStringLiteral("Job Title"), title_);
    // The Inactive box and the dates sit right of the search frame.
    useFields({});   // the trainer's own columns are Inactive and the dates
    addActiveRows(4, 1);
    // Hidden while a stored trainer is shown; startNew shows it and clear hides it again.
    searchFrame_->hide();

    // Each change of the search text runs kit::SearchList over the employee list.
    connect(search_, &QLineEdit::textChanged, this, [this] { kit::SearchList(search_, list_); });
    // currentRowChanged passes -1 when no row is current; pick takes that as no employee picked.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { pick(row); });
    edit()->validate = [this] { return checks(); };
    edit()->write = [this] { return write(); };
    // employeeId_ holds the stored key both after an insert and after loading, so the reload finds
    // the trainer either way.
    edit()->saved = [this] { panel_.reloadTree(QLatin1Char('x') + employeeId_); };
}

void InternalRecord::clearLabels()
{
    for (QLabel *l : {first_, middle_, last_, title_}) l->clear();
}

void InternalRecord::clear()
{
    clearLabels();
    employeeId_.clear();
    adding_ = false;
    searchFrame_->hide();
    clearFields();
    setStoredKey(QString());
}

bool InternalRecord::load(const QString &trainerId)
{
    clear();
    frame()->setTitle(QStringLiteral(" Trainer Information "));
    // An employee whose job title row is missing is still shown.
    const db::RecordsetPtr rs = panel_.module().OpenRecordset(
        QStringLiteral("SELECT e.FirstName, e.MiddleName, e.EmployeeID, e.LastName, j.JobTitle, t.Inactive, "
                       "t.ActiveFromDate, t.ActiveToDate FROM tblEmployeePublic e "
                       "JOIN tblTrainersInternal t ON e.EmployeeID = t.TrainerID "
                       "LEFT JOIN tblJobTitle j ON e.JobTitleID = j.JobTitleID WHERE e.EmployeeID = ?"),
        {trainerId});
    if (!db::hasRow(rs)) return false;
    first_->setText(db::TrimNull(rs->field(QStringLiteral("FirstName"))));
    middle_->setText(db::TrimNull(rs->field(QStringLiteral("MiddleName"))));
    last_->setText(db::TrimNull(rs->field(QStringLiteral("LastName"))));
    title_->setText(db::TrimNull(rs->field(QStringLiteral("JobTitle"))));
    employeeId_ = rs->field(QStringLiteral("EmployeeID")).toString();   // the key as stored
    showRecord(*rs);
    // The panel is told the stored Inactive flag, as read with the trainer.
    panel_.setTrainerInactive(db::flagSet(rs->field(QStringLiteral("Inactive"))));
    setStoredKey(trainerId);
    return true;
}

// Unlike load, this does not call clear: adding_ is set and the frame shown first, then only the
// labels, id and fields are reset.
void InternalRecord::startNew()
{
    frame()->setTitle(QStringLiteral(" Add NEW Trainer "));
    adding_ = true;
    searchFrame_->show();
    {
        // Blocked so emptying the box does not run the search over a list about to be refilled.
        const QSignalBlocker block(search_);
        search_->clear();
    }
    clearLabels();
    employeeId_.clear();
    clearFields();
    startActive();
    // The blocker lives to the end of the method, so filling the list emits no currentRowChanged
    // and no employee is picked until the user chooses one.
    const QSignalBlocker block(list_);
    keys_ = panel_.module().FillList(
        list_,
        QStringLiteral("SELECT e.EmployeeID, ") + db::personNameSql(QStringLiteral("e"))
            + QStringLiteral(" FROM tblEmployeePublic e LEFT JOIN tblTrainersInternal t ON e.EmployeeID = t.TrainerID "
                             "WHERE ")
            + db::flagClearSql(QStringLiteral("e.Inactive"))
            + QStringLiteral(" AND t.TrainerID IS NULL ORDER BY e.LastName, e.FirstName, e.MiddleName"),
        true);
}

void InternalRecord::afterStartNew()
{
    // Save waits for an employee to be picked; typing goes to the search.
    button()->setEnabled(false);
    search_->setFocus();
}

void InternalRecord::pick(int row)
{
    clearLabels();
    inactiveBox()->setChecked(false);
    employeeId_.clear();   // nobody is picked until the employee is read
    // No row current, as when the list is emptied: labels stay blank and employeeId_ empty, so
    // checks refuses an add.
    if (row < 0) return;
    const QString id = keys_.keyText(row);
    db::RecordsetPtr rs;
    // An entry without a key leaves rs null, which the test below takes as not found.
    if (!id.isEmpty())
        rs = panel_.module().OpenRecordset(
            QStringLiteral("SELECT e.FirstName, e.MiddleName, e.LastName, j.JobTitle, e.EmployeeID "
                           "FROM tblEmployeePublic e LEFT JOIN tblJobTitle j ON e.JobTitleID = j.JobTitleID "
                           "WHERE e.EmployeeID = ?"),
            {id});
    const QString employeeId = QStringLiteral("EmployeeID");
    if (!rs || !db::hasRow(rs) || rs->field(employeeId).toString().isEmpty()) {
        // Not read: removed elsewhere, no id, or a failed read (reported).
        if (!rs || db::isOpen(rs))
            panel_.module().ShowMessage(
                QStringLiteral("This employee could not be found. It may have been removed elsewhere."), QString(),
                64);
        unpick(list_, row, employeeId_);
        return;
    }
    // Marked so the edit counts the pick as a change to save.
    edit()->markChanged();
    first_->setText(db::TrimNull(rs->field(QStringLiteral("FirstName"))));
    middle_->setText(db::TrimNull(rs->field(QStringLiteral("MiddleName"))));
    last_->setText(db::TrimNull(rs->field(QStringLiteral("LastName"))));
    title_->setText(db::TrimNull(rs->field(QStringLiteral("JobTitle"))));
    employeeId_ = rs->field(employeeId).toString();   // the key as stored
    // Undoes the disable from afterStartNew, as far as the panel's permissions allow.
    kit::EnableByAccess(button(), panel_.perms());
}

void InternalRecord::inactiveClicked()
{
    // While adding, a click on Inactive does nothing here; the base handling runs only for a
    // stored trainer.
    if (adding_) return;
    TrainerRecord::inactiveClicked();
}

bool InternalRecord::checks()
{
    if (!checkActiveDates()) return false;
    // Only when adding: a stored trainer needs no pick, its key is already stored.
    if (adding_ && employeeId_.isEmpty()) {
        panel_.module().ShowMessage(QStringLiteral("You need to select an Employee in order to create this Trainer."),
                                    QString(), 64);
        return false;
    }
    return true;
}

bool InternalRecord::write()
{
    kit::SharedModule &module = panel_.module();
    const QString table = QStringLiteral("tblTrainersInternal");
    const db::ColumnValues row = fields_->values();
    const db::ColumnValues key{{QStringLiteral("TrainerID"), employeeId_}};
    // Refused (or no stored trainer changed): reported, and the edits stay open.
    if (adding_) {
        // Checked in the unit that writes it: another program may have made
        // the employee a trainer since the list was filled.
        bool held = false;
        // ok is whatever the lambda returns; held is set inside it, so the message below is shown
        // only when the select ran and found the employee.
        const bool ok = kit::inTransaction(module, [&] {
            const db::RecordsetPtr rs = module.OpenRecordset(
                QStringLiteral("SELECT TrainerID FROM tblTrainersInternal WHERE TrainerID = ?"), {employeeId_});
            // A failed select leaves held false, so only the read's own report is shown.
            if (!db::isOpen(rs)) return false;   // reported
            held = db::hasRow(rs);
            // The new row is TrainerID followed by the Inactive and date columns from the field
            // table.
            return !held && kit::run(module, db::insertInto(table, key + row));
        });
        if (held)
            module.ShowMessage(QStringLiteral("This employee was made a trainer elsewhere, so the trainer was not "
                                              "saved."),
                               QString(), 64);
        return ok;
    }
    // A stored trainer: only what the user changed, by its key as stored,
    // never over a change made elsewhere (refused: said, the edits kept).
    return kit::writeChanges(module, table, fields_->changes(), {{QStringLiteral("TrainerID"), storedKey()}});
}

} // namespace training
