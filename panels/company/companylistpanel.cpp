#include "companylistpanel.h"

#include "data/storedreadings.h"
#include "data/dates.h"
#include "kit/reporting.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace company {

namespace {

// Puts '&' before the first letter of the caption (word starts first) that no
// earlier caption of the panel uses.
QString mnemonic(const QString &caption, QString &used)
{
    auto take = [&](int i) {
        used += caption.at(i).toLower();
        QString t = caption;
        t.insert(i, QLatin1Char('&'));
        return t;
    };
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i).isLetter() && (i == 0 || caption.at(i - 1) == QLatin1Char(' '))
            && !used.contains(caption.at(i).toLower()))
            return take(i);
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i).isLetter() && !used.contains(caption.at(i).toLower())) return take(i);
    return caption;
}

const QString kFrom = QStringLiteral("txtActiveFrom");
const QString kTo = QStringLiteral("txtActiveTo");
const QString kInactive = QStringLiteral("Inactive");
const QString kSalary = QStringLiteral("SalaryRange");
const QString kDescription = QStringLiteral("Description");

} // namespace

CompanyListPanel::CompanyListPanel(kit::SharedModule &module, const CompanyListConfig &config, QWidget *parent)
    : PanelBase(module, parent), cfg_(config)
{
    buildUi();
}

QLineEdit *CompanyListPanel::codeField() const { return fields_->line(cfg_.idName); }
QLineEdit *CompanyListPanel::nameField() const { return fields_->line(cfg_.nameName); }
QLineEdit *CompanyListPanel::salaryField() const { return fields_->line(kSalary); }
QPlainTextEdit *CompanyListPanel::descriptionField() const { return fields_->multiline(kDescription); }
QCheckBox *CompanyListPanel::inactiveBox() const { return fields_->check(kInactive); }
QLineEdit *CompanyListPanel::activeFromField() const { return fields_->line(kFrom); }
QLineEdit *CompanyListPanel::activeToField() const { return fields_->line(kTo); }

void CompanyListPanel::buildUi()
{
    QString used = QStringLiteral("fdmh");   // the menu bar's letters (File, Database, Module, Help)
    const QString searchCaption = mnemonic(QStringLiteral("Search"), used);
    const QString listCaption = mnemonic(cfg_.listCaption, used);
    using kit::FieldSpec;
    QVector<FieldSpec> specs{
        FieldSpec(cfg_.idName, mnemonic(cfg_.idCaption, used) + QStringLiteral(" *"), cfg_.idColumn, 10).keyField(),
        // Shown as stored; a typed name is stored trimmed.
        FieldSpec(cfg_.nameName, mnemonic(cfg_.nameCaption, used) + QStringLiteral(" *"), cfg_.nameColumn, 255)
            .longValue()
            .keepBlanks()
            .storeAs([](const QString &t) { return QVariant(t.trimmed()); }),
    };
    if (cfg_.hasDetails) specs << FieldSpec(kSalary, mnemonic(QStringLiteral("Salary Range"), used), kSalary, 30);
    // The box stays usable while viewing, so a user with write access can retire a record at once.
    specs << FieldSpec(kInactive, mnemonic(kInactive, used), cfg_.inactiveColumn).as(kit::FieldKind::Check).stayOpen()
          << FieldSpec(kFrom, mnemonic(QStringLiteral("Active From"), used), QStringLiteral("ActiveFromDate"), 10)
                 .date()
                 .note(QStringLiteral("(MM/DD/YYYY)"))
          // Active To is for retired records only, and goes with Inactive.
          << FieldSpec(kTo, mnemonic(QStringLiteral("Active To"), used), QStringLiteral("ActiveToDate"), 10)
                 .date()
                 .goesWith(kInactive)
                 .openWithFlag();
    if (cfg_.hasDetails)
        specs << FieldSpec(kDescription, mnemonic(QStringLiteral("Job Description"), used), kDescription)
                     .as(kit::FieldKind::Multiline);
    fields_ = new kit::FieldTable(specs, this);

    search_ = new QLineEdit(this);
    search_->setObjectName(cfg_.searchName);
    list_ = new QListWidget(this);
    list_->setObjectName(cfg_.listName);
    list_->setAccessibleName(cfg_.listCaption);
    save_ = layout::button(QStringLiteral("Save"), QStringLiteral("Save"), this);
    new_ = layout::button(cfg_.newCaption, cfg_.newName, this);
    reports_ = layout::button(QStringLiteral("Reports"), QStringLiteral("Reports"), this);

    // Left: search and list; right: the record; buttons along the bottom.
    auto *page = layout::page(this, cfg_.heading, layout::requiredNote());
    auto *left = new QVBoxLayout;
    left->addWidget(layout::caption(searchCaption, search_, this));
    left->addWidget(search_);
    left->addWidget(layout::caption(listCaption, list_, this));
    left->addWidget(list_, 1);
    auto *form = layout::form();
    fields_->addRows(form, {kDescription});
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    if (cfg_.hasDetails) {
        descriptionField()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        right->addWidget(fields_->label(kDescription));
        right->addWidget(descriptionField(), 1);
    } else {
        right->addStretch(1);
    }
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    page->addLayout(body, 1);
    page->addLayout(layout::buttonRow({reports_, new_, save_}));

    QList<QWidget *> order{search_, list_};
    order << fields_->widgets() << save_ << new_ << reports_;
    setTabOrder(order);

    section_ = addSection(save_);
    section_->setNewButton(new_);
    section_->addViewButton(reports_);
    fields_->attach(*section_);
    // Checked only where the user typed: a stored record's values as read
    // (a retired record's dates in any order) are never judged again.
    fields_->requireText(cfg_.idName, cfg_.requiredMessage);
    fields_->requireText(cfg_.nameName, cfg_.requiredMessage);
    fields_->checkDate(kFrom, QStringLiteral("Active From Date"));
    fields_->checkDate(kTo, QStringLiteral("Active To Date"));
    fields_->checkOrder(kFrom, kTo, QStringLiteral("Active To Date occurs before the Active From Date"));
    section_->validate = [this] { return validate(); };
    section_->write = [this] { return writeRecord(); };
    section_->saved = [this] { reload(); };       // the first record shows, whichever was saved
    section_->cancelNew = [this] { reload(); };   // nothing typed into the new record
    section_->prepareNew = [this] { prepareNew(); };
    section_->onLock = [this](bool) { codeField()->setEnabled(section_->isInsert()); };
    picker_ = new kit::RecordPicker(list_, *section_, cfg_.promptTitle);
    picker_->goOnAfterSave = false;
    picker_->show = [this](const QVariant &code) { return showRecord(code); };

    connect(search_, &QLineEdit::textChanged, this, [this] {
        if (!filling_) kit::SearchList(search_, list_);
    });
    connect(reports_, &QPushButton::clicked, this, &CompanyListPanel::onReports);
}

void CompanyListPanel::load()
{
    filling_ = true;
    search_->setFocus();
    if (cfg_.clearSearchOnLoad) search_->clear();
    section_->clear();
    fields_->clear();
    codeField()->setEnabled(false);
    keyed::fill(module(), list_, db::selectWhere(cfg_.table, {cfg_.idColumn, cfg_.nameColumn}, {}, cfg_.nameColumn));
    filling_ = false;
    if (!picker_->pickFirst() && canWrite()) section_->startNew();
}

bool CompanyListPanel::showRecord(const QVariant &code)
{
    db::RecordsetPtr rs = kit::open(module(), db::selectWhere(cfg_.table, fields_->columns(), {{cfg_.idColumn, code}}));
    const bool read = db::hasRow(rs);
    storedName_ = read ? rs->field(cfg_.nameColumn).toString() : QString();
    if (read) fields_->show(*rs);
    return read;
}

void CompanyListPanel::prepareNew()
{
    fields_->clear();
    activeFromField()->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // The department list loses its selection on New; the job-title list
    // keeps the entry of the record shown before.
    if (cfg_.deselectOnNew) picker_->forget();
    codeField()->setFocus();
}

bool CompanyListPanel::validate()
{
    if (!fields_->checksPass()) return false;
    // Asked only when the user sets Inactive: a record stored retired stays
    // savable while its employees are moved.
    if (fields_->touched(kInactive) && inactiveBox()->isChecked()) {
        bool failed = false;
        const bool active = hasActiveEmployees(&failed);
        if (failed) return false;
        if (active) {
            module().msg(cfg_.activeEmployeesMessage, platform::vbOKOnly);
            inactiveBox()->setChecked(false);
            inactiveBox()->setFocus();
            return false;
        }
    }
    return checkUnique();
}

QVariant CompanyListPanel::recordKey() const
{
    // A stored record goes by its key as stored; a new one by the code typed, trimmed.
    return section_->isInsert() ? QVariant(codeField()->text().trimmed()) : picker_->shownKey();
}

bool CompanyListPanel::hasActiveEmployees(bool *failed)
{
    // The key column comes from the code's own table of panels, never from input.
    db::RecordsetPtr rs = module().OpenRecordset(QStringLiteral("SELECT EmployeeID FROM tblEmployeePublic WHERE %1 = ? AND ")
                                                     .arg(cfg_.employeeColumn)
                                                     + db::flagClearSql(QStringLiteral("Inactive")),
                                                 {recordKey()});
    *failed = !db::isOpen(rs);
    return db::hasRow(rs);
}

bool CompanyListPanel::checkUnique()
{
    // Codes and names compare trimmed and without regard to case; a stored
    // record never clashes with itself, and a name it already held (older
    // files hold such pairs) is not checked again. Table and column names
    // are the panel's own.
    const bool insert = section_->isInsert();
    const QString name = nameField()->text().trimmed();
    if (!insert && name.compare(storedName_.trimmed(), Qt::CaseInsensitive) == 0) return true;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE trim(%3) = ? COLLATE NOCASE").arg(cfg_.idColumn, cfg_.table, cfg_.nameColumn)
        + (insert ? QStringLiteral(" OR trim(%1) = trim(?) COLLATE NOCASE") : QStringLiteral(" AND %1 <> ?")).arg(cfg_.idColumn);
    db::RecordsetPtr rs = module().OpenRecordset(sql, {name, recordKey()});
    if (!db::isOpen(rs)) return false;
    if (rs->BOF() && rs->isEOF()) return true;
    module().msg(cfg_.uniqueMessage, cfg_.uniqueStyle);
    return false;
}

bool CompanyListPanel::writeRecord()
{
    // Active To goes with Inactive: the field table stores it empty when the
    // user unticked Inactive or typed the date beside an unticked box.
    if (section_->isInsert()) {
        db::ColumnValues row = fields_->values();
        row.first().value = recordKey();   // the code as typed, trimmed
        return kit::run(module(), db::insertInto(cfg_.table, row));
    }
    // Only what the user changed, and never over a change made elsewhere
    // since the record was read; the code of a stored record is never rewritten.
    return kit::writeChanges(module(), cfg_.table, fields_->changes(), {{cfg_.idColumn, recordKey()}});
}

void CompanyListPanel::onReports()
{
    rpt::ShowScreenReports(module(), cfg_.screen,
                           {{cfg_.idKey, recordKey().toString()}, {cfg_.nameKey, nameField()->text()}}, appDir());
}

} // namespace company
