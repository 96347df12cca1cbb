#pragma once
// Help > About: product name and version, and the System Info button.
#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // databaseFile: shown by System Info ("" when none is connected).
    AboutBox(const QString &appDir, const QString &databaseFile, QWidget *parent = nullptr);

    QLabel *title() const { return lblTitle_; }
    QLabel *version() const { return lblVersion_; }
    QPushButton *okButton() const { return cmdOK_; }
    QPushButton *sysInfoButton() const { return cmdSysInfo_; }

    void StartSysInfo();

private:
    QString appDir_;
    QString databaseFile_;
    QLabel *lblTitle_;
    QLabel *lblVersion_;
    QPushButton *cmdOK_;
    QPushButton *cmdSysInfo_;
};

} // namespace shell
