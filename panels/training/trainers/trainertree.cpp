/*
 * Builds a keyed trainer tree whose qualification nodes are made only when needed. The add
 * functions make nodes detached, register each in nodes_ by key (a key met again returns the node
 * already there) and note each text by depth; commit then adds the top-level nodes in one call and
 * fits the width. Qualifications wait as Pending titles in titles_, and trainers not yet read wait
 * in unread_. makeChildren reads through reader_ and turns the titles into child nodes, on
 * expansion or whenever node, setTreeTo or allNodes needs them. silent_ and signal blockers keep
 * changes made by code from emitting nodeChosen.
 */
#include "trainertree.h"

#include "kit/formkit.h"
#include "kit/keyedlist.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStringBuilder>

namespace training {

namespace {
// A qualification node's procedure id; its key stays empty (its kind).
constexpr int kProcedureRole = Qt::UserRole + 1;
} // namespace

TrainerTree::TrainerTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
        // Only a real item chosen outside a silent change is reported; a null current item, as
        // when the tree is emptied, is not.
        if (!silent_ && current) emit nodeChosen();
    });
    connect(this, &QTreeWidget::itemExpanded, this, &TrainerTree::makeChildren);
}

void TrainerTree::mousePressEvent(QMouseEvent *event)
{
    // The current item is taken before the base handler runs, since that handler may change it.
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::mousePressEvent(event);
    // A click on the node already chosen shows its stored record again.
    QTreeWidgetItem *hit = itemAt(event->position().toPoint());
    // A press on a different node has already emitted through currentItemChanged; this covers only
    // a node that stayed current, so each click emits once.
    if (event->button() == Qt::LeftButton && hit && hit == before && hit == currentItem() && !silent_)
        emit nodeChosen();
}

// Top-level nodes not yet committed belong to no tree, so the destructor deletes them; committed
// nodes go with the widget.
TrainerTree::~TrainerTree() { qDeleteAll(pendingTop_); }

void TrainerTree::clearNodes()
{
    const QSignalBlocker block(this);
    silent_ = true;
    clear();
    silent_ = false;
    // A tree is built again about as large as it was: its tables are made
    // that large at once rather than grown (and every key hashed again) step by step.
    const qsizetype was = nodes_.size();
    // For example, a tree of 500 keys is emptied and the table is reserved for 500 again.
    nodes_.clear();
    nodes_.reserve(was);
    titles_.clear();
    unread_.clear();
    unread_.reserve(was);
    // The uncommitted top-level items are not in the widget, so clear() above did not free them.
    qDeleteAll(pendingTop_);
    pendingTop_.clear();
    textsByDepth_.clear();
}

QTreeWidgetItem *TrainerTree::makeNode(QTreeWidgetItem *parent, const QString &text, const QString &key)
{
    auto *item = new QTreeWidgetItem(QStringList(text));
    keyed::setKey(item, key);
    if (parent) parent->addChild(item);
    return item;
}

void TrainerTree::noteText(int depth, const QString &text)
{
    // The list grows to reach the depth: depth 2 on an empty list makes three lists.
    if (textsByDepth_.size() <= depth) textsByDepth_.resize(depth + 1);
    textsByDepth_[depth] << text;
}

QTreeWidgetItem *TrainerTree::addCompany(const QString &companyId, const QString &text)
{
    // Company 12 gets the key "c12"; ids are used as stored, so "c12 " would be a different node.
    const QString key = QLatin1Char('c') % companyId;
    // One look-up finds a known key or makes its place.
    QTreeWidgetItem *&slot = nodes_[key];
    if (slot) return slot;
    QTreeWidgetItem *item = makeNode(nullptr, text, key);
    slot = item;
    // The node stays off the tree until commit.
    pendingTop_ << item;
    noteText(0, text);
    return item;
}

QTreeWidgetItem *TrainerTree::addNoCompany()
{
    const QString key = QStringLiteral("n");
    QTreeWidgetItem *&slot = nodes_[key];
    if (slot) return slot;
    const QString text = QStringLiteral("(No company)");
    QTreeWidgetItem *item = makeNode(nullptr, text, key);
    slot = item;
    pendingTop_ << item;
    noteText(0, text);
    return item;
}

QTreeWidgetItem *TrainerTree::addTrainer(QTreeWidgetItem *parent, const QString &trainerId, const QString &text,
                                         bool hasQualifications)
{
    const QString key = QLatin1Char('x') % trainerId;
    QTreeWidgetItem *&slot = nodes_[key];
    if (slot) return slot;
    QTreeWidgetItem *item = makeNode(parent, text, key);
    slot = item;
    if (hasQualifications) {
        // Its arrow shows before its qualifications are read.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        unread_.insert(item);
    }
    // Only a trainer without a company parent waits for commit as a top-level node; one under a
    // company is added with that company.
    if (!parent) pendingTop_ << item;
    noteText(parent ? 1 : 0, text);
    return item;
}

// Both places are searched because makeChildren moves a trainer's qualifications from titles_ into
// child nodes.
bool TrainerTree::hasQualification(QTreeWidgetItem *trainer, const QString &procedureId) const
{
    // A trainer has a few: those not made into nodes yet, then its nodes.
    const auto pending = titles_.constFind(trainer);
    if (pending != titles_.cend())
        for (const Pending &q : *pending)
            if (q.procedureId == procedureId) return true;
    for (int i = 0; i < trainer->childCount(); ++i)
        if (procedureIdOf(trainer->child(i)) == procedureId) return true;
    return false;
}

bool TrainerTree::addQualification(QTreeWidgetItem *trainer, const QString &procedureId, const QString &title)
{
    if (!trainer || hasQualification(trainer, procedureId)) return false;
    // operator[] makes an empty list the first time a trainer gets a title, and that is when the
    // arrow is set.
    QList<Pending> &pending = titles_[trainer];
    // Its arrow shows before its nodes are made.
    if (pending.isEmpty()) trainer->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    pending.append({procedureId, title});
    // Qualifications sit one level below their trainer: depth 2 under a company, depth 1 under a
    // top-level trainer.
    noteText(trainer->parent() ? 2 : 1, title);
    return true;
}

void TrainerTree::makeChildren(QTreeWidgetItem *trainer)
{
    // remove is true only the first time, so each trainer is read once; with no reader set, the
    // trainer still leaves unread_ and only titles already pending are made.
    if (unread_.remove(trainer) && reader_) {
        QStringList titles;
        const bool read = reader_(trainerIdOf(trainer), [&](const QString &procedureId, const QString &title) {
            // Blank titles are skipped and repeated procedure ids are refused, so titles holds
            // only the qualifications added by this read.
            if (QStringView(title).trimmed().isEmpty()) return;
            if (addQualification(trainer, procedureId, title)) titles << title;
        });
        if (!read) {
            // Reported by the reader; the next opening reads them again.
            titles_.remove(trainer);
            unread_.insert(trainer);
            return;
        }
        // Widened for the titles now shown, as the first build is for its nodes.
        if (!titles.isEmpty()) layout::fitEntries(this, titles, trainer->parent() ? 2 : 1);
        // When the read left nothing pending and there are no children, the arrow shown since
        // addTrainer is removed.
        if (!titles_.contains(trainer) && trainer->childCount() == 0)
            trainer->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    // take removes the entry, so a second call for the same trainer makes nothing.
    const QList<Pending> made = titles_.take(trainer);
    if (made.isEmpty()) return;
    QList<QTreeWidgetItem *> items;
    items.reserve(made.size());
    for (const Pending &q : made) {
        // Qualification nodes get no key, so kindOf gives '\0' for them; their procedure id is
        // kept under kProcedureRole.
        auto *item = new QTreeWidgetItem(QTreeWidgetItem::Type);
        item->setText(0, q.title);
        item->setData(0, kProcedureRole, q.procedureId);
        items << item;
    }
    trainer->addChildren(items);
}

QTreeWidgetItem *TrainerTree::node(const QString &key) const
{
    QTreeWidgetItem *found = nodes_.value(key);
    // node() is const but builds the children, so a search under the returned node finds its
    // qualifications.
    if (found) const_cast<TrainerTree *>(this)->makeChildren(found);
    return found;
}

void TrainerTree::commit()
{
    const QSignalBlocker block(this);
    silent_ = true;
    // The tree takes the items here, so the list is cleared and the destructor will not delete
    // them.
    addTopLevelItems(pendingTop_);
    silent_ = false;
    pendingTop_.clear();
    // Each depth is widened for the texts noted since the last commit: company and top-level
    // titles at depth 0, trainers under companies at depth 1.
    for (int d = 0; d < textsByDepth_.size(); ++d) layout::fitEntries(this, textsByDepth_.at(d), d);
    textsByDepth_.clear();
}

QString TrainerTree::keyOf(const QTreeWidgetItem *item)
{
    return item ? keyed::key(item).toString() : QString();
}

QChar TrainerTree::kindOf(const QTreeWidgetItem *item)
{
    const QString key = keyOf(item);
    // Gives a null QChar for a null item and for a node without a key, which is a qualification.
    return key.isEmpty() ? QChar() : key.at(0);
}

bool TrainerTree::outsideCompanies(const QTreeWidgetItem *item)
{
    while (item && item->parent()) item = item->parent();
    return item && kindOf(item) == QLatin1Char('n');
}

QString TrainerTree::companyIdOf(const QTreeWidgetItem *item)
{
    if (!item) return QString();
    const QTreeWidgetItem *node = item;
    // A trainer's company is its parent and a qualification's is its grandparent; a branch without
    // a "c" key at that point gives "", while "c12" gives "12".
    if (kindOf(item) == QLatin1Char('x')) node = item->parent();
    else if (kindOf(item).isNull()) node = item->parent() ? item->parent()->parent() : nullptr;
    const QString key = keyOf(node);
    return key.startsWith(QLatin1Char('c')) ? key.mid(1) : QString();
}

QString TrainerTree::trainerIdOf(const QTreeWidgetItem *item)
{
    if (!item) return QString();
    // For a qualification the parent trainer's key is read; "x42" gives "42", and a company key
    // gives "".
    const QString key = kindOf(item).isNull() ? keyOf(item->parent()) : keyOf(item);
    return key.startsWith(QLatin1Char('x')) ? key.mid(1) : QString();
}

QString TrainerTree::procedureIdOf(const QTreeWidgetItem *item)
{
    // Only nodes without a key carry a procedure id.
    if (!item || !kindOf(item).isNull()) return QString();
    return item->data(0, kProcedureRole).toString();
}

QTreeWidgetItem *TrainerTree::qualification(const QString &trainerKey, const QString &procedureId) const
{
    // node() makes the trainer's children first, so pending qualifications are found too.
    QTreeWidgetItem *trainer = node(trainerKey);
    if (!trainer) return nullptr;
    for (int i = 0; i < trainer->childCount(); ++i)
        if (kindOf(trainer->child(i)).isNull() && procedureIdOf(trainer->child(i)) == procedureId)
            return trainer->child(i);
    return nullptr;
}

void TrainerTree::selectSilently(QTreeWidgetItem *item)
{
    const QSignalBlocker block(this);
    silent_ = true;
    setCurrentItem(item);
    // A null item clears the current item without scrolling.
    if (item) scrollToItem(item);
    silent_ = false;
}

bool TrainerTree::setTreeTo(const QString &parentKey, const QString &procedureId)
{
    // Keys as stored: "xext_1 " and "xext_1" are two trainers.
    QTreeWidgetItem *node = this->node(parentKey);
    if (!node) return false;
    QTreeWidgetItem *target = node;
    // Only a null procedure id means none was given; an empty but non-null id is still looked for.
    if (!procedureId.isNull()) {
        target = qualification(parentKey, procedureId);
        if (!target) return false;
    } else if (kindOf(node) == QLatin1Char('x') && node->childCount() > 0) {
        // Without a procedure id, a trainer with children selects its last qualification rather
        // than itself: with three, the third one.
        target = node->child(node->childCount() - 1);
    }
    selectSilently(target);
    return true;
}

QList<QTreeWidgetItem *> TrainerTree::allNodes() const
{
    auto *self = const_cast<TrainerTree *>(this);
    while (!unread_.isEmpty()) self->makeChildren(const_cast<QTreeWidgetItem *>(*unread_.cbegin()));
    while (!titles_.isEmpty()) self->makeChildren(const_cast<QTreeWidgetItem *>(titles_.cbegin().key()));
    QList<QTreeWidgetItem *> out;
    // Walks the whole tree in pre-order.
    for (QTreeWidgetItemIterator it(self); *it; ++it) out << *it;
    return out;
}

} // namespace training
