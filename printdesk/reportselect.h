#pragma once
// The "Report Selection" form: the user picks one report of the list.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace printdesk {

class ReportSelect : public QDialog {
    Q_OBJECT
public:
    explicit ReportSelect(QWidget *parent = nullptr);

    void setReports(const QStringList &names);
    // Row chosen by Run Report or a double click; -1 when none was.
    int chosenIndex() const { return chosen_; }
    QListWidget *list() const { return list_; }

public slots:
    void RunReport_Click();

private:
    QListWidget *list_ = nullptr;
    QPushButton *run_ = nullptr;
    int chosen_ = -1;
};

} // namespace printdesk
