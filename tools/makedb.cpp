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
    if (args.size() != 2) {
        err << "usage: velmora-makedb <new database file>\n";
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
