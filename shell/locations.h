#pragma once
// Database > Change Database Location, Change Reports Location and
// Help > Contents: the locations kept in "Velmora.ini".
#include <QString>

namespace shell {

class Desktop;

class LocationCommands {
public:
    explicit LocationCommands(Desktop &desktop) : desktop_(desktop) {}

    void changeDatabaseLocation();
    void changeReportsLocation();
    void helpContents();

    // The folder of a chosen file, ending in "/"; "" when there is none.
    static QString folderOf(const QString &fileName);
    static QString connectedReminder(const QString &fileName);
    // A location chosen that could not be written to the INI file, and why.
    static QString notKeptText(const QString &chosen, const QString &why, const QString &kept);
    // Help > Contents when the file is there but cannot be shown.
    static QString noViewerText();
    static QString viewerFailedText(const QString &helpFile);

private:
    Desktop &desktop_;
};

} // namespace shell
