#pragma once
// The trainer tree: companies ("c" + id; "n" for none), trainers ("x" + id) and their
// qualifications (no key, the procedure title as text, the procedure id as
// stored kept with the node). Nodes are kept by key, so a key met again adds
// its children to the node already there; keys and procedure ids are used
// exactly as stored. A selection made by code runs no handler. A trainer's
// qualifications are read and made into nodes when it is first expanded or
// its node is asked for: a long tree reads and opens with its companies and
// trainers only, each trainer with qualifications showing its arrow.
#include <QHash>
#include <QSet>
#include <QTreeWidget>

#include <functional>

namespace training {

class TrainerTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TrainerTree(QWidget *parent = nullptr);
    ~TrainerTree() override;

    // Empties the tree and the key table.
    void clearNodes();
    // Node building: items are made detached and shown at once by commit(),
    // which keeps a large tree fast to fill.
    QTreeWidgetItem *addCompany(const QString &companyId, const QString &text);
    // The node "(No company)" (key "n"): the trainers whose company is none
    // or names no row go under it.
    QTreeWidgetItem *addNoCompany();
    // parent is a company node, or nullptr for a top-level trainer; a trainer
    // with qualifications has them read by the reader when they are first needed.
    QTreeWidgetItem *addTrainer(QTreeWidgetItem *parent, const QString &trainerId, const QString &text,
                                bool hasQualifications = false);
    // Reads a trainer's qualifications, handing each procedure id (as
    // stored) and title to add; false when the read failed.
    using QualificationReader =
        std::function<bool(const QString &trainerId, const std::function<void(const QString &, const QString &)> &add)>;
    void setQualificationReader(QualificationReader reader) { reader_ = std::move(reader); }
    // A qualification on the procedure of that id (as stored), shown by its
    // title; false when the trainer has that procedure already. Two
    // procedures of one title are two nodes.
    bool addQualification(QTreeWidgetItem *trainer, const QString &procedureId, const QString &title);
    // Shows the nodes made since the last commit and widens the tree for them.
    void commit();

    // The node of a key, its qualification nodes made.
    QTreeWidgetItem *node(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *item);
    // 'c', 'n' (no company), 'x' or '\0' (a qualification).
    static QChar kindOf(const QTreeWidgetItem *item);
    // Whether the node is "(No company)" or lies under it.
    static bool outsideCompanies(const QTreeWidgetItem *item);
    // The company of a node: itself, its parent or its grandparent.
    static QString companyIdOf(const QTreeWidgetItem *item);
    // The trainer of a node: itself, or its parent for a qualification.
    static QString trainerIdOf(const QTreeWidgetItem *item);
    // The procedure of a qualification node, as stored; "" for other nodes.
    static QString procedureIdOf(const QTreeWidgetItem *item);
    // The qualification node of that procedure under the node of trainerKey.
    QTreeWidgetItem *qualification(const QString &trainerKey, const QString &procedureId) const;

    // Selects without running the tree's handler.
    void selectSilently(QTreeWidgetItem *item);
    // Selects the node of parentKey, or with a procedure id the qualification
    // on that procedure under it; without one the last node that matches (a
    // trainer's last qualification) stays selected. Both go as stored.
    bool setTreeTo(const QString &parentKey, const QString &procedureId = QString());

    // Every node, every qualification node made.
    QList<QTreeWidgetItem *> allNodes() const;

signals:
    // The user chose a node (mouse or keyboard), also the one already chosen
    // when it is clicked again.
    void nodeChosen();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Pending {
        QString procedureId, title;
    };
    bool hasQualification(QTreeWidgetItem *trainer, const QString &procedureId) const;
    void noteText(int depth, const QString &text);
    // Makes the qualification nodes of a trainer still holding only titles.
    void makeChildren(QTreeWidgetItem *trainer);
    // A node with that text and key, under parent when there is one.
    QTreeWidgetItem *makeNode(QTreeWidgetItem *parent, const QString &text, const QString &key);

    QHash<QString, QTreeWidgetItem *> nodes_;
    // The qualifications of each trainer whose nodes are not made yet.
    QHash<const QTreeWidgetItem *, QList<Pending>> titles_;
    // Trainers whose qualifications are not read yet.
    QSet<const QTreeWidgetItem *> unread_;
    QualificationReader reader_;
    QList<QTreeWidgetItem *> pendingTop_;
    // Each node's text by depth as it was added, for the tree's width.
    QList<QStringList> textsByDepth_;
    bool silent_ = false;
};

} // namespace training
