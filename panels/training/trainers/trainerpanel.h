#pragma once
// One trainer panel: the tree of companies, trainers and qualifications at
// the left, one section at a time at the right, and the add, Reports and
// Cancel buttons. The kind decides the tree, the trainer section and the
// texts; the media panel is one class shown twice, made with its media
// ("Video" or "Computer").
// A kit panel: the training container drives it through the kit's contract.
#include "kit/panel.h"
#include "trainerkind.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace kit { class SharedModule; }

namespace training {

class TrainerTree;
class TrainerSection;
class CompanySection;
class TrainerRecord;
class QualificationSection;
class AddQualificationSection;

class TrainerPanel : public kit::PanelBase {
    Q_OBJECT
public:
    // media: "Video" or "Computer" for the media panel, else empty.
    TrainerPanel(kit::SharedModule &module, PanelKind kind, const QString &media = QString(),
                 QWidget *parent = nullptr);

    // --- the kit's contract; setInitialized(false) makes the next setControl
    // rebuild the panel ---
    // A company saved on another tab is listed here too: the external and
    // media panels read their tree again at their next showing.
    void recordChanged(const QString &what, const QVariant &key) override;
    // Selects a node by key (and a qualification by its procedure id, both as
    // stored) without loading it.
    Q_INVOKABLE void setTreeTo(const QString &parentKey, const QString &procedureId = QString());

    // --- state the sections share ---
    PanelKind kind() const { return kind_; }
    QString media() const { return media_; }
    KindTexts texts() const { return kindTexts(kind_, media_); }
    bool trainerInactive() const { return trainerInactive_; }
    void setTrainerInactive(bool v) { trainerInactive_ = v; }

    // The company section stored a company: the other panels of the
    // container are told, this one shows it.
    void companySaved(const QString &companyId);
    // A section was locked (view) or opened (edit): the tree and the
    // buttons around the sections follow.
    void sectionLocked(bool locked);
    // Shows one section's frame (nullptr: none) and hides the others.
    void showOnly(TrainerSection *section);
    // The node the shown section belongs to; saves take their ids from it.
    QTreeWidgetItem *sectionNode() const { return sectionNode_; }
    // After a save: rebuild and select the node of reselectKey.
    void reloadTree(const QString &reselectKey);
    // After a save: rebuild and select the node setTreeTo(parentKey,
    // procedureId) selects (the first node when there is none), and show it:
    // only the section the save ends on is read.
    void reloadTreeTo(const QString &parentKey, const QString &procedureId = QString());
    // Shows and loads the section of the selected node, fields locked.
    void loadSelected();

    // --- the user's actions ---
    void clickNode();          // a node chosen in the tree
    void clickAddCompany();
    void clickAddTrainer();
    void clickAddProcedure();
    void clickReports();
    void clickCancel();

    // The query the tree is filled from, and its parameters.
    static QString treeQuery(PanelKind kind);
    QVariantList treeParameters() const;

    TrainerTree *tree() const { return tree_; }
    QLabel *titleLabel() const { return title_; }
    QPushButton *addCompanyButton() const { return addCompany_; }
    QPushButton *addTrainerButton() const { return addTrainer_; }
    QPushButton *addProcedureButton() const { return addProcedure_; }
    QPushButton *reportsButton() const { return reports_; }
    QPushButton *cancelButton() const { return cancel_; }
    CompanySection *companySection() const { return company_; }
    TrainerRecord *trainerSection() const { return record_; }
    QualificationSection *qualificationSection() const { return qualification_; }
    AddQualificationSection *addQualificationSection() const { return add_; }

protected:
    // The rebuild setControl runs: the tree read again, its node shown. One
    // asked for while a section holds edits waits for their save or Cancel.
    void load() override;

private:
    void buildUi();
    // Fills the tree from the kind's query; -1 when it did not open.
    int fillTree();
    void setAddButtons();
    // The sections in the order of the kind's saves and of Tab; they are
    // the kit's sections in this order.
    QList<TrainerSection *> saveOrder() const;
    // The sections' frames, as laid out.
    QList<TrainerSection *> trainerSections() const;
    // Field changes count only between endLoad and the next beginLoad.
    void beginLoad();
    void endLoad();
    // Drops every section's edits (the No answer, Cancel, a reload).
    void discardEdits();
    // "Update Changes?" before another node is shown: true when it may be
    // (No, or nothing changed). Yes saves and answers false: a refused save
    // keeps the section and its node, a save rebuilds the tree.
    bool confirmLeave();
    bool companyBased() const { return kind_ != PanelKind::Internal; }

    PanelKind kind_;
    QString media_;
    bool trainerInactive_ = false;
    QString reselectKey_;
    // The next rebuild selects as setTreeTo does, with this procedure.
    bool reselectTreeTo_ = false;
    QString reselectProcedure_;
    QTreeWidgetItem *sectionNode_ = nullptr;
    TrainerSection *unread_ = nullptr;   // the shown section whose read failed
    bool rebuildPending_ = false;        // asked for while edits were open

    TrainerTree *tree_ = nullptr;
    QLabel *title_ = nullptr;
    QPushButton *addCompany_ = nullptr;
    QPushButton *addTrainer_ = nullptr;
    QPushButton *addProcedure_ = nullptr;
    QPushButton *reports_ = nullptr;
    QPushButton *cancel_ = nullptr;
    CompanySection *company_ = nullptr;
    TrainerRecord *record_ = nullptr;
    QualificationSection *qualification_ = nullptr;
    AddQualificationSection *add_ = nullptr;
};

} // namespace training
