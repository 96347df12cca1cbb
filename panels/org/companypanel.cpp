/*
 * Builds and drives the editing panel for the single row of tblCompany: ten line edits laid out
 * from the kFields table, a logo picture with Add and Remove buttons, and a Save button handed to
 * the EditPanel base. fillLists reads the kFields columns plus logo into row_, and showRecord
 * copies row_ into the edits by index and its last value into logoBytes_, which showLogo draws
 * within the frame height. The logo buttons call MarkChanged. validate requires a company name,
 * and writeRecord stores fields and logo in one transaction, creating the row if it is missing.
 * kFields, fields_ and row_ must stay in the same order, because these methods pair them by index.
 */
#include "companypanel.h"

#include "common/shared.h"
#include "platform/dialogs.h"
#include "common/twips.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

using layout::px;
using layout::twipRect;

namespace org {

namespace {

// left, top, width and height are twips, converted by twipRect. maxLength goes into the lengths
// list that SetTabOrder receives alongside the widget order.
struct FieldSpec {
    const char *control;
    const char *caption;   // nullptr: a further address line without a caption
    const char *column;
    int maxLength;
    int left, top, width, height;
    bool lockable;         // telephone and fax stay open in view mode
    bool nullWhenEmpty;    // telephone and fax are stored as null when empty
};

// The order of this table is the order of fields_, of the SELECT in fillLists and of the SET list
// in writeRecord. fillLists appends logo after these columns, so showRecord finds the logo at
// row_.last() only while it stays the final column.
const FieldSpec kFields[] = {
    {"CoName", "&Company Name *", "CompanyName", 255, 1920, 720, 3930, 285, true, false},
    {"Address1", "&Address", "Address1", 50, 1920, 1080, 2850, 285, true, false},
    {"Address2", nullptr, "Address2", 50, 1920, 1424, 2850, 285, true, false},
    {"Address3", nullptr, "Address3", 50, 1920, 1776, 2850, 285, true, false},
    {"City", "C&ity", "City", 50, 1920, 2130, 2850, 285, true, false},
    {"State", "&State\\Prov", "State", 12, 1920, 2520, 570, 285, true, false},
    {"zip", "&Zip\\Post Code", "Zip", 12, 3990, 2520, 960, 285, true, false},
    {"Phone", "&Phone", "Phone", 30, 1920, 3000, 1350, 300, false, true},
    {"Fax", "&Fax", "Fax", 30, 1920, 3360, 1350, 300, false, true},
    {"URL", "&URL", "URL", 255, 1920, 3945, 3945, 300, true, false},
};

// Equals the height of the logo_ frame set in buildUi, so a shown logo never runs below its frame.
constexpr int kLogoMaxHeight = 1470;   // twips


} // namespace

CompanyPanel::CompanyPanel(db::SharedModule &module, QWidget *parent) : EditPanel(module, parent)
{
    buildUi();
}

void CompanyPanel::buildUi()
{
    // Every size and position here is in twips, turned into pixels by px and twipRect.
    resize(px(11295), px(6420));
    layout::headingLabel(this, QStringLiteral("Company"), twipRect(6240, 240, 4560, 495));
    layout::boldLabel(this, QStringLiteral("* required field"), twipRect(1920, 240, 1800, 285));

    QList<QWidget *> order;
    QList<int> lengths;
    // Counts the captionless address lines for their accessible names: ++line gives 2 for Address2
    // and 3 for Address3.
    int line = 1;
    for (const FieldSpec &f : kFields) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(f.control));
        e->setGeometry(twipRect(f.left, f.top, f.width, f.height));
        if (f.caption) {
            auto *l = new QLabel(QString::fromLatin1(f.caption), this);
            // Fields in the left column (left 1920) get their caption at 240. zip, at 3990, gets
            // its caption at 2550, past the State box (1920 + 570 = 2490). The width leaves a
            // 60-twip gap: 1920 - 240 - 60 = 1620, and 3990 - 2550 - 60 = 1380.
            const int labelLeft = f.left == 1920 ? 240 : 2550;   // right of State
            l->setGeometry(twipRect(labelLeft, f.top, f.left - labelLeft - 60, 285));
            // The buddy makes the '&' letter of the caption move focus to this edit.
            l->setBuddy(e);
        } else {
            e->setAccessibleName(QStringLiteral("Address line %1").arg(++line));
        }
        fields_ << e;
        order << e;
        lengths << f.maxLength;
        watch(e);
    }

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setGeometry(twipRect(6240, 1200, 4665, 1470));
    logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo_->setAccessibleName(QStringLiteral("Logo"));
    auto *logoLabel = new QLabel(QStringLiteral("Logo"), this);
    logoLabel->setGeometry(twipRect(6240, 960, 1200, 240));

    addLogo_ = new QPushButton(QStringLiteral("Add Logo"), this);
    addLogo_->setObjectName(QStringLiteral("cmdAddLogo"));
    addLogo_->setGeometry(twipRect(9360, 3000, 1560, 405));
    removeLogo_ = new QPushButton(QStringLiteral("Remove Logo"), this);
    removeLogo_->setObjectName(QStringLiteral("cmdRemoveLogo"));
    removeLogo_->setGeometry(twipRect(9360, 3480, 1560, 405));
    connect(addLogo_, &QPushButton::clicked, this, &CompanyPanel::clickAddLogo);
    connect(removeLogo_, &QPushButton::clicked, this, &CompanyPanel::clickRemoveLogo);

    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("Save"));
    save->setGeometry(twipRect(8160, 5640, 1560, 405));
    // Save starts disabled. This panel passes no New or Reports button to the base, only nulls.
    save->setEnabled(false);
    setButtons(save, nullptr, nullptr);

    order << addLogo_ << removeLogo_ << save;
    // The three buttons take no input length, but lengths must stay parallel to order.
    lengths << 0 << 0 << 0;
    SetTabOrder(order, lengths);
}

// Compares object names without regard to case, so "ZIP" finds the edit named "zip". Returns
// nullptr when no edit has the name.
QLineEdit *CompanyPanel::field(const QString &name) const
{
    for (QLineEdit *e : fields_)
        if (e->objectName().compare(name, Qt::CaseInsensitive) == 0) return e;
    return nullptr;
}

// A picture no higher than the limit is returned unchanged; this also covers a zero height, so the
// division below never divides by zero. Otherwise the width keeps its ratio and is rounded: with a
// limit of 100 px, a 300×200 picture becomes 150×100.
QSize CompanyPanel::logoDisplaySize(const QSize &picture)
{
    const int maxHeight = px(kLogoMaxHeight);
    if (picture.height() <= maxHeight) return picture;
    return QSize(qRound(double(picture.width()) * maxHeight / picture.height()), maxHeight);
}

void CompanyPanel::showLogo()
{
    logo_->hide();
    // Clearing first means that an empty or undecodable logo leaves the frame blank, not showing
    // the previous picture.
    logo_->clear();
    QPixmap pic;
    if (!logoBytes_.isEmpty() && pic.loadFromData(logoBytes_)) {
        const QSize size = logoDisplaySize(pic.size());
        // Ignoring the aspect ratio is harmless here, since logoDisplaySize already kept the
        // proportions. The picture is scaled only when its size changes.
        logo_->setPixmap(size == pic.size() ? pic
                                            : pic.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    logo_->show();
}

void CompanyPanel::clearFields()
{
    for (QLineEdit *e : fields_) e->clear();
    logoBytes_.clear();
    showLogo();
    // The company name is the first field of kFields, so focus lands there.
    fields_.first()->setFocus();
}

// Always reports one record, because the panel edits one row. When hasRow finds no row, row_ stays
// empty, and showRecord then leaves the fields as they are.
int CompanyPanel::fillLists()
{
    row_.clear();
    QStringList columns;
    for (const FieldSpec &f : kFields) columns << QString::fromLatin1(f.column);
    columns << QStringLiteral("logo");
    // Only the first row is read; the table is expected to hold one.
    db::RecordsetPtr rs = module().OpenRecordset(QStringLiteral("SELECT %1 FROM tblCompany").arg(columns.join(QStringLiteral(", "))));
    if (db::hasRow(rs))
        for (int i = 0; i < rs->FieldCount(); ++i) row_ << rs->field(i);
    // There is always the one company record to show, even before its row exists.
    return 1;
}

void CompanyPanel::selectEntry(int index)
{
    // There is no list to move, so the index goes straight to requestRecord.
    requestRecord(index);
}

void CompanyPanel::showRecord(int)
{
    if (row_.isEmpty()) return;
    // Edit i shows column i, trimmed by TrimNull; the logo at the end of row_ is never reached
    // because fields_ is one shorter.
    for (int i = 0; i < fields_.size(); ++i) fields_.at(i)->setText(db::TrimNull(row_.at(i)));
    logoBytes_ = row_.last().toByteArray();
    showLogo();
}

void CompanyPanel::lockFields(bool locked)
{
    for (int i = 0; i < fields_.size(); ++i)
        if (kFields[i].lockable) fields_.at(i)->setReadOnly(locked);
    addLogo_->setEnabled(!locked);
    removeLogo_->setEnabled(!locked);
}

void CompanyPanel::clickAddLogo()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open Logo");
    request.filter = QStringLiteral("Graphic Files (*.bmp; *jpg)|*.bmp;*.jpg|All Files (*.*)|*.*");
    // An empty path means the dialog was cancelled.
    const QString path = platform::seam().openFile(request);
    if (path.isEmpty()) return;   // cancelled: the logo stays as it was

    QFile file(path);
    QByteArray bytes;
    // A file that cannot be opened leaves bytes empty, and it is reported the same way as a file
    // that is not a picture.
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    QPixmap probe;
    // Decoding a trial pixmap keeps non-pictures out of logoBytes_ and out of the database.
    if (bytes.isEmpty() || !probe.loadFromData(bytes)) {
        // Not a picture: the current logo stays.
        module().msg(QStringLiteral("File type not supported."), platform::vbInformation);
        return;
    }
    logoBytes_ = bytes;
    showLogo();
    MarkChanged();
}

void CompanyPanel::clickRemoveLogo()
{
    // Removing when there is no logo does not mark the panel changed.
    const bool had = !logoBytes_.isEmpty();
    logoBytes_.clear();
    showLogo();
    if (had) MarkChanged();
}

bool CompanyPanel::validate()
{
    // Only the company name is required. Its text is checked as typed.
    if (fields_.first()->text().isEmpty()) {
        module().msg(QStringLiteral("You must enter a CompanyName."), platform::vbOKOnly);
        fields_.first()->setFocus();
        return false;
    }
    return true;
}

bool CompanyPanel::writeRecord()
{
    // Fields and logo are one unit: either both are stored or neither.
    db::Transaction tx(module().connection());
    // When the transaction cannot begin, the failure is reported and nothing is written.
    if (!tx.ok()) {
        module().ReportLastError(QStringLiteral("BEGIN"));
        return false;
    }
    // The database comes with the one row; should it be missing, it is made here.
    if (!module().ExecuteSQL(QStringLiteral("INSERT INTO tblCompany (CompanyName) SELECT '' "
                                            "WHERE NOT EXISTS (SELECT 1 FROM tblCompany)")))
        return false;

    QStringList sets;
    // A field with nullWhenEmpty and no text is written as null: an empty Phone gives "Phone =
    // null". Any other field goes through quotedSql, even when empty.
    for (int i = 0; i < fields_.size(); ++i) {
        const QString text = fields_.at(i)->text();
        sets << QString::fromLatin1(kFields[i].column) + QStringLiteral(" = ")
                    + (kFields[i].nullWhenEmpty && text.isEmpty() ? QStringLiteral("null") : db::quotedSql(text));
    }
    // The UPDATE has no WHERE and so sets every row; the INSERT above has made sure that at least
    // one row exists.
    if (!module().ExecuteSQL(QStringLiteral("UPDATE tblCompany SET ") + sets.join(QStringLiteral(", "))))
        return false;
    // Non-empty logo bytes are bound as a parameter rather than placed in the SQL text. An empty
    // logo is stored as NULL.
    const bool logoStored = logoBytes_.isEmpty()
                                ? module().ExecuteSQL(QStringLiteral("UPDATE tblCompany SET logo = NULL"))
                                : module().ExecuteSQL(QStringLiteral("UPDATE tblCompany SET logo = ?"), {logoBytes_});
    if (!logoStored) return false;
    // A failed commit is reported and the save counts as failed.
    if (!tx.commit()) {
        module().ReportLastError(QStringLiteral("COMMIT"));
        return false;
    }
    return true;
}

} // namespace org
