/*
 * Routes message boxes, modal dialogs, file choices, document viewing and program end through a
 * seam: seam() gives the one a test installed, or else a static DesktopSeam. The desktop seam
 * builds its widgets with makeMessageBox and makeFileDialog, so tests can build the same widgets
 * without running them. Box styles are read as bit fields: the low three bits choose the buttons,
 * bits 0x70 the icon, and 256 makes No the default.
 */
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace platform {

namespace {
DesktopSeam &desktopSeam()
{
    static DesktopSeam s;
    return s;
}
// The test seam set by installSeam; null means the desktop seam is used. It is not owned here.
DialogSeam *current = nullptr;

// May be null when no window of the application is active, which leaves the dialog without a
// parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

} // namespace

// "Velmora Database |*.mde|All Files |*.*" -> "Velmora Database (*.mde);;All Files (*.*)"
QString toQtFilter(const QString &filter)
{
    // Blank input gives an empty filter, which makeFileDialog then leaves unset.
    if (filter.trimmed().isEmpty())
        return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Walks label/patterns pairs; a last label with no pattern part is kept on its own.
    for (int i = 0; i < parts.size(); i += 2) {
        const QString label = parts.at(i).trimmed();
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1).trimmed() : QString();
        if (patterns.isEmpty()) {
            if (!label.isEmpty())
                out << label;
            continue;
        }
        // Qt separates patterns with spaces, so "*.bmp;*.jpg" becomes "*.bmp *.jpg"; an empty
        // label takes the patterns instead, so "|*.txt" gives "*.txt (*.txt)".
        QString spaced = patterns;
        spaced.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(label.isEmpty() ? patterns : label, spaced.simplified());
    }
    return out.join(QStringLiteral(";;"));
}

DialogSeam &seam()
{
    return current ? *current : desktopSeam();
}

// Returning the previous seam lets a test put it back when it ends.
DialogSeam *installSeam(DialogSeam *s)
{
    DialogSeam *prev = current;
    current = s;
    return prev;
}

namespace {

// A question has to be answered: Escape and the close button leave a Yes/No
// box open, as they did on the system's original platform.
class AnswerBox : public QMessageBox {
public:
    AnswerBox(Icon icon, const QString &title, const QString &text, bool yesNo, bool noByDefault, QWidget *parent)
        : QMessageBox(icon, title, text, yesNo ? (Yes | No) : Ok, parent), yesNo_(yesNo)
    {
        setDefaultButton(yesNo ? (noByDefault ? No : Yes) : Ok);
        // Any button click counts as the answer that closeEvent waits for.
        connect(this, &QMessageBox::buttonClicked, this, [this] { answered_ = true; });
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (yesNo_ && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        // A letter typed on into the box (the box came up while the user was
        // typing a search) answers nothing: "n" would throw the edits away.
        // Alt with the letter, Enter, Space and a click still answer.
        if (yesNo_ && !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            && !e->text().isEmpty() && e->text().at(0).isLetterOrNumber()) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override
    {
        if (yesNo_ && !answered_) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool yesNo_;
    bool answered_ = false;
};

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString &prompt, int style, const QString &title, QWidget *parent)
{
    // Only 4 in the low three bits means Yes/No; everything else gets OK. Example: 308 = 256+48+4
    // gives Yes/No with a warning icon and No as the default.
    const bool yesNo = (style & 7) == vbYesNo;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if ((style & 0x70) == vbExclamation)
        icon = QMessageBox::Warning;
    else if ((style & 0x70) == vbInformation)
        icon = QMessageBox::Information;
    else if ((style & 0x70) == 16)
        icon = QMessageBox::Critical;
    else if ((style & 0x70) == 32)
        icon = QMessageBox::Question;

    // An empty title falls back to the application's name.
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    return std::make_unique<AnswerBox>(icon, caption, prompt, yesNo, (style & vbDefaultButton2) != 0, parent);
}

int DesktopSeam::messageBox(const QString &prompt, int style, const QString &title)
{
    std::unique_ptr<QMessageBox> box = makeMessageBox(prompt, style, title, dialogParent());
    const int r = box->exec();
    // In a Yes/No box anything but Yes is reported as vbNo; other boxes always report vbOK.
    if ((style & 7) == vbYesNo)
        return r == QMessageBox::Yes ? vbYes : vbNo;
    return vbOK;
}

int DesktopSeam::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

QString DesktopSeam::openFile(const FileDialogRequest &request)
{
    // A folder choice uses Qt's directory dialog; the filter and file name are not used.
    if (request.folderOnly)
        return QFileDialog::getExistingDirectory(dialogParent(), request.title, request.initialDir);
    std::unique_ptr<QFileDialog> dialog = makeFileDialog(request, dialogParent());
    // Cancel gives "", otherwise the first selected path.
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}

std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest &request, QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QString filter = toQtFilter(request.filter);
    if (!filter.isEmpty())
        dialog->setNameFilters(filter.split(QStringLiteral(";;")));
    // A folder that is not there would otherwise turn up as a file name.
    QDir dir(request.initialDir.isEmpty() ? QDir::currentPath() : request.initialDir);
    // Climbs to the nearest existing parent, so "/data/old/gone" opens "/data/old" when that
    // exists; if no parent exists, the current folder is used.
    while (!dir.exists() && dir.cdUp()) {}
    dialog->setDirectory(dir.exists() ? dir.absolutePath() : QDir::currentPath());
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

bool DesktopSeam::openDocument(const QString &path)
{
    // The path travels as one URL: nothing in it reaches a shell.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopSeam::hasDocumentViewer() const
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // On Unix desktops other than macOS documents open through xdg-open, so it must be on the
    // path; elsewhere a viewer is assumed.
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#else
    return true;
#endif
}

void DesktopSeam::endProgram(int code)
{
    // Output is flushed first because std::exit ends without unwinding the stack, so no local
    // destructors run.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(code);
}

int msgBox(const QString &prompt, int style, const QString &title)
{
    // Going through seam() lets an installed test seam see and answer the box.
    return seam().messageBox(prompt, style, title);
}

} // namespace platform
