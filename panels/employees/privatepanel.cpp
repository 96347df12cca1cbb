#include "privatepanel.h"

#include "data/dates.h"
#include "kit/formkit.h"
#include "kit/progids.h"
#include "kit/reporting.h"
#include "kit/valuerules.h"
#include "platform/dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace employees {

namespace {

// The text fields in tab order, with the member of PrivateRecord each edits.
struct FieldSpec {
    const char *name;
    const char *caption;      // nullptr: a further address line
    int maxLength;
    QString PrivateRecord::*member;
    int group;                // 0 home, 1 emergency contact, 2 personal
    int room = 0;             // characters shown whole; 0: an ordinary name or code
};

const FieldSpec kFields[] = {
    {"txtSSAN", "&Social Security No. \\ Social Insurance #", 30, &PrivateRecord::ssan, 0},
    {"Address1", "&Address", 50, &PrivateRecord::address1, 0, 36},
    {"Address2", nullptr, 50, &PrivateRecord::address2, 0, 36},
    {"Address3", nullptr, 50, &PrivateRecord::address3, 0, 36},
    {"City", "C&ity", 50, &PrivateRecord::city, 0},
    {"Region", "&Region", 50, &PrivateRecord::region, 0},
    {"State", "S&tate/Prov", 20, &PrivateRecord::state, 0},
    {"Zip", "&Zip/Post", 20, &PrivateRecord::zip, 0},
    {"Country", "Co&untry", 50, &PrivateRecord::country, 0},
    {"EmrgcyContactName", "&Name ", 50, &PrivateRecord::emergencyName, 1, layout::kPersonName},
    {"EmrgcyContactPhone", "&Phone", 30, &PrivateRecord::emergencyPhone, 1},
    {"EmrgcyContactRelation", "Re&lation", 50, &PrivateRecord::emergencyRelation, 1},
    {"HomePhone", "Home Phone", 14, &PrivateRecord::homePhone, 2},
    {"BirthDate", "DO&B", 10, &PrivateRecord::birthDate, 2},
    {"CurrentSalary", "&Current Salary", 64, nullptr, 2},
    {"BillingRate", "Billin&g Rate", 64, nullptr, 2},
    {"SpouseName", "Spous&e Name", 50, &PrivateRecord::spouseName, 2, layout::kPersonName},
};

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// The column a text field reads and writes.
QString columnOf(int i)
{
    const QString name = QString::fromLatin1(kFields[i].name);
    return name == QLatin1String("txtSSAN") ? QStringLiteral("SSAN") : name;
}

} // namespace

PrivatePanel::PrivatePanel(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent), store_(module)
{
    setObjectName(QStringLiteral("EmplPriv1"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
}

PrivatePanel *PrivatePanel::built()
{
    if (!body_) {
        // Made apart and shown as a whole: a page already on screen gets
        // every field at once.
        body_ = new QWidget;
        buildUi(body_);
        if (named_) display_->setText(employeeName_);
        layout()->addWidget(body_);
        body_->show();
    }
    return this;
}

void PrivatePanel::buildUi(QWidget *body)
{
    auto *heading = new QLabel(QStringLiteral("Employee Private"));
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    heading->setAlignment(Qt::AlignCenter);
    display_ = new QLabel(QStringLiteral("Employee Name"));
    display_->setObjectName(QStringLiteral("EmployeeDisplay"));
    QFont bold = display_->font();
    bold.setBold(true);
    bold.setPointSize(12);
    display_->setFont(bold);

    // The table makes every box; the money boxes have rules of their own
    // (checkMoney) and are neither read nor written by it.
    QVector<kit::FieldSpec> specs;
    int line = 1;
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        const FieldSpec &f = kFields[i];
        kit::FieldSpec s(QString::fromLatin1(f.name), f.caption ? QString::fromLatin1(f.caption) : QString(),
                            f.member ? columnOf(i) : QString(), f.maxLength);
        if (!f.member) s.sizedFor(QStringLiteral("$000,000,000.00"));
        else s.roomFor(f.room);
        if (!f.caption) s.accessible(QStringLiteral("Address line %1").arg(++line));
        if (f.member == &PrivateRecord::birthDate) s.date();
        specs << s;
    }
    specs << kit::FieldSpec(QStringLiteral("Notes"), QStringLiteral("N&otes"), QStringLiteral("Notes"))
                 .as(kit::FieldKind::Multiline);
    columns_ = new kit::FieldTable(specs, body);

    auto *home = new QGridLayout;
    auto *emergency = new QGroupBox(QStringLiteral("Emergency Contact Information"));
    emergency->setObjectName(QStringLiteral("Frame1"));
    auto *emergencyGrid = new QGridLayout(emergency);
    auto *personal = new QGridLayout;
    QGridLayout *grids[] = {home, emergencyGrid, personal};
    for (const FieldSpec &f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        QGridLayout *g = grids[f.group];
        const int row = g->rowCount();
        if (QLabel *l = columns_->label(name)) {
            // The long identity caption takes two lines rather than widening the page.
            l->setWordWrap(l->text().size() > 30);
            g->addWidget(l, row, 0);
        }
        g->addWidget(columns_->widget(name), row, 1);
    }
    birth_ = columns_->line(QStringLiteral("BirthDate"));
    salary_ = columns_->line(QStringLiteral("CurrentSalary"));
    billing_ = columns_->line(QStringLiteral("BillingRate"));
    personal->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), personal->rowCount() - 4, 2);
    notes_ = columns_->multiline(QStringLiteral("Notes"));
    notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QLabel *notesLabel = columns_->label(QStringLiteral("Notes"));

    save_ = new QPushButton(QStringLiteral("Edit"));
    save_->setObjectName(QStringLiteral("Save"));
    reports_ = new QPushButton(QStringLiteral("Reports"));
    reports_->setObjectName(QStringLiteral("Reports"));

    auto *right = new QVBoxLayout;
    right->addWidget(emergency);
    right->addLayout(personal);
    right->addStretch(1);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(home);
    left->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(reports_);
    buttons->addWidget(save_);

    auto *outer = new QVBoxLayout(body);
    auto *top = new QHBoxLayout;
    top->addWidget(display_, 1);
    top->addWidget(heading, 1);
    outer->addLayout(top);
    outer->addLayout(columns);
    outer->addWidget(notesLabel);
    outer->addWidget(notes_, 1);
    outer->addLayout(buttons);

    QList<QWidget *> order = columns_->widgets();
    order << save_ << reports_;
    setTabOrder(order);

    section_ = addSection(save_);
    // Every field is locked while viewing, the identity number and the money
    // boxes included.
    columns_->attach(*section_);
    section_->addViewButton(reports_);
    section_->validate = [this] { return validate(); };
    section_->write = [this] { return write(); };
    section_->saved = [this] { reload(); };
    connect(reports_, &QPushButton::clicked, this, &PrivatePanel::clickReports);
}

QLineEdit *PrivatePanel::field(const QString &name)
{
    return built()->columns_->line(name);
}

void PrivatePanel::setEmployeeName(const QString &name)
{
    employeeName_ = name;
    named_ = true;
    if (display_) display_->setText(name);
}

void PrivatePanel::setRowRead(bool read)
{
    if (!read) reset();
}

void PrivatePanel::setChanged(bool changed)
{
    // Fields never made hold no edits.
    if (!changed && section_) section_->discard();
}

void PrivatePanel::showStored(const PrivateRecord &r)
{
    columns_->clear();
    // Each box kept with its column's value as read.
    if (!r.asRead.isEmpty()) columns_->show(r.asRead);
    salary_->setText(shownAmount(r.salaryColumn));
    billing_->setText(shownAmount(r.billingColumn));
}

bool PrivatePanel::write()
{
    if (!hasRow_) {
        PrivateRecord r = collect();
        r.salaryColumn = salaryColumn_;
        r.billingColumn = billingColumn_;
        return store_.insert(employeeKey_, r);
    }
    // Only what the user changed, never over a change made elsewhere since
    // the row was read; an amount left alone is the one read (validate).
    db::ColumnChanges changes = columns_->changes();
    db::addChange(changes, QStringLiteral("CurrentSalary"), salaryColumn_, stored_.salaryColumn);
    db::addChange(changes, QStringLiteral("BillingRate"), billingColumn_, stored_.billingColumn);
    return store_.update(employeeKey_, changes);
}

PrivateRecord PrivatePanel::collect() const
{
    PrivateRecord r;
    for (const FieldSpec &f : kFields)
        if (f.member) r.*f.member = columns_->text(QString::fromLatin1(f.name));
    r.notes = notes_->toPlainText();
    return r;
}

void PrivatePanel::load()
{
    built();
    section_->beginLoad();
    columns_->widgets().first()->setFocus();
    showStored(PrivateRecord{});
    const PrivateLoad got = store_.load(employeeKey_);
    if (!got.ok) {
        // Empty fields saved over a row never read would wipe it.
        stored_ = PrivateRecord{};
        section_->loadFailed();
        reset();   // the next visit reads it again
        return;
    }
    hasRow_ = got.record.has_value();
    stored_ = got.record.value_or(PrivateRecord{});
    if (got.record) {
        display_->setText(got.displayName);
        showStored(*got.record);
    }
    section_->endLoad();
}

bool PrivatePanel::checkMoney(QLineEdit *box, const QVariant &storedColumn, const QString &what, QVariant *column)
{
    const QString shown = shownAmount(storedColumn);
    if (box->text().trimmed().isEmpty()) box->setText(kNoAmount);
    // A box the user did not touch writes back what was read: an amount with
    // more places than the box shows, or one it cannot read, stays as stored.
    if (box->text() == shown) {
        *column = storedColumn.isValid() ? storedColumn : toColumn(std::nullopt);
        return true;
    }
    // Emptied: no amount, whatever was stored.
    if (box->text() == kNoAmount) {
        *column = toColumn(std::nullopt);
        return true;
    }
    Money m;
    MoneyParse parsed = parseMoney(box->text(), &m);
    // Only what the column gives back exactly is taken.
    if (parsed == MoneyParse::Ok && !values::moneyFits(m.units)) parsed = MoneyParse::Overflow;
    switch (parsed) {
    case MoneyParse::Ok:
        *column = toColumn(m);
        return true;
    case MoneyParse::NotAnAmount:
        module().msg(QStringLiteral("The ") + what + QStringLiteral(" must have currency format ($#,##0.00). ")
                         + kCrLf2 + QStringLiteral("Database not modified"),
                     platform::vbInformation);
        break;
    case MoneyParse::Overflow:
        module().msg(values::moneyTooLarge(what) + kCrLf2 + QStringLiteral("Database not modified"),
                     platform::vbExclamation);
        break;
    }
    // The amount typed stays, selected: the next save refuses it again until corrected.
    columns_->refuse(box->objectName());
    return false;
}

bool PrivatePanel::validate()
{
    // A stored birthdate nobody touched is never judged; a refused one stays typed, selected.
    if (columns_->touched(QStringLiteral("BirthDate")) && !birth_->text().isEmpty()
        && !dates::IsDate(birth_->text())) {
        module().msg(QStringLiteral("Birthdate is invalid.  Enter a valid date using the MM/DD/YYYY format."),
                     platform::vbInformation);
        columns_->refuse(QStringLiteral("BirthDate"));
        return false;
    }
    return checkMoney(salary_, stored_.salaryColumn, QStringLiteral("Current Salary"), &salaryColumn_)
           && checkMoney(billing_, stored_.billingColumn, QStringLiteral("Billing Rate"), &billingColumn_);
}

void PrivatePanel::clickReports()
{
    rpt::ShowScreenReports(module(), screens::kEmployeePrivate, {{QStringLiteral("EmployeeId"), getEmployeeID()}},
                           appDir());
}

} // namespace employees
