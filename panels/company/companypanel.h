#pragma once
// The organisation's own company record: address, telephone, web address and
// a logo. There is one row; it is edited, never added or removed by the user.
#include "kit/kit.h"

#include <QByteArray>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;

namespace company {

class CompanyPanel : public kit::PanelBase {
    Q_OBJECT
public:
    explicit CompanyPanel(kit::SharedModule &module, QWidget *parent = nullptr);

    Q_INVOKABLE QString gettitle() const { return QStringLiteral("Company"); }

    // Size the logo is shown at: pictures higher than the frame are scaled
    // down to its height, keeping their proportions.
    static QSize logoDisplaySize(const QSize &picture);

    kit::EditSection *section() const { return section_; }
    bool isLoaded() const { return section_->isLoaded(); }
    QLineEdit *field(const QString &name) const;
    QByteArray logoBytes() const { return logo_->bytes(); }
    QLabel *logoImage() const { return logo_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *addLogoButton() const { return addLogo_; }
    QPushButton *removeLogoButton() const { return removeLogo_; }

    void clickAddLogo();
    void clickRemoveLogo();

protected:
    void load() override;

private:
    void buildUi();
    bool validate();
    bool writeRecord();

    kit::FieldTable *fields_ = nullptr;
    kit::EditSection *section_ = nullptr;
    kit::PictureField *logo_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *addLogo_ = nullptr;
    QPushButton *removeLogo_ = nullptr;
    // The row shown (the first by rowid) and its logo as read; invalid when
    // the file held no row.
    QVariant rowid_, logoRead_;
};

} // namespace company
