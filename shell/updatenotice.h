#pragma once
// The upgrade notice: offers to bring a database of an earlier release up to
// date. Modeless; in the installer's upgrade mode it is the only window and
// the program ends with it.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace shell {

class UpdateNotice : public QDialog {
    Q_OBJECT
public:
    // Runs the upgrade: (command line, done).
    using Upgrader = std::function<void(const QString &, const std::function<void()> &)>;

    UpdateNotice(const QString &commandLine, std::function<void()> done, QWidget *parent = nullptr);

    static QString noticeText();
    // The upgrade as the program runs it (or a "not available" box).
    static Upgrader defaultUpgrader();
    void setUpgrader(Upgrader u) { upgrader_ = std::move(u); }

    bool upgradeMode() const;
    QLabel *message() const { return lblMsg_; }
    QPushButton *updateButton() const { return cmdUpdate_; }
    QPushButton *cancelButton() const { return cmdCancel_; }

    void clickUpdate();
    void clickCancel();

public slots:
    // Closing by the title bar or Esc: in upgrade mode that ends the program,
    // as "Do Not Update" does; otherwise it just closes.
    void reject() override;

private:
    QString commandLine_;
    std::function<void()> done_;
    Upgrader upgrader_;
    QLabel *lblMsg_;
    QPushButton *cmdUpdate_;
    QPushButton *cmdCancel_;
};

} // namespace shell
