#pragma once
// The organisation's own company record: address, telephone, web address and
// a logo. There is one row; it is edited, never added or removed by the user.
#include "common/panelbase.h"

#include <QByteArray>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;

namespace org {

class CompanyPanel : public panels::EditPanel {
    Q_OBJECT
public:
    explicit CompanyPanel(db::SharedModule &module, QWidget *parent = nullptr);

    Q_INVOKABLE QString gettitle() const { return QStringLiteral("Company Information"); }

    // Size the logo is shown at: pictures higher than the frame are scaled
    // down to its height, keeping their proportions.
    static QSize logoDisplaySize(const QSize &picture);

    QLineEdit *field(const QString &name) const;
    QByteArray logoBytes() const { return logoBytes_; }
    QLabel *logoImage() const { return logo_; }
    QPushButton *addLogoButton() const { return addLogo_; }
    QPushButton *removeLogoButton() const { return removeLogo_; }

    void clickAddLogo();
    void clickRemoveLogo();

protected:
    void clearFields() override;
    int fillLists() override;
    void showRecord(int index) override;
    void lockFields(bool locked) override;
    bool validate() override;
    bool writeRecord() override;
    void selectEntry(int index) override;

private:
    void buildUi();
    void showLogo();

    QList<QLineEdit *> fields_;    // in the order of the columns
    QLabel *logo_ = nullptr;
    QPushButton *addLogo_ = nullptr;
    QPushButton *removeLogo_ = nullptr;
    QByteArray logoBytes_;          // the logo as stored or as chosen
    QVariantList row_;              // the record as read by fillLists
};

} // namespace org
