#pragma once
// The procedures panel: every procedure in a searchable list, and the record
// of the chosen one (type, renewal months, document number, active and
// review dates, training description). Procedures are retired, never deleted.
#include "common/panelbase.h"
#include "common/shared.h"
#include "procedurerules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace method {

class ProceduresPanel : public panels::EditPanel {
    Q_OBJECT
public:
    explicit ProceduresPanel(db::SharedModule &module, QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return search_; }
    QListWidget *list() const { return list_; }
    QLineEdit *idField() const { return id_; }
    QCheckBox *inactiveBox() const { return inactive_; }
    QLineEdit *titleField() const { return title_; }
    QComboBox *typeList() const { return type_; }
    QLineEdit *documentField() const { return document_; }
    QLineEdit *renewalField() const { return renewal_; }
    QLineEdit *activeFromField() const { return activeFrom_; }
    QLineEdit *activeToField() const { return activeTo_; }
    QLineEdit *reviewField() const { return review_; }
    QPlainTextEdit *descriptionField() const { return description_; }

    // The renewal rule run when the focus leaves the Renewal field.
    void checkRenewal();

protected:
    void clearFields() override;
    int fillLists() override;
    void showRecord(int index) override;
    void lockFields(bool locked) override;
    void prepareNew() override;
    bool validate() override;
    bool writeRecord() override;
    QString promptTitle() const override { return QStringLiteral("Procedure"); }
    void selectEntry(int index) override;
    QWidget *mainListWidget() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void clearDetails();
    void onListRow(int row);
    void onReports();
    // Whether id and title are free; nothing when the lookup failed.
    std::optional<bool> isUnique();
    QLineEdit *fieldOf(FormField f) const;
    QString typeCode() const;

    db::KeyArray types_;
    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QLineEdit *id_ = nullptr;
    QCheckBox *inactive_ = nullptr;
    QLineEdit *title_ = nullptr;
    QComboBox *type_ = nullptr;
    QLineEdit *document_ = nullptr;
    QLineEdit *renewal_ = nullptr;
    QLineEdit *activeFrom_ = nullptr;
    QLineEdit *activeTo_ = nullptr;
    QLineEdit *review_ = nullptr;
    QPlainTextEdit *description_ = nullptr;
    bool filling_ = false;
    // The stored type matched no entry: the type may be chosen while editing.
    bool typeMissing_ = false;
};

} // namespace method
