#include "emptrain.h"

#include "kit/boundwrite.h"
#include "data/dates.h"
#include "data/sqlitestatement.h"
#include "data/storedreadings.h"
#include "kit/fieldtable.h"
#include "kit/formkit.h"
#include "kit/keyedlist.h"
#include "kit/progids.h"
#include "kit/reporting.h"
#include "kit/selectionguard.h"
#include "kit/shared.h"
#include "kit/typinglimit.h"
#include "platform/dialogs.h"
#include "platform/maskededit.h"
#include "trainingrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace training {

namespace {
const QString kPromptTitle = QStringLiteral("Employee Training");
const QString kInvalidDate =
    QStringLiteral("The Complete Date is invalid.  Enter a valid date using the MM/DD/YYYY format.");
const QString kNoTrainers = QStringLiteral("No Trainers are assigned to this procedure");
const QString kRemoved = QStringLiteral("The training record was removed elsewhere.");
const QString kEmployeeGone =
    QStringLiteral("This employee was removed elsewhere, so the training record was not saved.");
const QString kProcedureGone =
    QStringLiteral("This procedure was removed elsewhere, so the training record was not saved.");
constexpr int kKeyRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;   // an employee node whose records were read
constexpr int kEmployeeRole = Qt::UserRole + 2;  // an employee node's id as read

QString keyOf(const QTreeWidgetItem *node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

// The id of an employee node as it was read: text that is not UTF-8 stays
// its bytes, so it binds back as the row holds it.
QVariant employeeOf(const QTreeWidgetItem *node) { return node ? node->data(0, kEmployeeRole) : QVariant(); }

// An id to the byte, for the table of employee nodes: two ids whose bytes
// differ stay two, though they may show alike.
QByteArray byteKey(const QVariant &id)
{
    return db::isTextBytes(id) ? id.value<db::TextBytes>().bytes : id.toString().toUtf8();
}

// The certified value as the frame shows it.
QString certifiedText(const QVariant &stored)
{
    return db::flagSet(stored) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QPlainTextEdit *commentBox()
{
    auto *box = new kit::TextBox;
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Typing is kept to 255 characters, as the column was sized; a longer
    // stored comment is shown and kept whole.
    box->setTypingLimit(255);
    return box;
}
} // namespace

EmpTrain::EmpTrain(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent)
{
    buildUi();
    buildSections();
    infoQualified_->show();
    cmdCertified_->hide();
}

void EmpTrain::buildUi()
{
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    showInactive_ = new QCheckBox(QStringLiteral("Show Inactive"));
    auto *left = new QVBoxLayout;
    left->addWidget(layout::caption(QStringLiteral("Select Employee"), tree_));
    left->addWidget(tree_, 1);
    left->addWidget(showInactive_);

    QLabel *title = layout::heading(QStringLiteral("Employee Training"));
    employeeName_ = new QLabel;
    QFont bold = employeeName_->font();
    bold.setPointSize(12);
    bold.setBold(true);
    employeeName_->setFont(bold);
    employeeName_->setAlignment(Qt::AlignCenter);

    // Record frame.
    infoFrame_ = new QGroupBox(QStringLiteral("Procedure Information"));
    infoProcedureName_ = new QLineEdit;
    kit::limitTyping(infoProcedureName_, 255);
    infoDate_ = new platform::MaskedEdit(QStringLiteral("##/##/####"));
    infoRenewal_ = new platform::MaskedEdit(QStringLiteral("##/##/####"));
    infoQualified_ = new QLineEdit;
    cmdCertified_ = new QComboBox;
    cmdCertified_->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    // Both lie on a stack, out of reach of the label's buddy link: named here.
    infoQualified_->setAccessibleName(QStringLiteral("Certified"));
    cmdCertified_->setAccessibleName(QStringLiteral("Certified"));
    // The combo takes the text box's place while editing; both sit in the
    // frame itself, so the label speaks for whichever is shown.
    auto *certifiedPlace = new QHBoxLayout;
    certifiedPlace->setContentsMargins(0, 0, 0, 0);
    certifiedPlace->addWidget(infoQualified_);
    certifiedPlace->addWidget(cmdCertified_);
    infoTrainer_ = new QLineEdit;
    infoType_ = new QLineEdit;
    infoComment_ = commentBox();
    // Procedure, trainer and type of a record never change.
    for (QWidget *w : std::initializer_list<QWidget *>{infoProcedureName_, infoQualified_, infoTrainer_, infoType_})
        w->setEnabled(false);
    infoSave_ = new QPushButton(QStringLiteral("Save"));
    cmdEdit_ = new QPushButton(QStringLiteral("Edit"));
    cmdDelete_ = new QPushButton(QStringLiteral("Delete"));
    infoSave_->setObjectName(QStringLiteral("InfoSave"));
    cmdEdit_->setObjectName(QStringLiteral("cmdEdit"));
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    QFormLayout *infoForm = layout::form();
    layout::row(infoForm, QStringLiteral("Procedure Name"), infoProcedureName_);
    layout::row(infoForm, QStringLiteral("Complete Date"), infoDate_);
    layout::row(infoForm, QStringLiteral("Renewal Date"), infoRenewal_);
    certifiedLabel_ = layout::caption(QStringLiteral("Certified"), infoQualified_);
    infoForm->addRow(certifiedLabel_, certifiedPlace);
    layout::row(infoForm, QStringLiteral("Trainer"), infoTrainer_);
    layout::row(infoForm, QStringLiteral("Type"), infoType_);
    layout::row(infoForm, QStringLiteral("Comment"), infoComment_);
    auto *infoLayout = new QVBoxLayout(infoFrame_);
    infoLayout->addLayout(infoForm);
    infoLayout->addLayout(layout::buttonRow({infoSave_, cmdEdit_, cmdDelete_}));
    connect(cmdCertified_, &QComboBox::currentIndexChanged, this,
            [this] { infoQualified_->setText(cmdCertified_->currentText()); });

    // Add frame.
    addFrame_ = new QGroupBox(QStringLiteral("Add Procedure"));
    procedureSearch_ = new QLineEdit;
    procedureList_ = new QListWidget;
    addDate_ = new platform::MaskedEdit(QStringLiteral("##/##/####"));
    addRenewal_ = new platform::MaskedEdit(QStringLiteral("##/##/####"));
    addQualified_ = new QComboBox;   // a fixed list: "No", "Yes"
    addTrainer_ = new QComboBox;
    // Filled after the first show: as wide as the frame gives, and never
    // narrower than their entries.
    for (QComboBox *box : {addQualified_, addTrainer_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    addType_ = new QLineEdit;
    addType_->setEnabled(false);
    addComment_ = commentBox();
    addSave_ = new QPushButton(QStringLiteral("Save"));
    cmdAddCancel_ = new QPushButton(QStringLiteral("Cancel"));
    auto *pick = new QVBoxLayout;
    pick->addWidget(layout::caption(QStringLiteral("Search Procedures"), procedureSearch_));
    pick->addWidget(procedureSearch_);
    pick->addWidget(layout::caption(QStringLiteral("Select Procedure"), procedureList_));
    pick->addWidget(procedureList_, 1);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(addDate_);
    dateRow->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")));
    QFormLayout *addForm = layout::form();
    addForm->addRow(layout::caption(QStringLiteral("Complete Date"), addDate_), dateRow);
    layout::row(addForm, QStringLiteral("Renewal Date"), addRenewal_);
    layout::row(addForm, QStringLiteral("Certified"), addQualified_);
    layout::row(addForm, QStringLiteral("Trainer"), addTrainer_);
    layout::row(addForm, QStringLiteral("Type"), addType_);
    layout::row(addForm, QStringLiteral("Comment"), addComment_);
    auto *addRight = new QVBoxLayout;
    addRight->addLayout(addForm);
    addRight->addLayout(layout::buttonRow({addSave_, cmdAddCancel_}));
    auto *addLayout = new QHBoxLayout(addFrame_);
    addLayout->addLayout(pick, 1);
    addLayout->addLayout(addRight, 2);
    infoFrame_->hide();
    addFrame_->hide();

    addProcedure_ = new QPushButton(QStringLiteral("Add Procedure"));
    addProcedure_->setEnabled(false);
    reports_ = new QPushButton(QStringLiteral("Reports"));

    auto *right = new QVBoxLayout;
    right->addWidget(title);
    right->addWidget(employeeName_);
    right->addWidget(infoFrame_);
    right->addWidget(addFrame_);
    right->addStretch();
    right->addLayout(layout::buttonRow({addProcedure_, reports_}));
    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 2);
    top->addLayout(right, 3);

    QWidget::setTabOrder(tree_, infoProcedureName_);
    QWidget *order[] = {infoProcedureName_, infoDate_, infoRenewal_, cmdCertified_, infoQualified_, infoTrainer_,
                        infoType_, infoComment_, infoSave_, cmdEdit_, cmdDelete_, procedureSearch_, procedureList_,
                        addDate_, addRenewal_, addQualified_, addTrainer_, addType_, addComment_, addSave_,
                        addProcedure_, reports_, showInactive_, cmdAddCancel_};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (!selecting_ && node) manage(node);
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) { fillEmployee(node); });
    connect(showInactive_, &QCheckBox::clicked, this, [this] {
        if (!confirmLeave()) {
            // Refused: the entry stays, and the list as it was.
            const QSignalBlocker block(showInactive_);
            showInactive_->setChecked(!showInactive_->isChecked());
            return;
        }
        reloadTree();
    });
    connect(addProcedure_, &QPushButton::clicked, this, [this] { clickAddProcedure(); });
    connect(procedureSearch_, &QLineEdit::textChanged, this,
            [this] { kit::SearchList(procedureSearch_, procedureList_); });
    connect(procedureList_, &QListWidget::currentRowChanged, this, [this] {
        if (!selecting_) chooseProcedure();
    });
    // Another procedure while an entry waits asks first, and the highlight
    // stays with the entry's procedure until the answer lets it go: Yes
    // stores the entry (back at the tree), No abandons it.
    auto *guard = new kit::SelectionGuard(procedureList_);
    guard->mustAsk = [this] { return add_ && add_->isChanged(); };
    guard->ask = [this](const QPersistentModelIndex &) {
        if (confirmLeave() && isAdding()) clickAddCancel();
    };
    connect(cmdAddCancel_, &QPushButton::clicked, this, [this] { clickAddCancel(); });
    connect(reports_, &QPushButton::clicked, this, [this] { clickReports(); });
    addDate_->installEventFilter(this);
    infoDate_->installEventFilter(this);
}

void EmpTrain::buildSections()
{
    // The record frame: Edit asks first, Save stores a change, Delete reads
    // Cancel while editing.
    info_ = PanelBase::addSection(infoSave_, {QStringLiteral("Save"), QStringLiteral("Save")});
    info_->setEditButton(cmdEdit_);
    info_->setCancelButton(cmdDelete_);
    // Yes at Edit opens Save: it asks, checks and stores even before a change.
    info_->setSavesUnchanged(true);
    info_->setPromptTitle(kPromptTitle);
    // The stored columns the frame shows by name; a save writes only those
    // the user changed, and never over a change made elsewhere.
    recordFields_ = new kit::FieldTable(
        {kit::FieldSpec(QStringLiteral("InfoDateQualified"), QString(), QStringLiteral("CertifiedDate")).date().of(infoDate_),
         kit::FieldSpec(QStringLiteral("InfoComment"), QString(), QStringLiteral("Comment"))
             .as(kit::FieldKind::Multiline)
             .of(infoComment_)},
        this);
    recordFields_->attach(*info_);
    // Only a completion date the user changed is judged: one stored empty,
    // as a word or as a number stays as it is while the comment is saved.
    recordFields_->addCheck({QStringLiteral("CertifiedDate")}, [this] { return completionDateRefusal(infoDate_); });
    info_->addField(cmdCertified_);
    info_->lockField(infoRenewal_, kit::Lock::Computed);   // follows the completion date
    info_->confirmEdit = [this] {
        if (detailId_.isEmpty()
            || module().ShowMessage(QStringLiteral("You're about to edit, are you sure?"), QString(),
                                         platform::vbYesNo)
                   != platform::vbYes)
            return false;
        const QSignalBlocker block(cmdCertified_);
        kit::SelectListItem(cmdCertified_, infoQualified_->text());
        return true;
    };
    info_->onLock = [this](bool locked) {
        // While editing, the certified choice takes the text's place and the
        // tree, Add Procedure and Reports wait.
        cmdCertified_->setVisible(!locked);
        infoQualified_->setVisible(locked);
        certifiedLabel_->setBuddy(locked ? static_cast<QWidget *>(infoQualified_) : cmdCertified_);
        tree_->setEnabled(locked && !adding_);
        reports_->setEnabled(locked);
        if (locked) enableAddProcedure();
        else addProcedure_->setEnabled(false);
    };
    info_->validate = [this] { return editChecks(); };
    info_->write = [this] { return writeEdited(); };
    info_->saved = [this] { showSaved(savedEmployee_, savedChild_, savedRecord_); };
    info_->cancelled = [this] {
        // As stored; nothing written, no reload. After a refused save the
        // record is read again: it may have changed or gone meanwhile.
        if (readAgain_) readShownAgain();
        else showRecordDates();
    };
    info_->remove = [this] { deleteRecord(); };

    // The add frame: always open; its Save is usable once a procedure that
    // offers trainers is chosen, and says what is still missing.
    add_ = PanelBase::addSection(addSave_, {QStringLiteral("Save"), QStringLiteral("Save")});
    add_->setWriteOnly(true);
    add_->setSavesUnchanged(true);
    add_->setPromptTitle(kPromptTitle);
    for (QWidget *w : std::initializer_list<QWidget *>{addDate_, addComment_, addQualified_, addTrainer_}) add_->watch(w);
    add_->lockField(addRenewal_, kit::Lock::Computed);
    add_->validate = [this] { return addChecks(); };
    add_->write = [this] { return writeAdded(); };
    add_->saved = [this] {
        leaveAdding();
        showSaved(savedEmployee_, savedChild_);
    };
}

bool EmpTrain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == addDate_) addDateLeft();
        if (watched == infoDate_) infoDateLeft();
    }
    return QWidget::eventFilter(watched, event);
}


// ---------------------------------------------------------------- the tree

QVariant EmpTrain::setControl()
{
    // Coming back to the tab keeps an edit or addition the user left open.
    if (!isEditing() && !isAdding()) reset();
    return PanelBase::setControl();
}

void EmpTrain::reloadTree()
{
    addProcedure_->setEnabled(false);
    if (isEditing()) leaveEditing();
    else if (isAdding()) leaveAdding();
    info_->clear();
    tree_->setEnabled(true);
    buildTree();
}

QString EmpTrain::employeeQuery(bool withInactive)
{
    // HasRecords gives a node its expand mark before its records are read: a
    // record shows when its procedure exists with a title. The procedures
    // with a title are found once for the whole list (the IN list), and each
    // employee's records are only looked up in it; the + keeps SQLite from
    // probing the employee's records once per procedure instead. The look-up
    // reads the narrow index of employees and procedures alone.
    QString sql = QStringLiteral(
        "SELECT e.EmployeeID, e.LastName, e.FirstName, e.MiddleName, e.Inactive, "
        "EXISTS (SELECT 1 FROM tblTrainingDetail d WHERE d.EmployeeID = e.EmployeeID AND +d.ProcedureID IN "
        "(SELECT ProcedureID FROM tblProcedure WHERE TRIM(ProcedureTitle) <> '')) AS HasRecords "
        "FROM tblEmployeePublic e");
    if (!withInactive) sql += QStringLiteral(" WHERE ") + db::flagClearSql(QStringLiteral("e.Inactive"));
    // The id after the names keeps employees of the same name apart.
    return sql + QStringLiteral(" ORDER BY e.LastName, e.FirstName, e.MiddleName, e.EmployeeID");
}

QString EmpTrain::recordQuery()
{
    // Records by the date their completion reads as, as the reports find the
    // latest; one no reading places comes last.
    return QStringLiteral("SELECT p.ProcedureTitle, d.TrainingDetailID, d.CertifiedDate "
                          "FROM tblTrainingDetail d JOIN tblProcedure p ON d.ProcedureID = p.ProcedureID "
                          "WHERE d.EmployeeID = ? ORDER BY p.ProcedureTitle, %1(d.CertifiedDate) DESC, "
                          "d.TrainingDetailID DESC")
        .arg(QLatin1String(dates::kSqlReading));
}

namespace {
// An employee's node: its name and key are kept as read and given as the
// node's text and key, without the per-role lists a node makes for each
// value set on it (thousands are listed at once). A text or key set on the
// node later is given instead.
class EmployeeNode : public QTreeWidgetItem {
public:
    EmployeeNode(QVariant id, QString name) : QTreeWidgetItem(UserType), id_(std::move(id)), name_(std::move(name)) {}
    const QVariant &id() const { return id_; }
    const QString &name() const { return name_; }
    QVariant data(int column, int role) const override
    {
        QVariant set = QTreeWidgetItem::data(column, role);
        if (set.isValid() || column != 0) return set;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return name_;
        if (role == kKeyRole) return QString(QLatin1Char('x') + id_.toString());
        if (role == kEmployeeRole) return id_;
        return set;
    }

private:
    QVariant id_;
    QString name_;
};

QTreeWidgetItem *makeNode(QTreeWidgetItem *parent, const QString &key, const QString &label)
{
    auto *node = new QTreeWidgetItem(parent, QStringList{label});
    node->setData(0, kKeyRole, key);
    return node;
}
} // namespace

void EmpTrain::buildTree()
{
    {
        QSignalBlocker block(tree_);
        tree_->clear();
    }
    employees_.clear();
    employeeId_ = QVariant();   // a record belongs to an employee listed now

    // Only the employees, each row made a node as it is read: an employee's
    // records are read when the node is opened or shown (fillEmployee).
    QList<QTreeWidgetItem *> roots;
    bool anyRow = false;
    const bool ok = module().ReadRows(employeeQuery(showInactive_->isChecked()), {}, [&](const db::Row &row) {
        anyRow = true;
        const QString last = db::TrimNull(row.value(1)), first = db::TrimNull(row.value(2)),
                      middle = db::TrimNull(row.value(3));
        if (db::isPlaceholderEmployee(last, first, middle)) return;
        QString name = db::personName(last, first, middle);
        if (db::flagSet(row.value(4))) name += QStringLiteral(" (Inactive)");
        // The id exactly as stored: "E6 " is not "E6", and both may be listed.
        auto *employee = new EmployeeNode(row.value(0), std::move(name));
        if (row.value(5).toInt() != 0) employee->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        roots << employee;
    });
    if (!ok || !anyRow) {
        qDeleteAll(roots);
        return;
    }
    employees_.reserve(roots.size());
    QStringList names;
    names.reserve(roots.size());
    qsizetype kept = 0;
    for (QTreeWidgetItem *node : std::as_const(roots)) {
        QTreeWidgetItem *&listed = employees_[byteKey(static_cast<EmployeeNode *>(node)->id())];
        if (listed) {   // an id met twice is listed once
            delete node;
            continue;
        }
        listed = node;
        roots[kept++] = node;
        names << static_cast<EmployeeNode *>(node)->name();
    }
    roots.resize(kept);
    {
        QSignalBlocker block(tree_);
        tree_->setUpdatesEnabled(false);
        tree_->addTopLevelItems(roots);
        tree_->setUpdatesEnabled(true);
    }
    // No employee's records are read yet: the names are the tree's entries.
    layout::fitEntries(tree_, names);
    enableAddProcedure();
    if (tree_->topLevelItemCount() == 0) {
        module().ShowMessage(QStringLiteral("You must add some employees first"), kPromptTitle, 64);
        return;
    }
    manage(tree_->topLevelItem(0));
}

bool EmpTrain::isFilled(const QTreeWidgetItem *employee)
{
    return employee->data(0, kFilledRole).toBool();
}

void EmpTrain::fillEmployee(QTreeWidgetItem *employee)
{
    if (!employee || employee->parent() || isFilled(employee)) return;
    employee->setData(0, kFilledRole, true);
    db::RecordsetPtr rs = module().OpenRecordset(recordQuery(), {employeeOf(employee)});
    const QVector<QVariantList> noRows;
    const QVector<QVariantList> &rows = db::hasRow(rs) ? rs->rows() : noRows;
    // Rows come by title, newest first: a title met twice or more is a group
    // keyed by its newest record, with every record's date below it.
    QTreeWidgetItem *group = nullptr;
    QString currentTitle;
    QStringList titles, recordDates;   // the new entries, by depth
    auto text = [](const QVariantList &row, int i) { return db::TrimNull(row.at(i)); };
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        const QString title = text(row, 0);
        if (title.isEmpty()) continue;
        const QString recordKey = QStringLiteral("_") + text(row, 1);
        if (title != currentTitle) {
            currentTitle = title;
            titles << title;
            const bool several = r + 1 < rows.size() && text(rows.at(r + 1), 0) == title;
            if (several) {
                group = makeNode(employee, QStringLiteral("*") + recordKey, title);
                recordDates << makeNode(group, recordKey, dates::toDisplay(row.at(2)))->text(0);
            } else {
                group = nullptr;
                makeNode(employee, recordKey, title);
            }
        } else if (group) {
            recordDates << makeNode(group, recordKey, dates::toDisplay(row.at(2)))->text(0);
        }
    }
    employee->setChildIndicatorPolicy(employee->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                                 : QTreeWidgetItem::DontShowIndicator);
    // The tree only widens: the entries listed before were fitted as they came.
    if (!titles.isEmpty()) layout::fitEntries(tree_, titles, 1);
    if (!recordDates.isEmpty()) layout::fitEntries(tree_, recordDates, 2);
}

QTreeWidgetItem *EmpTrain::refreshEmployee(const QVariant &id)
{
    QTreeWidgetItem *employee = employees_.value(byteKey(id));
    if (!employee) return nullptr;
    const bool open = employee->isExpanded();
    {
        QSignalBlocker block(tree_);
        qDeleteAll(employee->takeChildren());
    }
    employee->setData(0, kFilledRole, false);
    fillEmployee(employee);
    if (open && employee->childCount() > 0) employee->setExpanded(true);
    return employee;
}

void EmpTrain::selectNode(QTreeWidgetItem *node)
{
    QSignalBlocker block(tree_);
    tree_->setCurrentItem(node);
}

void EmpTrain::manage(QTreeWidgetItem *node)
{
    if (!node) return;
    if (!confirmLeave()) {
        // The entry stays, and so does the node it belongs to.
        holdCurrent();
        return;
    }
    shownKey_ = keyOf(node);
    fillEmployee(node);
    if (node->childCount() > 0) {
        node->setExpanded(true);
        tree_->scrollToItem(node);
    }
    selectNode(node);
    const QString key = keyOf(node);
    const QChar kind = key.isEmpty() ? QLatin1Char('_') : key.at(0);
    if (kind == QLatin1Char('_')) {
        addFrame_->hide();
        addFrame_->setEnabled(false);
        infoFrame_->show();
        infoFrame_->setEnabled(true);
        info_->beginLoad();
        getSelectedProcedure(node);
        // A record that could not be read leaves nothing to edit or delete.
        if (!detailId_.isEmpty()) info_->endLoad();
        else info_->loadFailed();
        QTreeWidgetItem *parent = node->parent();
        QTreeWidgetItem *owner = parent && keyOf(parent).startsWith(QLatin1Char('*')) ? parent->parent() : parent;
        employeeName_->setText(owner ? owner->text(0) : QString());
    } else if (kind == QLatin1Char('*')) {
        // A title group names its employee too: Add Procedure, Save and
        // Reports go by the employee in the heading.
        employeeId_ = employeeOf(node->parent());
        info_->clear();
        for (QGroupBox *f : {addFrame_, infoFrame_}) {
            f->hide();
            f->setEnabled(false);
        }
        employeeName_->setText(node->parent() ? node->parent()->text(0) : QString());
    } else if (kind == QLatin1Char('x')) {
        getSelectedEmp();
        info_->clear();
        for (QGroupBox *f : {addFrame_, infoFrame_}) {
            f->hide();
            f->setEnabled(false);
        }
        reports_->setEnabled(true);
        employeeName_->setText(node->text(0));
    }
}

bool EmpTrain::confirmLeave()
{
    // One frame at most holds edits; a refused save keeps them on screen.
    for (kit::EditSection *s : sections())
        if (!s->confirmLeave(kPromptTitle)) return false;
    return true;
}

void EmpTrain::holdCurrent()
{
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if (keyOf(*it) == shownKey_) {
            selectNode(*it);
            return;
        }
    }
}

void EmpTrain::getSelectedEmp() { employeeId_ = employeeOf(tree_->currentItem()); }

bool EmpTrain::getSelectedProcedure(QTreeWidgetItem *node)
{
    readAgain_ = false;
    infoTrainer_->clear();
    infoProcedureName_->clear();
    infoComment_->clear();
    recordFields_->clear();   // nothing read: nothing kept to write back
    infoRenewal_->setText(dates::kEmptyMask);
    infoDate_->setText(dates::kEmptyMask);
    infoQualified_->clear();
    // The keys of the record shown before go, so nothing acts on it.
    infoId_.clear();
    detailId_.clear();
    trainerId_.clear();
    renewal_ = QStringLiteral("0");
    shown_ = Shown();

    QTreeWidgetItem *parent = node->parent();
    const bool grouped = parent && keyOf(parent).startsWith(QLatin1Char('*'));
    QTreeWidgetItem *employee = grouped ? parent->parent() : parent;
    QTreeWidgetItem *titleNode = grouped ? parent : node;
    employeeId_ = employeeOf(employee);
    const QString recordId = keyOf(node).mid(1);

    db::RecordsetPtr rs = module().OpenRecordset(
        QStringLiteral("SELECT d.TrainingDetailID, d.ProcedureID, d.TrainerID, d.CertifiedDate, d.Certified, "
                       "p.ProcedureType, p.Renewal, d.Comment, d.RenewalDate "
                       "FROM tblTrainingDetail d INNER JOIN tblProcedure p ON d.ProcedureID = p.ProcedureID "
                       "WHERE d.EmployeeID = ? AND d.TrainingDetailID = ?"),
        {employeeId_, recordId});
    readOpened_ = db::isOpen(rs);
    if (db::hasRow(rs)) {
        detailId_ = db::TrimNull(rs->field(QStringLiteral("TrainingDetailID")));
        infoProcedureName_->setText(titleNode ? titleNode->text(0) : QString());
        renewal_ = db::TrimNull(rs->field(QStringLiteral("Renewal")));
        shown_.valid = true;
        shown_.certified = rs->field(QStringLiteral("Certified"));
        shown_.renewalDate = rs->field(QStringLiteral("RenewalDate"));
        shown_.row = kit::readColumns(*rs, {"CertifiedDate", "Comment"});
        showRecordDates();
        trainerId_ = db::TrimNull(rs->field(QStringLiteral("TrainerID")));
        infoId_ = db::TrimNull(rs->field(QStringLiteral("ProcedureID")));
        const QString type = db::TrimNull(rs->field(QStringLiteral("ProcedureType")));
        infoType_->setText(typeDescription(module(), type));
        db::RecordsetPtr name;
        if (isMediaType(type)) {
            name = module().OpenRecordset(
                QStringLiteral("SELECT ProductName FROM tblTrainersOther WHERE TrainerID = ?"), {trainerId_});
        } else if (isPersonType(type)) {
            // Found by the trainer's key alone: the record keeps its trainer's
            // name after the qualification for the procedure is removed.
            name = module().OpenRecordset(
                QStringLiteral("SELECT ") + db::personNameSql()
                    + QStringLiteral(" AS Name FROM tblTrainersExternal WHERE TrainerID = ? UNION SELECT ")
                    + db::personNameSql() + QStringLiteral(" AS Name FROM tblEmployeePublic WHERE EmployeeID = ? ORDER BY Name"),
                {trainerId_, trainerId_});
        }
        if (db::hasRow(name)) infoTrainer_->setText(db::TrimNull(name->field(0)));
    }
    return shown_.valid;
}

void EmpTrain::showRecordDates()
{
    if (!shown_.valid) return;
    QSignalBlocker b1(infoDate_), b2(infoComment_);
    infoQualified_->setText(certifiedText(shown_.certified));
    recordFields_->show(shown_.row);   // the completion date and comment, each kept as read
    const QString completed = dates::toDisplay(recordFields_->read(QStringLiteral("CertifiedDate")));
    // A stored renewal is shown as stored, read or not; only where none is
    // stored is one computed (shown only, not stored).
    const QString stored = dates::shownAsStored(shown_.renewalDate).trimmed();
    if (!stored.isEmpty() && !dates::fromStored(shown_.renewalDate).isValid())
        return infoRenewal_->showStored(shown_.renewalDate);
    const QString renewal = stored.isEmpty() ? renewalText(completed, renewal_) : stored;
    infoRenewal_->setText(renewal.isEmpty() ? dates::kEmptyMask : renewal);
}

void EmpTrain::setTreeTo(QString parentId, QString childText)
{
    // The employee's key goes as stored; only the title is compared trimmed.
    childText = childText.trimmed();
    QTreeWidgetItem *found = nullptr;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *employee = tree_->topLevelItem(i);
        if (keyOf(employee) != parentId) continue;
        fillEmployee(employee);
        if (childText.isEmpty()) found = employee;
        for (int c = 0; c < employee->childCount(); ++c) {
            QTreeWidgetItem *child = employee->child(c);
            if (childText.isEmpty() || child->text(0).trimmed() == childText) found = child;
        }
    }
    if (found) selectNode(found);
}

// ------------------------------------------------------- changes and saving

QString EmpTrain::completionDateRefusal(const platform::MaskedEdit *field)
{
    if (dates::isBlank(field->text())) return QStringLiteral("You need to enter a Completion Date before saving.");
    return dates::IsDate(field->text()) ? QString() : kInvalidDate;
}

bool EmpTrain::completionDateOk(platform::MaskedEdit *field)
{
    const QString refusal = completionDateRefusal(field);
    if (refusal.isEmpty()) return true;
    module().msg(refusal, 64);
    // What was typed stays, selected, for the correction.
    focusBack(field);
    return false;
}

bool EmpTrain::completionDateTouched() const { return recordFields_->touched(QStringLiteral("CertifiedDate")); }

QString EmpTrain::selectedProcedureText() const
{
    const QListWidgetItem *item = procedureList_->currentItem();
    return item ? item->text() : QString();
}

// --------------------------------------------------------------- adding

void EmpTrain::enableAddProcedure()
{
    // A record is added for the employee selected: none listed, none added.
    addProcedure_->setEnabled(canWrite() && !employees_.isEmpty());
}

void EmpTrain::clickAddProcedure()
{
    if (!canWrite() || !employees_.contains(byteKey(employeeId_))) return;
    add_->clear();   // nothing counts as entered before a procedure is chosen
    addFrame_->setEnabled(true);
    addFrame_->show();
    infoFrame_->hide();
    infoFrame_->setEnabled(false);
    loadAddProcedure();
    adding_ = true;
    tree_->setEnabled(false);
    addProcedure_->setEnabled(false);
    cancelling_ = false;
}

void EmpTrain::loadAddProcedure()
{
    renewal_.clear();   // no renewal period until a procedure is chosen
    addDate_->setText(dates::kEmptyMask);
    addRenewal_->setText(dates::kEmptyMask);
    addComment_->clear();
    addType_->clear();
    addTrainer_->clear();
    addQualified_->clear();
    addQualified_->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    addQualified_->setCurrentIndex(-1);
    {
        QSignalBlocker block(procedureSearch_);
        procedureSearch_->clear();
    }
    procedureSearch_->setFocus();
    selecting_ = true;
    keyed::fill(module(), procedureList_,
                activeProcedureQuery(),
                {false});
    procedureList_->setCurrentRow(-1);
    selecting_ = false;
    reports_->setEnabled(true);
}

void EmpTrain::chooseProcedure()
{
    const int row = procedureList_->currentRow();
    add_->beginLoad();
    reports_->setEnabled(!canWrite());
    // What was typed stays: date, certified and comment as they are, the
    // trainer while the new procedure offers it.
    const QVariant trainer = keyed::currentKey(addTrainer_);
    infoId_.clear();
    renewal_.clear();

    QString type;
    const QString id = keyed::keyAt(procedureList_, row).toString();
    db::RecordsetPtr rs = kit::open(module(), db::selectWhere(QStringLiteral("tblProcedure"),
                                                                 {QStringLiteral("ProcedureType"), QStringLiteral("Renewal"),
                                                                  QStringLiteral("ProcedureTitle")},
                                                                 {{QStringLiteral("ProcedureID"), id}}));
    if (row >= 0 && db::hasRow(rs)) {
        detailId_.clear();
        infoId_ = id;
        chosenTitle_ = db::TrimNull(rs->field(QStringLiteral("ProcedureTitle")));
        renewal_ = db::TrimNull(rs->field(QStringLiteral("Renewal")));
        type = db::TrimNull(rs->field(QStringLiteral("ProcedureType")));
        addType_->setText(typeDescription(module(), type));
    }
    const db::BoundStatement trainers = employeeTrainerQuery(type, infoId_);
    keyed::clear(addTrainer_);
    if (!trainers.sql.isEmpty()) keyed::fill(module(), addTrainer_, trainers, {false});
    keyed::selectQuietly(addTrainer_, trainer);
    const QString renewal = renewalText(addDate_->text(), renewal_);   // the new procedure's period
    addRenewal_->setText(renewal.isEmpty() ? dates::kEmptyMask : renewal);
    // Never narrower than its longest name, however small the window.
    addTrainer_->setMinimumWidth(addTrainer_->sizeHint().width());
    if (addTrainer_->count() == 0) {
        add_->clear();   // nothing typed counts, and Save waits, for a procedure nobody can have given
        module().msg(kNoTrainers, 64);
        return;
    }
    add_->endLoad();
    // An entry typed before this choice is one the user would lose.
    if (!dates::isBlank(addDate_->text()) || !addComment_->toPlainText().isEmpty()
        || addQualified_->currentIndex() >= 0 || addTrainer_->currentIndex() >= 0)
        add_->markChanged();
}

void EmpTrain::addDateLeft()
{
    if (isAdding() && !cancelling_) dateLeft(addDate_, addRenewal_);
}

void EmpTrain::dateLeft(platform::MaskedEdit *date, platform::MaskedEdit *renewal)
{
    if (date->text() == dates::kEmptyMask) return;
    if (!dates::IsDate(date->text())) {
        // Said once for a text; it stays, selected, and Save says it again.
        if (date == refusedBox_ && date->text() == refusedText_) return;
        refusedBox_ = date;
        refusedText_ = date->text();
        module().msg(kInvalidDate, 64);
        focusBack(date);
        return;
    }
    const QString text = renewalText(date->text(), renewal_);
    renewal->setText(text.isEmpty() ? dates::kEmptyMask : text);
}

void EmpTrain::clickAddSave() { add_->clickSave(); }

bool EmpTrain::addChecks()
{
    if (!canWrite()) return false;
    if (!completionDateOk(addDate_)) return false;
    if (addTrainer_->currentIndex() < 0) {
        module().msg(QStringLiteral("You need to select a Trainer before saving."), 64);
        return false;
    }
    if (addQualified_->currentText() != QLatin1String("Yes") && addQualified_->currentText() != QLatin1String("No")) {
        module().msg(QStringLiteral("You must select whether the Training record is Certified"), 0);
        return false;
    }
    if (!employees_.contains(byteKey(employeeId_))) {
        module().ShowMessage(QStringLiteral("You must add some employees first"), kPromptTitle, 64);
        return false;
    }
    return true;
}

bool EmpTrain::writeAdded()
{
    // Worked out again here, so it always follows the date being saved.
    const QString renewal = renewalText(addDate_->text(), renewal_);
    addRenewal_->setText(renewal.isEmpty() ? dates::kEmptyMask : renewal);
    savedEmployee_ = employeeId_;
    savedChild_ = chosenTitle_;
    savedRecord_.clear();   // a new record: the employee's node of its title
    // Checked and written in one unit: a record of an employee or procedure
    // removed meanwhile would show in no tree. Refused: said after the unit
    // ends, and the entry stays for another try.
    const bool ok = kit::inTransaction(module(), [&] {
        if (!kit::stillStored(module(), QStringLiteral("tblEmployeePublic"), QStringLiteral("EmployeeID"), employeeId_,
                             kEmployeeGone)
            || !kit::stillStored(module(), QStringLiteral("tblProcedure"), QStringLiteral("ProcedureID"), infoId_,
                                kProcedureGone))
            return false;
        return kit::run(module(),
                   db::insertInto(QStringLiteral("tblTrainingDetail"),
                                  {{QStringLiteral("ProcedureID"), infoId_},
                                   {QStringLiteral("EmployeeID"), employeeId_},
                                   {QStringLiteral("TrainerID"), keyed::currentKey(addTrainer_)},
                                   {QStringLiteral("CertifiedDate"), dates::toStored(addDate_->text())},
                                   {QStringLiteral("Certified"), addQualified_->currentText() == QLatin1String("No") ? 0 : 1},
                                   {QStringLiteral("Comment"), addComment_->toPlainText()},
                                   {QStringLiteral("Selected"), 0},
                                   {QStringLiteral("Printed"), 0},
                                   {QStringLiteral("IssuingAuthority"), QVariant()},
                                   {QStringLiteral("RenewalDate"), dates::toStored(renewal)}}));
    });
    return ok;
}

void EmpTrain::showSaved(const QVariant &employee, const QString &childText, const QString &recordKey)
{
    // Only the saved employee's records are read again.
    if (!refreshEmployee(employee)) reloadTree();
    showNode(employee, childText, recordKey);
}

void EmpTrain::showNode(const QVariant &employee, const QString &childText, const QString &recordKey)
{
    QTreeWidgetItem *owner = employees_.value(byteKey(employee));
    if (!owner) return;   // no longer listed: the first node stays shown
    fillEmployee(owner);
    // The record itself while it is there, else the employee's node of the
    // title, else the employee.
    QTreeWidgetItem *found = nullptr;
    const QString title = childText.trimmed();
    for (int c = 0; c < owner->childCount() && !found; ++c) {
        QTreeWidgetItem *child = owner->child(c);
        if (!recordKey.isEmpty() && keyOf(child) == recordKey) found = child;
        for (int g = 0; g < child->childCount() && !found; ++g)
            if (!recordKey.isEmpty() && keyOf(child->child(g)) == recordKey) found = child->child(g);
    }
    for (int c = 0; c < owner->childCount() && !found; ++c)
        if (!title.isEmpty() && owner->child(c)->text(0).trimmed() == title) found = owner->child(c);
    if (!found) found = owner;
    for (QTreeWidgetItem *p = found->parent(); p; p = p->parent()) p->setExpanded(true);
    selectNode(found);
    tree_->scrollToItem(found);
    employeeId_ = employee;
    manage(found);
}

void EmpTrain::readShownAgain()
{
    readAgain_ = false;
    QTreeWidgetItem *node = nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it && !node; ++it)
        if (keyOf(*it) == shownKey_) node = *it;
    if (!node) return;
    if (getSelectedProcedure(node)) {
        info_->endLoad();
        return;
    }
    // Gone (or unreadable): nothing is left to edit or delete.
    info_->loadFailed();
    if (readOpened_) module().msg(kRemoved, 48);
}

void EmpTrain::leaveAdding()
{
    adding_ = false;
    add_->clear();
    addFrame_->hide();
    addFrame_->setEnabled(false);
    tree_->setEnabled(true);
    enableAddProcedure();
}

void EmpTrain::clickAddCancel()
{
    const QVariant employee = employeeId_;
    const QString child = selectedProcedureText();
    cancelling_ = true;
    leaveAdding();
    reloadTree();
    showNode(employee, child);
}

// ------------------------------------------------------ editing, deleting

void EmpTrain::clickEdit() { info_->clickEdit(); }

void EmpTrain::infoDateLeft()
{
    // A stored date nobody changed is never judged (nor its renewal worked out again).
    if (isEditing() && completionDateTouched()) dateLeft(infoDate_, infoRenewal_);
}

void EmpTrain::leaveEditing()
{
    info_->discard();
    info_->setEditMode(true);
    showRecordDates();
}

void EmpTrain::clickInfoSave() { info_->clickSave(); }

bool EmpTrain::editChecks()
{
    if (module().ShowMessage(
            QStringLiteral("You are about to save changes to this training record, are you sure?"), QString(),
            platform::vbYesNo)
        != platform::vbYes) {
        // No: nothing written, the record shown again as stored.
        const QVariant employee = employeeId_;
        const QString child = infoProcedureName_->text(), record = shownKey_;
        info_->cancelEdit();
        showSaved(employee, child, record);
        return false;
    }
    const QString certified = cmdCertified_->currentText();
    if (certified != QLatin1String("Yes") && certified != QLatin1String("No")) {
        module().msg(QStringLiteral("You must select whether the Training record is Certified"), 0);
        return false;
    }
    return recordFields_->checksPass();
}

bool EmpTrain::writeEdited()
{
    savedEmployee_ = employeeId_;
    savedChild_ = infoProcedureName_->text();
    savedRecord_ = shownKey_;
    readAgain_ = true;   // until the write went through
    if (!canWrite() || detailId_.isEmpty()) return false;
    // Only what the user changed: the completion date and comment as the
    // field table tells them, Certified when the choice differs from the one shown.
    db::ColumnChanges changes = recordFields_->changes();
    const QString certified = cmdCertified_->currentText();
    if (certified != certifiedText(shown_.certified))
        db::addChange(changes, QStringLiteral("Certified"), certified == QLatin1String("Yes") ? 1 : 0, shown_.certified);
    // The renewal date only with a new completion date: a stored one is never
    // worked out again from an untouched date.
    if (completionDateTouched()) {
        const QString renewal = renewalText(infoDate_->text(), renewal_);
        infoRenewal_->setText(renewal.isEmpty() ? dates::kEmptyMask : renewal);
        db::addChange(changes, QStringLiteral("RenewalDate"), dates::toStored(renewal), shown_.renewalDate);
    }
    // By the record's key, and only while what is written still holds what
    // was read; else it says so and the edit stays open.
    if (!kit::writeChanges(module(), QStringLiteral("tblTrainingDetail"), changes,
                          {{QStringLiteral("TrainingDetailID"), detailId_.toLongLong()}}))
        return false;
    readAgain_ = false;
    return true;
}

void EmpTrain::clickDelete()
{
    if (isEditing()) info_->cancelEdit();
    else deleteRecord();
}

void EmpTrain::deleteRecord()
{
    const QVariant employee = employeeId_;
    const QString record = shownKey_, title = infoProcedureName_->text();
    if (module().ShowMessage(
            QStringLiteral("You are about to delete a Training record. Do you want to continue??"), QString(),
            platform::vbYesNo)
            == platform::vbYes
        && canWrite() && !detailId_.isEmpty()) {
        // One record by its key: none removed (gone elsewhere) is said, never passed over.
        const db::BoundStatement remove = db::deleteWhere(QStringLiteral("tblTrainingDetail"),
                                                     {{QStringLiteral("TrainingDetailID"), detailId_.toLongLong()}});
        int removed = -1;
        if (module().ExecuteSQL(remove.sql, remove.params, &removed) && removed == 0)
            module().msg(kRemoved, 48);
    }
    // The same employee: the record when it is still there (No), else her
    // node of that title, else her node.
    showSaved(employee, title, record);
}

void EmpTrain::clickReports()
{
    const QTreeWidgetItem *node = tree_->currentItem();
    rpt::ShowScreenReports(module(), screens::kByEmployee,
                           {{QStringLiteral("EmployeeId"), employeeId_.toString()},
                            {QStringLiteral("TrainerId"), trainerId_},
                            {QStringLiteral("TrainingDetailId"), detailId_},
                            {QStringLiteral("ProcedureID"), infoId_},
                            {QStringLiteral("EmployeeName"), node ? node->text(0) : QString()}},
                           appDir());
}

} // namespace training
