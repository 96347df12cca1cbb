/*
 * Edits a video or computer course stored in tblTrainersOther, keyed by TrainerID and MediaType,
 * with the panel's media choosing which boxes show. The constructor builds two field tables,
 * computer then video, and the video table binds the computer table's run time, contact and e-mail
 * boxes, so the shared boxes exist once; clear points fields_ at the table for the current media,
 * and load, checks and write work through it. A new product gets a typed id with the panel's
 * prefix and is inserted under the section's company; a stored one is updated with its changed
 * columns only.
 */
#include "mediarecord.h"

#include "kit/boundwrite.h"
#include "kit/shared.h"
#include "kit/valuerules.h"
#include "platform/maskededit.h"
#include "trainerpanel.h"
#include "trainertree.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace training {

namespace {
// Mask for both run time and viewing time; kZeroTime is their starting text in a new product.
const QString kTimeMask = QStringLiteral("##:##");
const QString kZeroTime = QStringLiteral("00:00");
// An empty text, stored as such (a null QString would be stored as null).
const QString kEmpty = QString::fromLatin1("");
} // namespace

MediaRecord::MediaRecord(TrainerPanel &panel)
    : TypedIdRecord(panel), videoFrame_(new QWidget), computerFrame_(new QWidget)
{
    videoFrame_->setObjectName(QStringLiteral("VideoFrame"));
    computerFrame_->setObjectName(QStringLiteral("ComputerFrame"));
    // One field table per media: the computer's makes the boxes the two
    // share, the video's shows them too.
    using kit::FieldKind;
    using kit::FieldSpec;
    // A time emptied by the user: an empty text in a new product, null in an update.
    const auto time = [this](platform::MaskedEdit *const *m) {
        // It takes the address of the member pointer because runTime_ and viewingTime_ are
        // assigned only after useFields has made the widgets; the pointer is read when values are
        // written. A stored product whose run time was emptied writes null; a new one writes the
        // box's stored value.
        return [this, m](const QString &) { return !isAdding() && (*m)->isEmpty() ? QVariant() : (*m)->storedValue(); };
    };
    useFields({FieldSpec(QStringLiteral("ProductName"), QString(), QStringLiteral("ProductName"), 255).unsized(),
               FieldSpec(QStringLiteral("ProductUrl"), QString(), QStringLiteral("ProductURL"), 100).unsized(),
               FieldSpec(QStringLiteral("RunTime"), QString(), QStringLiteral("RunTime"))
                   .masked(kTimeMask).unsized().storeAs(time(&runTime_)),
               FieldSpec(QStringLiteral("ContactName"), QString(), QStringLiteral("Contact"), 255).unsized(),
               FieldSpec(QStringLiteral("Email"), QString(), QStringLiteral("EMail"), 50).unsized()});
    // Kept before the second useFields replaces fields_.
    computerFields_ = fields_;
    productName_ = fields_->line(QStringLiteral("ProductName"));
    productUrl_ = fields_->line(QStringLiteral("ProductUrl"));
    runTime_ = qobject_cast<platform::MaskedEdit *>(fields_->widget(QStringLiteral("RunTime")));
    contact_ = fields_->line(QStringLiteral("ContactName"));
    email_ = fields_->line(QStringLiteral("Email"));
    // VideoName is stored in the ProductName column like the computer's product name; RunTime,
    // ContactName and Email are bound with of() to the boxes already made, so both tables read the
    // same widgets.
    useFields({FieldSpec(QStringLiteral("VideoName"), QString(), QStringLiteral("ProductName"), 255).unsized(),
               FieldSpec(QStringLiteral("VidViewingTime"), QString(), QStringLiteral("ViewingTime"))
                   .masked(kTimeMask).unsized().storeAs(time(&viewingTime_)),
               FieldSpec(QStringLiteral("VidStorageLocation"), QString(), QStringLiteral("StorageLocation"), 100)
                   .unsized(),
               FieldSpec(QStringLiteral("RunTime"), QString(), QStringLiteral("RunTime"))
                   .as(FieldKind::Masked).of(runTime_).storeAs(time(&runTime_)),
               FieldSpec(QStringLiteral("ContactName"), QString(), QStringLiteral("Contact")).of(contact_),
               FieldSpec(QStringLiteral("Email"), QString(), QStringLiteral("EMail")).of(email_)});
    videoName_ = fields_->line(QStringLiteral("VideoName"));
    viewingTime_ = qobject_cast<platform::MaskedEdit *>(fields_->widget(QStringLiteral("VidViewingTime")));
    storage_ = fields_->line(QStringLiteral("VidStorageLocation"));

    // Video and computer fields share one place; the media shows one of them.
    auto *video = new QGridLayout(videoFrame_);
    video->setContentsMargins(0, 0, 0, 0);
    addRow(video, 0, 0, QStringLiteral("&Video Name"), videoName_);
    addRow(video, 1, 0, QStringLiteral("Vie&wing Time"), viewingTime_);
    addRow(video, 2, 0, QStringLiteral("&Storage Location"), storage_);
    auto *computer = new QGridLayout(computerFrame_);
    computer->setContentsMargins(0, 0, 0, 0);
    addRow(computer, 0, 0, QStringLiteral("Product &Name"), productName_);
    addRow(computer, 1, 0, QStringLiteral("Product &URL"), productUrl_);
    // Rows 1 and 2 hold both frames; clear shows only the one for the current media.
    grid()->addWidget(videoFrame_, 1, 0, 1, 3);
    grid()->addWidget(computerFrame_, 2, 0, 1, 3);
    addRow(grid(), 3, 0, QStringLiteral("Run Ti&me"), runTime_);
    addRow(grid(), 4, 0, QStringLiteral("&Contact Name"), contact_);
    addRow(grid(), 5, 0, QStringLiteral("&E-Mail Address"), email_);
    addActiveRows(6);
    // The casts give the braced list one element type, QLineEdit pointer, for the two masked
    // boxes.
    for (QLineEdit *e : {videoName_, storage_, productName_, productUrl_, contact_, email_,
                         static_cast<QLineEdit *>(viewingTime_), static_cast<QLineEdit *>(runTime_)})
        lock(e);
    // Set last, so fields_ is the video table until the first clear chooses by media.
    videoFields_ = fields_;
    showAdding(false);
    edit()->validate = [this] { return checks(); };
    edit()->write = [this] { return write(); };
    edit()->saved = [this] { panel_.reloadTree(QLatin1Char('x') + savedId_); };
}

bool MediaRecord::isVideo() const { return panel_.media() == QLatin1String("Video"); }

void MediaRecord::clear()
{
    const QString media = panel_.media();
    // load replaces this caption and startNew restores the one it found, so it shows after a plain
    // clear.
    frame()->setTitle(QStringLiteral(" Add New ") + media + QLatin1Char(' '));
    prefix()->setText(panel_.texts().idPrefix);
    const bool video = isVideo(), computer = media == QLatin1String("Computer");
    // For any other media text the frames keep their previous visibility and enabled state.
    if (video || computer) {
        videoFrame_->setVisible(video);
        videoFrame_->setEnabled(video);
        computerFrame_->setVisible(computer);
        computerFrame_->setEnabled(computer);
    }
    showAdding(false);
    idBox()->clear();
    // The other media's boxes are emptied too: none of them shows a product.
    for (kit::FieldTable *t : {videoFields_, computerFields_}) {
        fields_ = t;
        clearFields();
    }
    // Every media other than Video uses the computer table.
    fields_ = video ? videoFields_ : computerFields_;
    setStoredKey(QString());
}

bool MediaRecord::load(const QString &trainerId)
{
    clear();
    frame()->setTitle(QStringLiteral(" Trainer Information "));
    const db::RecordsetPtr rs = kit::open(
        panel_.module(),
        db::selectWhere(QStringLiteral("tblTrainersOther"), fields_->columns(),
                        {{QStringLiteral("TrainerID"), trainerId}, {QStringLiteral("MediaType"), panel_.media()}}));
    if (!db::hasRow(rs)) return false;
    showRecord(*rs);
    idBox()->setText(trainerId);
    setStoredKey(trainerId);
    return true;
}

void MediaRecord::startNew()
{
    const QString caption = frame()->title();   // Add leaves the frame's caption as it is
    clear();
    frame()->setTitle(caption);
    showAdding(true);
    // A computer product has no viewing time, so only the run time is prefilled there.
    if (isVideo()) viewingTime_->setText(kZeroTime);
    runTime_->setText(kZeroTime);
    startActive();
}

QString MediaRecord::productText() const { return isVideo() ? videoName_->text() : productName_->text(); }

bool MediaRecord::checks()
{
    return checkRecord((!isAdding() || !idBox()->text().trimmed().isEmpty())
                           && given(isVideo() ? QStringLiteral("VideoName") : QStringLiteral("ProductName"),
                                    productText()),
                       QStringLiteral("You need to provide the TrainerId and Product Name in order to Create this "
                                      "Trainer."));
}

bool MediaRecord::write()
{
    const QString table = QStringLiteral("tblTrainersOther");
    const qlonglong companyId = TrainerTree::companyIdOf(panel_.sectionNode()).toLongLong();
    if (isAdding()) {
        // The prefix is the panel's id prefix for the current media.
        savedId_ = typedId(panel_.texts().idPrefix);
        db::ColumnValues row{{QStringLiteral("TrainerID"), savedId_},
                             {QStringLiteral("MediaType"), panel_.media()},
                             {QStringLiteral("CompanyId"), companyId}};
        row += fields_->values();
        // The other kind's fields are empty in a new product.
        if (isVideo()) row.append({QStringLiteral("ProductURL"), kEmpty});
        else
            row += db::ColumnValues{{QStringLiteral("StorageLocation"), kEmpty},
                                    {QStringLiteral("ViewingTime"), kEmpty}};
        return insertIfFree(table, savedId_, companyId, row,
                            QStringLiteral("The TrainerId \"%1\" already exists. Please enter another one."));
    }
    // A stored product: only what the user changed, by its key as stored,
    // never over a change made elsewhere nor beside a company removed
    // elsewhere (refused: said, the edits kept). Its company and media are
    // set once, when it is added; the company checked is the one it is
    // shown under.
    savedId_ = storedKey();
    // The key is TrainerID and MediaType; the company goes to updateUnderCompany on its own.
    return updateUnderCompany(table, fields_->changes(),
                              {{QStringLiteral("TrainerID"), savedId_}, {QStringLiteral("MediaType"), panel_.media()}},
                              companyId);
}

} // namespace training
