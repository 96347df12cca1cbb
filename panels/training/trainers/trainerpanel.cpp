#include "trainerpanel.h"

#include "addqualificationsection.h"
#include "kit/reporting.h"
#include "kit/selectionguard.h"
#include "kit/shared.h"
#include "data/storedreadings.h"
#include "companysection.h"
#include "externalrecord.h"
#include "internalrecord.h"
#include "mediarecord.h"
#include "qualificationsection.h"
#include "trainertree.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace training {

namespace {

// Whether a trainer (the column named) has a qualification to show: one
// whose procedure exists with a title. Its qualifications themselves are read
// when the trainer is opened (kQualifications).
#define VELMORA_HAS_QUALIFICATIONS(trainer)                                                                      \
    "EXISTS (SELECT 1 FROM tblTrainerQualifcation q JOIN tblProcedure p ON p.ProcedureID = q.ProcedureID "      \
    "WHERE q.TrainerID = " trainer " AND TRIM(p.ProcedureTitle) <> '') AS HasQualifications"

// Every company with its trainers; ties broken by id so one company's rows
// stay together. Then the trainers whose CompanyId is NULL or names no
// company (another tool, a company removed), listed under one node of
// their own, as the reports list them.
const char *const kExternalTree =
    "SELECT e.TrainerID AS TrainerID, c.CompanyName AS CompanyName, e.LastName AS LastName, "
    "e.FirstName AS FirstName, e.MiddleName AS MiddleName, c.CompanyId AS CompanyId, 0 AS NoCompany, "
    VELMORA_HAS_QUALIFICATIONS("e.TrainerID") " FROM tblTrainerCompany c "
    "LEFT JOIN tblTrainersExternal e ON e.CompanyId = c.CompanyId "
    "UNION ALL SELECT e.TrainerID, NULL, e.LastName, e.FirstName, e.MiddleName, NULL, 1, "
    VELMORA_HAS_QUALIFICATIONS("e.TrainerID") " FROM tblTrainersExternal e "
    "WHERE NOT EXISTS (SELECT 1 FROM tblTrainerCompany c WHERE c.CompanyId = e.CompanyId) "
    "ORDER BY NoCompany, CompanyName, CompanyId, LastName, FirstName, MiddleName, TrainerID";

// The media's products only; companies without one are listed as well.
const char *const kMediaTree =
    "SELECT o.TrainerID, c.CompanyName, c.CompanyId, o.ProductName, " VELMORA_HAS_QUALIFICATIONS("o.TrainerID") " "
    "FROM tblTrainerCompany c "
    "LEFT JOIN tblTrainersOther o ON o.CompanyId = c.CompanyId AND o.MediaType = ? "
    "ORDER BY c.CompanyName, c.CompanyId, o.ProductName, o.TrainerID";

// Trainer records of active employees (%1: the employee's Inactive clear).
const char *const kInternalTree =
    "SELECT e.EmployeeID, e.FirstName, e.MiddleName, e.LastName, " VELMORA_HAS_QUALIFICATIONS("t.TrainerID") " "
    "FROM tblTrainersInternal t JOIN tblEmployeePublic e ON t.TrainerID = e.EmployeeID "
    "WHERE %1 "
    "ORDER BY e.LastName, e.FirstName, e.MiddleName, e.EmployeeID";

#undef VELMORA_HAS_QUALIFICATIONS

// One trainer's qualifications by title, in the order they were stored.
const char *const kQualifications =
    "SELECT q.ProcedureID, p.ProcedureTitle FROM tblTrainerQualifcation q "
    "LEFT JOIN tblProcedure p ON p.ProcedureID = q.ProcedureID "
    "WHERE q.TrainerID = ? ORDER BY p.ProcedureTitle, q.rowid";

// What a panel announces when it stored a trainer company (the key: its id).
const QString kCompanySaved = QStringLiteral("trainer company");

// "Last, First Middle", each part trimmed (a null part is empty).
QString personText(const QString &last, const QString &first, const QString &middle)
{
    return db::personName(QStringView(last).trimmed(), QStringView(first).trimmed(), QStringView(middle).trimmed());
}

} // namespace

TrainerPanel::TrainerPanel(kit::SharedModule &module, PanelKind kind, const QString &media, QWidget *parent)
    : PanelBase(module, parent), kind_(kind), media_(media)
{
    buildUi();
}

void TrainerPanel::buildUi()
{
    tree_ = new TrainerTree;
    auto *treeCaption = new QLabel(QStringLiteral("Select &Trainer - Expand for Procedures Qualified "));
    treeCaption->setBuddy(tree_);
    tree_->setAccessibleName(QStringLiteral("Select Trainer"));
    connect(tree_, &TrainerTree::nodeChosen, this, &TrainerPanel::clickNode);
    // Another node while a section holds edits asks first; the highlight
    // stays on the section's node until the answer lets it go.
    auto *guard = new kit::SelectionGuard(tree_);
    guard->mustAsk = [this] { return getChanged(); };
    guard->ask = [this, guard](const QPersistentModelIndex &target) {
        if (confirmLeave()) guard->moveTo(target);
    };

    auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    if (companyBased()) addCompany_ = button(QStringLiteral("Company"), QStringLiteral("Add Company"));
    addTrainer_ = button(QStringLiteral("AddTrainer"), kind_ == PanelKind::Media ? QStringLiteral("Add")
                                                                                    : QStringLiteral("Add Trainer"));
    addProcedure_ = button(QStringLiteral("AddProcedure"), QStringLiteral("Add Procedure"));
    reports_ = button(QStringLiteral("Reports"), QStringLiteral("Reports"));
    cancel_ = button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    if (addCompany_) connect(addCompany_, &QPushButton::clicked, this, &TrainerPanel::clickAddCompany);
    connect(addTrainer_, &QPushButton::clicked, this, &TrainerPanel::clickAddTrainer);
    connect(addProcedure_, &QPushButton::clicked, this, &TrainerPanel::clickAddProcedure);
    connect(reports_, &QPushButton::clicked, this, &TrainerPanel::clickReports);
    connect(cancel_, &QPushButton::clicked, this, &TrainerPanel::clickCancel);

    auto *left = new QVBoxLayout;
    left->addWidget(treeCaption);
    left->addWidget(tree_, 1);
    auto *buttons = new QGridLayout;
    QList<QPushButton *> row;
    if (addCompany_) row << addCompany_;
    row << addTrainer_ << addProcedure_ << reports_ << cancel_;
    for (int i = 0; i < row.size(); ++i) buttons->addWidget(row.at(i), i / 3, i % 3);
    left->addLayout(buttons);

    title_ = new QLabel(texts().title);
    title_->setObjectName(kind_ == PanelKind::Media ? QStringLiteral("FormLabel") : QStringLiteral("Label20"));
    title_->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    title_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (kind_ == PanelKind::Media) title_->setText(QStringLiteral("Other Trainers"));

    if (companyBased()) company_ = new CompanySection(*this);
    switch (kind_) {
    case PanelKind::External: record_ = new ExternalRecord(*this); break;
    case PanelKind::Media: record_ = new MediaRecord(*this); break;
    case PanelKind::Internal: record_ = new InternalRecord(*this); break;
    }
    qualification_ = new QualificationSection(*this);
    add_ = new AddQualificationSection(*this);
    // Save on a new company or trainer with nothing typed: back to the
    // chosen node's stored record, never a blank frame left in insert mode.
    for (TrainerSection *s : QList<TrainerSection *>{company_, record_})
        if (s) s->edit()->cancelNew = [this] { loadSelected(); };

    auto *right = new QVBoxLayout;
    right->addWidget(title_);
    for (TrainerSection *s : QList<TrainerSection *>{company_, record_, qualification_, add_})
        if (s) right->addWidget(s->frame(), 1);
    right->addStretch(0);

    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 2);
    main->addLayout(right, 3);

    // The kit answers getChanged and SaveChanges from the sections, in the
    // order of the kind's saves.
    for (TrainerSection *s : saveOrder()) addSection(s->edit());

    // The tree first, each frame's fields and button, then the buttons below the tree.
    QList<QWidget *> order{tree_};
    for (TrainerSection *s : saveOrder()) order << s->tabOrder();
    order << reports_ << addProcedure_ << addTrainer_;
    if (addCompany_) order << addCompany_;
    order << cancel_;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));

    showOnly(nullptr);
    cancel_->setEnabled(false);
    addProcedure_->setEnabled(false);
    addTrainer_->setEnabled(false);
    if (addCompany_) addCompany_->setEnabled(false);
}

QList<TrainerSection *> TrainerPanel::trainerSections() const
{
    QList<TrainerSection *> all;
    for (TrainerSection *s : {static_cast<TrainerSection *>(company_), static_cast<TrainerSection *>(record_),
                              static_cast<TrainerSection *>(qualification_), static_cast<TrainerSection *>(add_)})
        if (s) all << s;
    return all;
}

void TrainerPanel::beginLoad()
{
    for (TrainerSection *s : trainerSections()) s->edit()->beginLoad();
}

void TrainerPanel::endLoad()
{
    for (TrainerSection *s : trainerSections()) s->edit()->endLoad();
    // A section whose record was not read stays unloaded and closed.
    if (unread_) unread_->edit()->loadFailed();
}

void TrainerPanel::discardEdits()
{
    for (TrainerSection *s : trainerSections()) s->edit()->discard();
}

QList<TrainerSection *> TrainerPanel::saveOrder() const
{
    switch (kind_) {
    case PanelKind::External: return {company_, add_, record_, qualification_};
    case PanelKind::Media: return {company_, record_, qualification_, add_};
    case PanelKind::Internal: break;
    }
    return {record_, add_, qualification_};
}

void TrainerPanel::showOnly(TrainerSection *section)
{
    for (TrainerSection *s : trainerSections()) {
        s->frame()->setVisible(s == section);
        s->frame()->setEnabled(s == section);
    }
}

void TrainerPanel::setAddButtons()
{
    const bool hasNodes = tree_->topLevelItemCount() > 0;
    if (companyBased()) {
        addCompany_->setEnabled(canWrite());
        QTreeWidgetItem *selected = tree_->currentItem();
        // A trainer is added under a company; one outside every company is
        // only viewed, edited and retired.
        addTrainer_->setEnabled(hasNodes && canWrite() && !TrainerTree::outsideCompanies(selected));
        const QChar kind = TrainerTree::kindOf(selected);
        addProcedure_->setEnabled(hasNodes && canWrite() && selected
                                  && (kind == QLatin1Char('x') || kind.isNull()));
    } else {
        addTrainer_->setEnabled(canWrite());
        // An inactive trainer's qualifications stay as they are.
        addProcedure_->setEnabled(hasNodes && canWrite() && !trainerInactive_);
    }
}

void TrainerPanel::sectionLocked(bool locked)
{
    cancel_->setEnabled(!locked);
    tree_->setEnabled(locked);
    if (locked) {
        setAddButtons();
    } else {
        if (addCompany_) addCompany_->setEnabled(false);
        addTrainer_->setEnabled(false);
        addProcedure_->setEnabled(false);
    }
    reports_->setEnabled(locked);
}

QString TrainerPanel::treeQuery(PanelKind kind)
{
    switch (kind) {
    case PanelKind::External: return QString::fromLatin1(kExternalTree);
    case PanelKind::Media: return QString::fromLatin1(kMediaTree);
    case PanelKind::Internal: break;
    }
    return QString::fromLatin1(kInternalTree).arg(db::flagClearSql(QStringLiteral("e.Inactive")));
}

QVariantList TrainerPanel::treeParameters() const
{
    return kind_ == PanelKind::Media ? QVariantList{media_} : QVariantList{};
}

int TrainerPanel::fillTree()
{
    tree_->clearNodes();
    QTreeWidgetItem *company = nullptr;
    QTreeWidgetItem *trainer = nullptr;
    QTreeWidgetItem *outside = nullptr;   // the trainers of no company
    qint64 lastCompany = 0;
    QString lastTrainer;
    // The columns by name, found in the first row.
    struct Columns {
        int trainer = -1, company = -1, companyName = -1, last = -1, first = -1, middle = -1, product = -1,
            qualified = -1, noCompany = -1;
    };
    std::optional<Columns> at;
    auto columnsOf = [this](const db::Row &r) {
        Columns c;
        const bool internal = kind_ == PanelKind::Internal;
        c.trainer = r.indexOf(internal ? QStringLiteral("EmployeeID") : QStringLiteral("TrainerID"));
        c.company = r.indexOf(QStringLiteral("CompanyId"));
        c.companyName = r.indexOf(QStringLiteral("CompanyName"));
        c.last = r.indexOf(QStringLiteral("LastName"));
        c.first = r.indexOf(QStringLiteral("FirstName"));
        c.middle = r.indexOf(QStringLiteral("MiddleName"));
        c.product = r.indexOf(QStringLiteral("ProductName"));
        c.qualified = r.indexOf(QStringLiteral("HasQualifications"));
        c.noCompany = r.indexOf(QStringLiteral("NoCompany"));
        return c;
    };
    // A trainer's qualifications are read when it is opened: a qualification
    // is its procedure's id as stored, shown by its title.
    tree_->setQualificationReader([this](const QString &trainerId,
                                         const std::function<void(const QString &, const QString &)> &add) {
        return module().ReadRows(QString::fromLatin1(kQualifications), {trainerId}, [&](const db::Row &q) {
            add(q.value(0).toString(), q.value(1).toString());
        });
    });
    // Rows become nodes as they are read.
    const bool read = module().ReadRows(treeQuery(kind_), treeParameters(), [&](const db::Row &r) {
        if (!at) at = columnsOf(r);
        // A company node opens at each new company id (the table's integer key).
        if (at->noCompany >= 0 && r.value(at->noCompany).toInt() != 0) {
            if (!outside) company = outside = tree_->addNoCompany();
        } else if (companyBased()) {
            const qint64 id = r.value(at->company).toLongLong();
            if (!company || id != lastCompany) {
                lastCompany = id;
                company = tree_->addCompany(QString::number(id), r.value(at->companyName).toString());
            }
        }
        const QVariant id = r.value(at->trainer);
        if (id.isNull()) return;
        const QString trainerId = id.toString();
        if (!trainer || trainerId != lastTrainer || trainer->parent() != company) {
            lastTrainer = trainerId;
            const QString text = kind_ == PanelKind::Media
                                     ? r.value(at->product).toString().trimmed()
                                     : personText(r.value(at->last).toString(), r.value(at->first).toString(),
                                                  r.value(at->middle).toString());
            trainer = tree_->addTrainer(companyBased() ? company : nullptr, trainerId, text,
                                        r.value(at->qualified).toInt() != 0);
        }
    });
    if (!read) {
        // A result read only in part shows no tree at all.
        tree_->clearNodes();
        return -1;
    }
    tree_->commit();
    return tree_->topLevelItemCount();
}

void TrainerPanel::load()
{
    if (getChanged()) {
        // A company saved on another tab asks for a rebuild: the edits stay on
        // screen, and the tree is rebuilt by their save or by Cancel.
        rebuildPending_ = true;
        return;
    }
    rebuildPending_ = false;
    beginLoad();
    tree_->setFocus();
    if (kind_ == PanelKind::Media) {
        const KindTexts t = texts();
        title_->setText(t.title);
        addTrainer_->setText(QStringLiteral("Add ") + media_);
        add_->frame()->setTitle(QStringLiteral(" New Procedure for ") + media_ + QLatin1Char(' '));
    }
    unread_ = nullptr;
    if (company_) company_->clear();
    record_->clear();
    qualification_->clear();
    showOnly(nullptr);
    sectionNode_ = nullptr;
    if (addCompany_) addCompany_->setEnabled(canWrite());
    if (!companyBased()) {
        addProcedure_->setEnabled(false);
        addTrainer_->setEnabled(canWrite());
    }

    const int n = fillTree();
    if (n == 0 && companyBased()) {
        addTrainer_->setEnabled(false);
        addProcedure_->setEnabled(false);
    }
    if (n > 0) {
        QTreeWidgetItem *node = nullptr;
        if (reselectTreeTo_) {
            if (tree_->setTreeTo(reselectKey_, reselectProcedure_)) node = tree_->currentItem();
        } else if (!reselectKey_.isEmpty()) {
            node = tree_->node(reselectKey_);
        }
        if (!node) node = tree_->topLevelItem(0);
        tree_->selectSilently(node);
        loadSelected();
    }
    reselectKey_.clear();
    reselectTreeTo_ = false;
    reselectProcedure_ = QString();
    setInitialized(true);
    endLoad();   // every section locked, nothing changed
    for (TrainerSection *s : trainerSections())
        if (s->toggles() && !s->edit()->readFailed()) kit::EnableByAccess(s->button(), perms());
    if (kind_ == PanelKind::Internal && sectionNode_) {
        // An inactive trainer's qualifications stay as they are.
        const bool allowed = canWrite() && !trainerInactive_;
        addProcedure_->setEnabled(allowed);
        if (TrainerTree::kindOf(sectionNode_).isNull())
            qualification_->button()->setEnabled(allowed && !qualification_->edit()->readFailed());
    }
}

void TrainerPanel::loadSelected()
{
    setInitialized(false);
    beginLoad();
    unread_ = nullptr;
    QTreeWidgetItem *node = tree_->currentItem();
    if (!node) {
        setInitialized(true);
        endLoad();
        return;
    }
    TrainerSection *shown = nullptr;
    bool read = false;
    const QChar kind = TrainerTree::kindOf(node);
    if (kind_ == PanelKind::Internal) trainerInactive_ = true;   // until a read says otherwise
    if (kind == QLatin1Char('c') && company_) {
        read = company_->load(TrainerTree::companyIdOf(node));
        shown = company_;
    } else if (kind == QLatin1Char('x')) {
        read = record_->load(TrainerTree::trainerIdOf(node));
        shown = record_;
    } else if (kind.isNull()) {
        read = qualification_->load(TrainerTree::trainerIdOf(node), TrainerTree::procedureIdOf(node));
        shown = qualification_;
    }
    // Not read: shown empty, and nothing can be edited or saved over it.
    unread_ = read ? nullptr : shown;
    endLoad();
    if (!shown) showOnly(nullptr);   // "(No company)" is no record
    if (shown) {
        showOnly(shown);
        shown->edit()->setEditMode(true);
        if (read) kit::EnableByAccess(shown->button(), perms());
        if (kind_ == PanelKind::Internal) {
            const bool allowed = canWrite() && !trainerInactive_;
            addProcedure_->setEnabled(allowed);
            if (shown == qualification_) qualification_->button()->setEnabled(allowed && read);
        }
    }
    sectionNode_ = node;
    setInitialized(true);
}

bool TrainerPanel::confirmLeave()
{
    if (!getChanged()) return true;
    if (module().ShowMessage(QStringLiteral("Update Changes?"), texts().title, 4) == 6) {
        // Saved: the tree was rebuilt, the node clicked is gone with it.
        // Refused: the open section stays, and so does its node.
        SaveChanges();
        return false;
    }
    discardEdits();
    return true;
}

void TrainerPanel::clickNode()
{
    // Another node comes already answered (the guard asked); the node shown,
    // clicked again, asks here before its stored record comes back.
    if (confirmLeave()) loadSelected();
}

void TrainerPanel::companySaved(const QString &companyId)
{
    announce(kCompanySaved, companyId);
    reloadTreeTo(QLatin1Char('c') + companyId);
}

void TrainerPanel::recordChanged(const QString &what, const QVariant &)
{
    // The tab shown now is the one that saved; this one reads its tree again
    // when shown (edits open here are kept: see load()).
    if (what == kCompanySaved && companyBased()) reset();
}

void TrainerPanel::reloadTree(const QString &reselectKey)
{
    reselectKey_ = reselectKey;
    setInitialized(false);
    discardEdits();
    setControl();
}

void TrainerPanel::reloadTreeTo(const QString &parentKey, const QString &procedureId)
{
    reselectTreeTo_ = true;
    reselectProcedure_ = procedureId;
    reloadTree(parentKey);
}

void TrainerPanel::setTreeTo(const QString &parentKey, const QString &procedureId)
{
    tree_->setTreeTo(parentKey, procedureId);
}

void TrainerPanel::clickAddCompany()
{
    if (!company_) return;
    setInitialized(false);
    showOnly(company_);
    setInitialized(true);
    company_->edit()->startNew();   // empties the fields, then opens them
}

void TrainerPanel::clickAddTrainer()
{
    setInitialized(false);
    showOnly(record_);
    setInitialized(true);
    record_->edit()->startNew();
    record_->afterStartNew();
}

void TrainerPanel::clickAddProcedure()
{
    if (kind_ == PanelKind::Internal && trainerInactive_) return;
    setInitialized(false);
    showOnly(add_);
    add_->edit()->beginLoad();
    if (add_->start(TrainerTree::trainerIdOf(tree_->currentItem()))) {
        setInitialized(true);
        add_->edit()->startNew();
        return;
    }
    module().ShowMessage(QStringLiteral("There are no procedures to add to this Trainer."), QString(), 64);
    reloadTree(QString());
}

void TrainerPanel::clickReports()
{
    const QVector<rpt::Keys> keys{{QStringLiteral("EmployeeId"), record_->idText()},
                                  {QStringLiteral("TrainerId"), qualification_->trainerId()}};
    rpt::ShowScreenReports(module(), texts().screen, keys, appDir());
}

void TrainerPanel::clickCancel()
{
    discardEdits();
    setInitialized(false);
    if (rebuildPending_ && sectionNode_) reselectKey_ = TrainerTree::keyOf(sectionNode_);
    if (tree_->topLevelItemCount() == 0 || rebuildPending_) {
        (companyBased() ? static_cast<TrainerSection *>(company_) : record_)->edit()->setEditMode(true);
        setControl();
        return;
    }
    // Back to the selected node's stored data, fields locked.
    for (TrainerSection *s : trainerSections())
        if (s->isOpen()) s->edit()->setEditMode(true);
    loadSelected();
}

} // namespace training
