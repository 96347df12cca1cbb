/*
 * One panel class serves both departments and job titles: OrgListConfig picks the table, columns,
 * captions, messages, report keys and layout, and hasDetails adds the salary and description
 * widgets. fillLists loads codes and names into list_ and keys_; choosing a row calls
 * requestRecord, and showRecord then reads the remaining columns by the code. filling_ is raised
 * while this code changes the search box or list, so their handlers stay quiet. prepareNew
 * switches to INSERT mode. validate checks required fields, dates, active employees and uniqueness
 * before writeRecord builds an INSERT or UPDATE from the same config.
 */
#include "orglistpanel.h"

#include "common/dates.h"
#include "common/reporting.h"
#include "platform/dialogs.h"
#include "common/twips.h"

#include <QCheckBox>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using layout::px;
using layout::twipRect;

namespace org {

namespace {

// Puts '&' before the first letter of the caption (word starts first) that no
// earlier caption of the panel uses.
QString mnemonic(const QString &caption, QString &used)
{
    // Records the lowercased letter as taken and returns a copy of the caption with '&' inserted
    // before it.
    auto take = [&](int i) {
        used += caption.at(i).toLower();
        QString t = caption;
        t.insert(i, QLatin1Char('&'));
        return t;
    };
    // First pass: only letters that start a word. If "Search" has taken s, "Salary Range" skips S
    // and becomes "Salary &Range".
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i).isLetter() && (i == 0 || caption.at(i - 1) == QLatin1Char(' '))
            && !used.contains(caption.at(i).toLower()))
            return take(i);
    // Second pass: any free letter inside a word.
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i).isLetter() && !used.contains(caption.at(i).toLower())) return take(i);
    // When every letter is taken, the caption is returned without a mnemonic.
    return caption;
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, const QRect &r)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

} // namespace

OrgListPanel::OrgListPanel(db::SharedModule &module, const OrgListConfig &config, QWidget *parent)
    : EditPanel(module, parent), cfg_(config)
{
    buildUi();
}

void OrgListPanel::buildUi()
{
    // used is shared by every caption and the Inactive box, so no two controls of this panel get
    // the same mnemonic.
    resize(px(cfg_.width), px(cfg_.height));
    QString used;
    // The " *" for required fields is appended after the mnemonic has been placed, so the star
    // never takes part in the choice.
    auto label = [&](const QString &caption, QWidget *buddy, const QRect &r, bool required = false) {
        auto *l = new QLabel(mnemonic(caption, used) + (required ? QStringLiteral(" *") : QString()), this);
        l->setGeometry(r);
        l->setBuddy(buddy);
        return l;
    };
    // A caption left of a field that starts at `left`.
    auto leftOf = [](int left, int top) { return twipRect(left - 2280, top, 2160, 285); };

    layout::headingLabel(this, cfg_.heading, twipRect(6240, 240, 4560, 495));
    layout::boldLabel(this, QStringLiteral("* required field"), twipRect(3480, 600, 1800, 285));

    search_ = lineEdit(this, cfg_.searchName, twipRect(480, 645, 2200, 285));
    label(QStringLiteral("Search"), search_, twipRect(480, 400, 2200, 240));
    list_ = new QListWidget(this);
    list_->setObjectName(cfg_.listName);
    list_->setGeometry(twipRect(480, 1320, 2200, 4740));
    label(cfg_.listCaption, list_, twipRect(480, 1075, 2200, 240));

    // The vertical positions of code, name and the fields below them come from the config, since
    // the job-title layout fits Salary Range between them.
    code_ = lineEdit(this, cfg_.idName, twipRect(5040, cfg_.idTop, 1230, 285));
    label(cfg_.idCaption, code_, leftOf(5040, cfg_.idTop), true);
    name_ = lineEdit(this, cfg_.nameName, twipRect(5040, cfg_.nameTop, 4440, 285));
    label(cfg_.nameCaption, name_, leftOf(5040, cfg_.nameTop), true);
    if (cfg_.hasDetails) {
        salary_ = lineEdit(this, QStringLiteral("SalaryRange"), twipRect(5040, 1800, 2835, 285));
        label(QStringLiteral("Salary Range"), salary_, leftOf(5040, 1800));
    }
    inactive_ = new QCheckBox(mnemonic(QStringLiteral("Inactive"), used), this);
    inactive_->setObjectName(QStringLiteral("Inactive"));
    inactive_->setGeometry(twipRect(5040, cfg_.inactiveTop, 1500, 285));
    // The date fields sit 30 twips right of the other fields; leftOf uses the same left, so their
    // captions shift with them.
    activeFrom_ = lineEdit(this, QStringLiteral("txtActiveFrom"), twipRect(5070, cfg_.fromTop, 1170, 285));
    label(QStringLiteral("Active From"), activeFrom_, leftOf(5070, cfg_.fromTop));
    activeTo_ = lineEdit(this, QStringLiteral("txtActiveTo"), twipRect(5070, cfg_.toTop, 1170, 285));
    label(QStringLiteral("Active To"), activeTo_, leftOf(5070, cfg_.toTop));
    auto *hint = new QLabel(QStringLiteral("(MM/DD/YYYY)"), this);
    hint->setGeometry(twipRect(cfg_.hintLeft, cfg_.hintTop, 1500, 285));
    if (cfg_.hasDetails) {
        description_ = new QPlainTextEdit(this);
        description_->setObjectName(QStringLiteral("Description"));
        description_->setGeometry(twipRect(3600, 3600, 6135, 1785));
        description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        label(QStringLiteral("Job Description"), description_, twipRect(3600, 3360, 2400, 240));
    }

    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("Save"));
    save->setGeometry(twipRect(8160, 5640, 1560, 405));
    save->setEnabled(false);
    auto *newButton = new QPushButton(cfg_.newCaption, this);
    newButton->setObjectName(cfg_.newName);
    newButton->setGeometry(twipRect(5880, 5640, 1560, 405));
    auto *reports = new QPushButton(QStringLiteral("Reports"), this);
    reports->setObjectName(QStringLiteral("Reports"));
    reports->setGeometry(twipRect(3600, 5640, 1560, 405));
    setButtons(save, newButton, reports);
    connect(reports, &QPushButton::clicked, this, &OrgListPanel::onReports);

    // order and lengths are parallel lists: code is limited to 10 characters, name to 255, salary
    // to 30 and each date to 10, while 0 marks widgets without a length.
    QList<QWidget *> order{search_, list_, code_, name_};
    QList<int> lengths{0, 0, 10, 255};
    if (cfg_.hasDetails) {
        order << salary_;
        lengths << 30;
    }
    order << inactive_ << activeFrom_ << activeTo_;
    lengths << 0 << 10 << 10;
    if (cfg_.hasDetails) {
        order << description_;
        lengths << 0;
    }
    order << save << newButton << reports;
    SetTabOrder(order, lengths);

    for (QWidget *w : {static_cast<QWidget *>(code_), static_cast<QWidget *>(name_),
                       static_cast<QWidget *>(activeFrom_), static_cast<QWidget *>(activeTo_),
                       static_cast<QWidget *>(inactive_)})
        watch(w);
    if (cfg_.hasDetails) {
        watch(salary_);
        watch(description_);
    }
    // Active To is for retired records only; the box stays usable in every mode.
    connect(inactive_, &QCheckBox::toggled, activeTo_, &QWidget::setEnabled);
    // Without the filling_ check, clearing the search box in clearFields would start a search.
    connect(search_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) db::SearchList(search_, list_);
    });
    connect(list_, &QListWidget::currentRowChanged, this, &OrgListPanel::onListRow);
}


void OrgListPanel::onListRow(int row)
{
    // Row -1 arrives when the list is cleared or deselected, and there is no record to request
    // then.
    if (filling_ || row < 0) return;
    requestRecord(row);
}

QWidget *OrgListPanel::mainListWidget() const { return list_; }

void OrgListPanel::selectEntry(int index)
{
    db::lists::setCurrentIndex(list_, index);
}

void OrgListPanel::clearFields()
{
    // filling_ keeps the search and row-change handlers from reacting while the box and list are
    // emptied.
    filling_ = true;
    search_->setFocus();
    if (cfg_.clearSearchOnLoad) search_->clear();
    code_->clear();
    name_->clear();
    if (salary_) salary_->clear();
    if (description_) description_->clear();
    list_->clear();
    shownRow_ = -1;
    inactive_->setChecked(false);
    activeFrom_->clear();
    activeTo_->clear();
    // setChecked(false) emits toggled only when the box was checked, so Active To is disabled
    // explicitly.
    activeTo_->setEnabled(false);
    filling_ = false;
}

// Each fill leaves the panel in UPDATE mode with the code locked. keys_ holds id and name per list
// row, ordered by name, and the row count is the number of records.
int OrgListPanel::fillLists()
{
    reportsButton()->setEnabled(true);
    code_->setEnabled(false);
    setMode(QStringLiteral("UPDATE"));
    filling_ = true;
    keys_ = module().FillList(list_,
                              QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
                                  .arg(cfg_.idColumn, cfg_.nameColumn, cfg_.table),
                              true);
    filling_ = false;
    return keys_.rowCount();
}

void OrgListPanel::showRecord(int index)
{
    // The code comes from keys_ for that list row, and the detail query is keyed by it.
    shownRow_ = index;
    code_->setText(keys_.keyText(index));
    name_->setText(keys_.at(1, index).toString());   // a null name shows empty
    code_->setEnabled(false);
    setMode(QStringLiteral("UPDATE"));

    QString columns = cfg_.inactiveColumn;
    if (cfg_.hasDetails) columns += QStringLiteral(", SalaryRange, Description");
    columns += QStringLiteral(", ActiveFromDate, ActiveToDate");
    db::RecordsetPtr rs = module().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                                     .arg(columns, cfg_.table, cfg_.idColumn, db::quotedSql(code_->text())));
    if (db::hasRow(rs)) {
        // The box is checked only when the stored flag is exactly 1, the value writeRecord writes.
        inactive_->setChecked(rs->field(cfg_.inactiveColumn).toInt() == 1);
        if (cfg_.hasDetails) {
            salary_->setText(db::TrimNull(rs->field(QStringLiteral("SalaryRange"))));
            description_->setPlainText(db::TrimNull(rs->field(QStringLiteral("Description"))));
        }
        activeFrom_->setText(dates::toDisplay(rs->field(QStringLiteral("ActiveFromDate"))));
        activeTo_->setText(dates::toDisplay(rs->field(QStringLiteral("ActiveToDate"))));
    }
    // Runs even when no row was found, so Active To always matches the box.
    activeTo_->setEnabled(inactive_->isChecked());
}

void OrgListPanel::lockFields(bool locked)
{
    // salary_ is null on the department panel and is skipped by the check. The Inactive box is
    // never locked.
    for (QLineEdit *e : {code_, name_, salary_, activeFrom_, activeTo_})
        if (e) e->setReadOnly(locked);
    if (description_) description_->setReadOnly(locked);
}

void OrgListPanel::prepareNew()
{
    code_->clear();
    name_->clear();
    if (salary_) salary_->clear();
    if (description_) description_->clear();
    inactive_->setChecked(false);
    // A new record is active from today, in the MM/DD/YYYY form shown in the hint.
    activeFrom_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    activeTo_->clear();
    activeTo_->setEnabled(false);
    // The code can be typed only for a new record; showRecord and fillLists disable it again.
    code_->setEnabled(true);
    setMode(QStringLiteral("INSERT"));
    // The department list loses its selection on New; the job-title list
    // keeps the entry of the record shown before.
    filling_ = true;
    // With nothing shown yet (shownRow_ -1), there is no entry to keep, so both panels deselect.
    if (cfg_.deselectOnNew || shownRow_ < 0) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
    } else {
        // filling_ keeps onListRow from loading that record over the cleared fields.
        db::lists::setCurrentIndex(list_, shownRow_);
    }
    filling_ = false;
    code_->setFocus();
}

// The checks run in order: required fields, date format, date order, active employees, then
// uniqueness. The first that fails shows its message and ends validation.
bool OrgListPanel::validate()
{
    // Names are stored trimmed, so a name of blanks alone is no name.
    if (code_->text().isEmpty() || name_->text().trimmed().isEmpty()) {
        module().msg(cfg_.requiredMessage, platform::vbInformation);
        return false;
    }
    const struct {
        QLineEdit *field;
        const char *message;
    } dateFields[] = {
        {activeFrom_, "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
        {activeTo_, "Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
    };
    for (const auto &d : dateFields) {
        // Empty dates are allowed; only text that is present must be a date.
        if (!d.field->text().isEmpty() && !dates::IsDate(d.field->text())) {
            module().msg(QString::fromLatin1(d.message), platform::vbInformation);
            d.field->clear();
            d.field->setFocus();
            return false;
        }
    }
    // Both dates must be present to be compared. A To day earlier than the From day is rejected,
    // and the To field is cleared.
    if (!activeFrom_->text().isEmpty() && !activeTo_->text().isEmpty()
        && dates::parse(activeTo_->text()) < dates::parse(activeFrom_->text())) {
        module().msg(QStringLiteral("Active To Date occurs before the Active From Date"), platform::vbOKOnly);
        activeTo_->clear();
        activeTo_->setFocus();
        return false;
    }
    // Active employees are checked only when the record is being retired.
    if (inactive_->isChecked()) {
        bool failed = false;
        const bool active = hasActiveEmployees(&failed);
        // A failed lookup blocks the save without a further message.
        if (failed) return false;
        if (active) {
            module().msg(cfg_.activeEmployeesMessage, platform::vbOKOnly);
            // The box is unchecked again, so the record stays active on screen.
            inactive_->setChecked(false);
            return false;
        }
    }
    return checkUnique();
}

bool OrgListPanel::hasActiveEmployees(bool *failed)
{
    // Finds active employees whose employeeColumn holds this code.
    db::RecordsetPtr rs = module().OpenRecordset(
        QStringLiteral("SELECT EmployeeID FROM tblEmployeePublic WHERE %1 = %2 AND Inactive = 0")
            .arg(cfg_.employeeColumn, db::quotedSql(code_->text())));
    *failed = !db::isOpen(rs);
    return db::hasRow(rs);
}

bool OrgListPanel::checkUnique()
{
    // Any mode other than UPDATE (in any case) counts as an insert.
    const bool insert = mode().toUpper() != QLatin1String("UPDATE");
    // Names compare trimmed and without regard to case; a stored record never
    // clashes with itself.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE trim(%3) = %4 COLLATE NOCASE")
                      .arg(cfg_.idColumn, cfg_.table, cfg_.nameColumn, db::quotedSql(name_->text().trimmed()));
    // An insert clashes with any row that has the same name or the same code. An update clashes
    // only with another code that has the same name: renaming D1 to "Sales " clashes with a D2
    // stored as "sales".
    sql += insert ? QStringLiteral(" OR %1 = %2").arg(cfg_.idColumn, db::quotedSql(code_->text()))
                  : QStringLiteral(" AND %1 <> %2").arg(cfg_.idColumn, db::quotedSql(code_->text()));
    db::RecordsetPtr rs = module().OpenRecordset(sql);
    if (!db::isOpen(rs)) return false;
    // A recordset that is both at BOF and at EOF has no rows, so there is no clash.
    if (rs->BOF() && rs->isEOF()) return true;
    module().msg(cfg_.uniqueMessage, cfg_.uniqueStyle);
    return false;
}

bool OrgListPanel::writeRecord()
{
    // An active record never keeps a To date: the field is cleared, so an empty date is written.
    if (!inactive_->isChecked()) activeTo_->clear();
    const QString code = db::quotedSql(code_->text());
    const QString name = db::quotedSql(name_->text().trimmed());
    // 1 or 0, the values that showRecord reads back as checked or unchecked.
    const QString flag = inactive_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString from = dates::sqlLiteral(activeFrom_->text());
    const QString to = dates::sqlLiteral(activeTo_->text());
    QString sql;
    // An insert lists the code with the other columns. An update never changes the code and finds
    // the row by it.
    if (mode() == QLatin1String("INSERT")) {
        QString columns = cfg_.idColumn + QStringLiteral(", ") + cfg_.nameColumn + QStringLiteral(", ")
                          + cfg_.inactiveColumn;
        QString values = code + QStringLiteral(", ") + name + QStringLiteral(", ") + flag;
        if (cfg_.hasDetails) {
            columns += QStringLiteral(", SalaryRange, Description");
            values += QStringLiteral(", ") + db::quotedSql(salary_->text()) + QStringLiteral(", ")
                      + db::quotedSql(description_->toPlainText());
        }
        columns += QStringLiteral(", ActiveFromDate, ActiveToDate");
        values += QStringLiteral(", ") + from + QStringLiteral(", ") + to;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(cfg_.table, columns, values);
    } else {
        QString sets = cfg_.nameColumn + QStringLiteral(" = ") + name + QStringLiteral(", ") + cfg_.inactiveColumn
                       + QStringLiteral(" = ") + flag;
        if (cfg_.hasDetails)
            sets += QStringLiteral(", SalaryRange = ") + db::quotedSql(salary_->text()) + QStringLiteral(", Description = ")
                    + db::quotedSql(description_->toPlainText());
        sets += QStringLiteral(", ActiveFromDate = ") + from + QStringLiteral(", ActiveToDate = ") + to;
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4").arg(cfg_.table, sets, cfg_.idColumn, code);
    }
    return module().ExecuteSQL(sql);
}

void OrgListPanel::onReports()
{
    // The reports get the code and name on screen, under the key names from the config.
    rpt::ShowScreenReports(module(), cfg_.screen,
                           {{cfg_.idKey, code_->text()}, {cfg_.nameKey, name_->text()}}, appDir());
}

} // namespace org
