#pragma once
// The procedures panel: every procedure in a searchable list, and the record
// of the chosen one (type, renewal months, document number, active and
// review dates, training description). Procedures are retired, never deleted.
#include "kit/kit.h"
#include "procedurerules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace procedures {

class ProceduresPanel : public kit::PanelBase {
    Q_OBJECT
public:
    explicit ProceduresPanel(kit::SharedModule &module, QWidget *parent = nullptr);

    kit::EditSection *section() const { return section_; }
    QPushButton *saveButton() const { return section_->saveButton(); }
    QPushButton *newButton() const { return new_; }
    QPushButton *reportsButton() const { return reports_; }
    QLineEdit *searchBox() const { return search_; }
    QListWidget *list() const { return list_; }
    QComboBox *typeList() const { return type_; }
    QLineEdit *idField() const;
    QCheckBox *inactiveBox() const;
    QLineEdit *titleField() const;
    QLineEdit *documentField() const;
    QLineEdit *renewalField() const;
    QLineEdit *activeFromField() const;
    QLineEdit *activeToField() const;
    QLineEdit *reviewField() const;
    QPlainTextEdit *descriptionField() const;

    // The renewal rule run when the focus leaves the Renewal field.
    void checkRenewal();

protected:
    void load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    bool showProcedure(const QVariant &key);
    QVariant recordKey() const;
    void clearRecord();
    void prepareNew();
    void lockType(bool locked);
    bool validate();
    bool write();
    // Whether id and title are free; nothing when the lookup failed.
    std::optional<bool> isUnique();
    QString typeCode() const;
    // The field a failed rule gives the focus, nullptr for none.
    QLineEdit *fieldOf(FormField f) const;

    db::BoundStatement listQuery_, typeQuery_, recordQuery_;
    kit::FieldTable *fields_ = nullptr;
    kit::EditSection *section_ = nullptr;
    kit::RecordPicker *picker_ = nullptr;
    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QComboBox *type_ = nullptr;
    QPushButton *new_ = nullptr;
    QPushButton *reports_ = nullptr;
    bool searching_ = false;
    // The stored type matched no entry: the type may be chosen while editing.
    bool typeMissing_ = false;
    QString storedTitle_;   // as read, to tell whether it changed
    QVariant typeRead_;     // the stored type as read
    int typeShown_ = -1;    // the type entry shown for it
};

} // namespace procedures
