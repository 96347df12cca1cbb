// Writes a new, empty Velmora database file ready for its first login.
// The administrator "dbo" gets the password from VELMORA_DBO_PASSWORD when it
// is set; otherwise a random one, printed once here and stored nowhere else.
#include "data/password.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    const char *usage = "usage: velmora-makedb <new database file>\n";
    if (args.size() == 2 && (args.at(1) == QLatin1String("-h") || args.at(1) == QLatin1String("--help"))) {
        out << usage
            << "Writes a new, empty Velmora database file. The administrator dbo gets the password\n"
               "from VELMORA_DBO_PASSWORD when it is set, else a random one printed once.\n"
               "A file name starting with '-' is read as an option: write it as ./-name.\n";
        return 0;
    }
    // An option it does not know is never taken for a file name.
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        err << usage;
        return 2;
    }
    if (!password::init()) {
        err << "velmora-makedb: the password library could not start\n";
        return 1;
    }
    QString pwd = qEnvironmentVariable("VELMORA_DBO_PASSWORD");
    const bool generated = pwd.isEmpty();
    if (generated) pwd = password::generate();
    QString why;
    if (!schema::createDatabase(args.at(1), pwd, &why)) {
        err << "velmora-makedb: " << why << "\n";
        return 1;
    }
    out << "Created " << args.at(1) << " (schema " << schema::kVersion << ").\n";
    if (generated)
        out << "Log in as dbo with the password: " << pwd << "\n"
            << "It is shown this once; change it under Database > User Administration.\n";
    return 0;
}
