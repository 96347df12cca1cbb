#pragma once
// A video or computer course of a supplier company (tblTrainersOther); the
// panel's media decides the fields shown, the id prefix and the rows read
// and written.
#include "typedidrecord.h"

class QWidget;

namespace platform { class MaskedEdit; }

namespace training {

class MediaRecord : public TypedIdRecord {
    Q_OBJECT
public:
    explicit MediaRecord(TrainerPanel &panel);

    void clear() override;
    bool load(const QString &trainerId) override;
    void startNew() override;

    QLineEdit *videoName() const { return videoName_; }
    platform::MaskedEdit *viewingTime() const { return viewingTime_; }
    QLineEdit *storageLocation() const { return storage_; }
    QLineEdit *productName() const { return productName_; }
    QLineEdit *productUrl() const { return productUrl_; }
    platform::MaskedEdit *runTime() const { return runTime_; }
    QLineEdit *contactName() const { return contact_; }
    QLineEdit *email() const { return email_; }
    QWidget *videoFrame() const { return videoFrame_; }
    QWidget *computerFrame() const { return computerFrame_; }

protected:

private:
    // The video's name or the computer product's name.
    QString productText() const;
    // The id and the name, then the active dates.
    bool checks();
    bool write();
    QString savedId_;   // the product written, shown after the reload
    bool isVideo() const;
    QWidget *videoFrame_, *computerFrame_;
    kit::FieldTable *videoFields_ = nullptr, *computerFields_ = nullptr;
    QLineEdit *videoName_, *storage_, *productName_, *productUrl_, *contact_, *email_;
    platform::MaskedEdit *viewingTime_, *runTime_;
};

} // namespace training
