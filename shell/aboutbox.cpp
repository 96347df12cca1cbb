/*
 * Builds a fixed-size about dialog from the product facts: an icon, the title in a larger bold
 * font, the version, the wrapped description and disclaimer, and OK and System Info buttons. The
 * width is fixed first and the height is then derived from it, so the wrapped text is not cut off.
 * System Info gathers facts for the application folder and the database file given at construction
 * and shows them over this dialog.
 */
#include "shell/aboutbox.h"

#include "shell/appinfo.h"
#include "shell/systeminfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

AboutBox::AboutBox(const QString &appDir, const QString &databaseFile, QWidget *parent)
    : QDialog(parent)
    , appDir_(appDir)
    , databaseFile_(databaseFile)
    , lblTitle_(new QLabel(this))
    , lblVersion_(new QLabel(this))
    , cmdOK_(new QPushButton(QStringLiteral("OK"), this))
    , cmdSysInfo_(new QPushButton(QStringLiteral("&System Info..."), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About ") + appinfo::kTitle);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    picture->setFixedSize(32, 32);

    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setText(appinfo::kTitle);
    QFont big = lblTitle_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle_->setFont(big);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setText(QStringLiteral("Version ") + appinfo::fullVersion());
    auto *lblDescription = new QLabel(appinfo::kDescription, this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *lblDisclaimer = new QLabel(appinfo::kDisclaimer, this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);   // Enter; Esc closes any dialog
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    // With auto-default off, focus on System Info does not take Enter away from OK.
    cmdSysInfo_->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    // The icon spans the title, version and description rows in column 0. The rule below spans all
    // three columns and the disclaimer spans the first two, which leaves column 2 beside it for
    // the buttons.
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblTitle_, 0, 1);
    grid->addWidget(lblVersion_, 1, 1);
    grid->addWidget(lblDescription, 2, 1);
    grid->addWidget(line, 3, 0, 1, 3);
    grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdSysInfo_);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 2);
    // Wrapped labels need the height that fits their text at this width.
    setFixedWidth(420);
    // Activating the layout first makes the size queries below account for every widget just
    // added.
    grid->activate();
    const int h = grid->hasHeightForWidth() ? grid->totalHeightForWidth(420) : grid->totalSizeHint().height();
    // The larger of the two heights is used, so neither the text's height at 420 pixels nor the
    // dialog's own size hint is cut.
    setFixedHeight(qMax(h, sizeHint().height()));

    setTabOrder(cmdOK_, cmdSysInfo_);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo_, &QPushButton::clicked, this, &AboutBox::StartSysInfo);
}

void AboutBox::StartSysInfo()
{
    // The database file is passed as given; the about command passes an empty string when no
    // connection is held.
    showSystemInfo(systemFacts(appDir_, databaseFile_), this);
}

} // namespace shell
