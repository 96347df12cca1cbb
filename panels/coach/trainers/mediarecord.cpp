/*
 * Edits one trainer row of tblTrainersOther whose media type, id prefix and title come from the
 * panel. A video shows its name, viewing time and storage location; a computer product shows its
 * name and URL. Both sets share one place, with only one frame visible, while run time, contact,
 * e-mail and the active dates are common. load() reads a row by trainer id and media type, and
 * startNew() prepares an addition with zero times. write() assembles columns that differ between
 * adding and updating and between the two kinds, then inserts or updates.
 */
#include "mediarecord.h"

#include "common/boundwrite.h"
#include "common/shared.h"
#include "common/valuerules.h"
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

namespace coach {

namespace {
const QString kTimeMask = QStringLiteral("##:##");
// The starting text of both time boxes in a new product.
const QString kZeroTime = QStringLiteral("00:00");
// An empty text, stored as such (a null QString would be stored as null).
const QString kEmpty = QString::fromLatin1("");
} // namespace

MediaRecord::MediaRecord(TrainerPanel &panel)
    : TypedIdRecord(panel), videoFrame_(new QWidget), computerFrame_(new QWidget), videoName_(new QLineEdit), storage_(new QLineEdit),
      productName_(new QLineEdit), productUrl_(new QLineEdit), contact_(new QLineEdit), email_(new QLineEdit),
      viewingTime_(new platform::MaskedEdit(kTimeMask)), runTime_(new platform::MaskedEdit(kTimeMask))
{
    videoFrame_->setObjectName(QStringLiteral("VideoFrame"));
    computerFrame_->setObjectName(QStringLiteral("ComputerFrame"));
    videoName_->setObjectName(QStringLiteral("VideoName"));
    viewingTime_->setObjectName(QStringLiteral("VidViewingTime"));
    storage_->setObjectName(QStringLiteral("VidStorageLocation"));
    productName_->setObjectName(QStringLiteral("ProductName"));
    productUrl_->setObjectName(QStringLiteral("ProductUrl"));
    runTime_->setObjectName(QStringLiteral("RunTime"));
    contact_->setObjectName(QStringLiteral("ContactName"));
    email_->setObjectName(QStringLiteral("Email"));
    for (QLineEdit *e : {videoName_, productName_, contact_}) e->setMaxLength(255);
    storage_->setMaxLength(100);
    productUrl_->setMaxLength(100);
    email_->setMaxLength(50);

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
    // Both frames span the grid's three columns in rows 1 and 2; clear() shows the one matching
    // the panel's media.
    grid()->addWidget(videoFrame_, 1, 0, 1, 3);
    grid()->addWidget(computerFrame_, 2, 0, 1, 3);
    addRow(grid(), 3, 0, QStringLiteral("Run Ti&me"), runTime_);
    addRow(grid(), 4, 0, QStringLiteral("&Contact Name"), contact_);
    addRow(grid(), 5, 0, QStringLiteral("&E-Mail Address"), email_);
    addActiveRows(6);
    // The masked boxes are cast so that the braced list holds one pointer type.
    for (QLineEdit *e : {videoName_, storage_, productName_, productUrl_, contact_, email_,
                         static_cast<QLineEdit *>(viewingTime_), static_cast<QLineEdit *>(runTime_)})
        lock(e);
    showAdding(false);
    edit()->validate = [this] { return checks(); };
    edit()->write = [this] { return write(); };
    // Reloads the tree at the saved product's node, which is 'x' plus its id.
    edit()->saved = [this] { panel_.reload(QLatin1Char('x') + savedId_); };
}

bool MediaRecord::isVideo() const { return panel_.media() == QLatin1String("Video"); }

void MediaRecord::clear()
{
    const QString media = panel_.media();
    frame()->setTitle(QStringLiteral(" Add New ") + media + QLatin1Char(' '));
    // The id prefix label follows the panel's media texts, the same prefix that write() passes to
    // typedId().
    prefix()->setText(panel_.texts().idPrefix);
    const bool video = isVideo(), computer = media == QLatin1String("Computer");
    // For a media that is neither Video nor Computer, the frames keep whatever visibility they
    // had.
    if (video || computer) {
        videoFrame_->setVisible(video);
        videoFrame_->setEnabled(video);
        computerFrame_->setVisible(computer);
        computerFrame_->setEnabled(computer);
    }
    showAdding(false);
    for (QLineEdit *e : {idBox(), videoName_, storage_, productName_, productUrl_, contact_, email_}) e->clear();
    // The time boxes take the mask's empty text rather than being cleared.
    viewingTime_->setText(viewingTime_->emptyText());
    runTime_->setText(runTime_->emptyText());
    clearActive();
    setStoredKey(QString());
}

bool MediaRecord::load(const QString &trainerId)
{
    frame()->setTitle(QStringLiteral(" Trainer Information "));
    // The row is looked up by trainer id and the panel's media together.
    const db::RecordsetPtr rs = db::open(
        panel_.module(),
        db::selectWhere(QStringLiteral("tblTrainersOther"),
                        {QStringLiteral("Contact"), QStringLiteral("EMail"), QStringLiteral("ProductName"),
                         QStringLiteral("ProductURL"), QStringLiteral("ViewingTime"), QStringLiteral("StorageLocation"),
                         QStringLiteral("RunTime"), QStringLiteral("Inactive"), QStringLiteral("ActiveFromDate"),
                         QStringLiteral("ActiveToDate")},
                        {{QStringLiteral("TrainerID"), trainerId}, {QStringLiteral("MediaType"), panel_.media()}}));
    // clear() sets the "Add New" title, so the information title is set again after it.
    if (!db::hasRow(rs)) {
        clear();
        frame()->setTitle(QStringLiteral(" Trainer Information "));
        return false;
    }
    showAdding(false);
    // Drops what stored_ remembers from the previous record before this record's fields are shown.
    stored_.forget();
    // Field indexes follow the column list: 0 Contact, 1 EMail, 2 ProductName, 3 ProductURL, 4
    // ViewingTime, 5 StorageLocation, 6 RunTime, and 7 to 9 the active columns. ProductName fills
    // the video name or the product name, depending on the media.
    if (isVideo()) {
        stored_.show(storage_, rs->field(5));
        stored_.show(videoName_, rs->field(2));
        viewingTime_->showStored(rs->field(4));
    } else {
        stored_.show(productName_, rs->field(2));
        stored_.show(productUrl_, rs->field(3));
    }
    runTime_->showStored(rs->field(6));
    stored_.show(email_, rs->field(1));
    stored_.show(contact_, rs->field(0));
    showActive(rs->field(7), rs->field(8), rs->field(9));
    // The id is shown as passed in and kept as the key that write() updates by.
    idBox()->setText(trainerId);
    setStoredKey(trainerId);
    return true;
}

void MediaRecord::startNew()
{
    // Unlike clear(), this leaves the frames, title and prefix as they are. It resets only the
    // current kind's fields plus the shared ones, with both times at 00:00.
    showAdding(true);
    if (isVideo()) {
        storage_->clear();
        videoName_->clear();
        viewingTime_->setText(kZeroTime);
    } else {
        productName_->clear();
        productUrl_->clear();
    }
    idBox()->clear();
    runTime_->setText(kZeroTime);
    email_->clear();
    contact_->clear();
    startActive();
}

// checks() tests this box for the product name.
QString MediaRecord::productText() const { return isVideo() ? videoName_->text() : productName_->text(); }

bool MediaRecord::checks()
{
    // The check refuses when the trimmed id is empty or the product name is blank.
    return checkRecord(!idBox()->text().trimmed().isEmpty() && !values::isBlank(productText()),
                       QStringLiteral("You need to provide the TrainerId and Product Name in order to Create this "
                                      "Trainer."));
}

bool MediaRecord::write()
{
    db::SharedModule &module = panel_.module();
    const bool video = isVideo();
    // An active product keeps no end date: the To field is emptied before storedTo() is read.
    if (!inactiveBox()->isChecked()) activeTo()->clear();
    // A stored product is updated by its key as stored, never by the box.
    const QString trainerId = isAdding() ? typedId(panel_.texts().idPrefix) : storedKey();
    const qlonglong companyId = TrainerTree::companyIdOf(panel_.sectionNode()).toLongLong();
    // A time emptied by the user: an empty text in a new product, null in an update.
    const auto time = [this](const platform::MaskedEdit *m) {
        // A box that still shows its stored value keeps storedValue(), even when empty.
        return !isAdding() && m->isEmpty() && !m->showsStored() ? QVariant() : m->storedValue();
    };
    // CompanyId comes from the selected tree section, and ProductName from the shown kind's box.
    db::ColumnValues row{{QStringLiteral("CompanyId"), companyId},
                         {QStringLiteral("ProductName"), stored_.value(video ? videoName_ : productName_)}};
    // The media type is the product's kind, set once (an update finds it by it).
    if (isAdding()) row.prepend({QStringLiteral("MediaType"), panel_.media()});
    // A new product gets the other kind's fields empty; an update leaves
    // them as stored, since they are not shown.
    if (video || isAdding()) {
        // For a video, added or updated, the storage location and viewing time are written; a
        // computer product gets them as empty text only when it is added.
        row.append({QStringLiteral("StorageLocation"), video ? stored_.value(storage_) : QVariant(kEmpty)});
        row.append({QStringLiteral("ViewingTime"), video ? time(viewingTime_) : QVariant(kEmpty)});
    }
    // Adding a video writes ProductURL as empty text, updating a video leaves it as stored, and a
    // computer product writes its URL both when added and when updated.
    if (!video || isAdding())
        row.append({QStringLiteral("ProductURL"), video ? QVariant(kEmpty) : stored_.value(productUrl_)});
    row += db::ColumnValues{{QStringLiteral("RunTime"), time(runTime_)},
                            {QStringLiteral("Contact"), stored_.value(contact_)},
                            {QStringLiteral("EMail"), stored_.value(email_)},
                            {QStringLiteral("ActiveFromDate"), storedFrom()},
                            {QStringLiteral("ActiveToDate"), storedTo()},
                            {QStringLiteral("Inactive"), storedInactive()}};
    const QString table = QStringLiteral("tblTrainersOther");
    const db::ColumnValues key{{QStringLiteral("TrainerID"), trainerId}};
    // An update matches the trainer id and the media type; an insert takes MediaType from the row,
    // where it was prepended.
    const db::ColumnValues mediaKey{{QStringLiteral("MediaType"), panel_.media()}};
    // Set before the write runs, so the saved hook can build the node name from it.
    savedId_ = trainerId;
    // Refused: reported, and the edits stay open.
    if (isAdding())
        return insertIfFree(table, trainerId, key + row,
                            QStringLiteral("The TrainerId \"%1\" already exists. Please enter another one."));
    return db::runOne(module, db::updateWhere(table, row, key + mediaKey));
}

} // namespace coach
