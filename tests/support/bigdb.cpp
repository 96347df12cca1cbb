/*
 * Writes the benchmark data set into a new file that schema::createDatabase has just made.
 * createDatabase opens it on a private Qt connection and runs a Generator inside one transaction.
 * The Generator fills the tables in a fixed order because later tables draw on numbers kept from
 * earlier ones: the renewal value of each procedure, the procedures each job title requires, the
 * job title of each employee, and the trainer keys. Every random value comes from one mt19937
 * seeded from Params, so the order of the draws is part of the output, and adding, removing or
 * reordering any pick changes every row after it. All Inserters share one error string; once it is
 * set, later inserts do nothing, the transaction is rolled back and the file is deleted.
 */
#include "tests/support/bigdb.h"

#include "data/dates.h"
#include "data/password.h"
#include "data/schema.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <random>

namespace benchdata {

// Keys are zero-padded to a minimum width and never cut, so employeeId(7) gives "E00007" and
// employeeId(123456) gives "E123456"; these widths must stay in step with the examples in bigdb.h.
QString employeeId(int n) { return QStringLiteral("E%1").arg(n, 5, 10, QLatin1Char('0')); }
QString departmentId(int n) { return QStringLiteral("D%1").arg(n, 3, 10, QLatin1Char('0')); }
QString jobTitleId(int n) { return QStringLiteral("J%1").arg(n, 4, 10, QLatin1Char('0')); }
QString procedureId(int n) { return QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0')); }
QString externalTrainerId(int n) { return QStringLiteral("X%1").arg(n, 4, 10, QLatin1Char('0')); }
QString videoTrainerId(int n) { return QStringLiteral("V%1").arg(n, 4, 10, QLatin1Char('0')); }
QString computerTrainerId(int n) { return QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0')); }

namespace {

const QStringList kFirst = {"Anna", "Ben", "Carla", "Dmitri", "Eve", "Farid", "Greta", "Hugo", "Ines", "Jon",
                            "Kemal", "Lena", "Mario", "Nora", "Oskar", "Paula", "Quinn", "Rosa", "Sven", "Tara"};
// Two of these surnames contain an apostrophe, and they reach the database only as bound values.
const QStringList kLast = {"Smith", "O'Neil", "Garcia", "Nakamura", "Schmidt", "Dubois", "Kowalski", "Rossi",
                           "Jensen", "Okafor", "Silva", "D'Angelo", "Novak", "Murphy", "Larsen", "Ivanova"};
const QStringList kWords = {"Welding", "Safety", "Crane", "Forklift", "Electrical", "Chemical", "Quality",
                            "First Aid", "Ladder", "Confined Space", "Lockout", "Fire", "Hygiene", "Audit"};

// One prepared INSERT run many times; the first failure is kept.
class Inserter {
public:
    // A failed prepare records the error at once, so every later add on this or any Inserter
    // sharing the same error string returns without running.
    Inserter(const QSqlDatabase &db, const QString &sql, QString *error) : q_(db), error_(error)
    {
        if (!q_.prepare(sql)) fail(sql);
    }
    void add(const QVariantList &values)
    {
        if (!error_->isEmpty()) return;
        // Values are bound by position and must follow the placeholder order of the prepared
        // statement. A shorter list leaves the later placeholders holding the previous row's
        // values, because QSqlQuery keeps its bindings between runs.
        for (int i = 0; i < values.size(); ++i) q_.bindValue(i, values.at(i));
        if (!q_.exec()) fail(q_.lastQuery());
    }
private:
    // The message is the driver's text followed by the statement in brackets; lastQuery holds the
    // prepared text, not the bound values.
    void fail(const QString &sql) { *error_ = q_.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'); }
    QSqlQuery q_;
    QString *error_;
};

class Generator {
public:
    // p_ is a reference, so the Params must outlive the Generator; here both live only for the
    // call in createDatabase.
    Generator(const QSqlDatabase &db, const Params &p, QString *error) : db_(db), p_(p), error_(error), rng_(p.seed) {}

    // The order matters: requirements reads p_.procedures picks into required_, employees fills
    // jobOf_, trainers fills trainerIds_, and trainings reads all three along with renewal_.
    void run()
    {
        departments();
        jobTitles();
        procedures();
        requirements();
        employees();
        trainers();
        qualifications();
        trainings();
    }

private:
    // A new distribution is made on each call, giving 1..n inclusive, and n must be at least 1.
    // chance(30) is true for 30 of the 100 outcomes of pick(100).
    int pick(int n) { return std::uniform_int_distribution<int>(1, n)(rng_); }   // 1..n
    bool chance(int percent) { return pick(100) <= percent; }
    // The container must not be empty; the callers check trainerIds_ before using it.
    template <class T> const T &any(const QVector<T> &v) { return v.at(pick(v.size()) - 1); }
    const QString &any(const QStringList &v) { return v.at(pick(v.size()) - 1); }
    // The result lies 1 to maxDays days before asOf and is never asOf itself.
    QString daysAgo(int maxDays) { return dates::toIso(p_.asOf.addDays(-pick(maxDays))); }
    // A null QVariant with a string type, bound as SQL NULL.
    static QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }

    void departments()
    {
        Inserter ins(db_, QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, "
                                         "ActiveFromDate) VALUES (?, ?, ?, ?)"), error_);
        // With the default 60 departments, D015, D030, D045 and D060 are inactive.
        for (int i = 1; i <= p_.departments; ++i)   // every 15th is retired
            ins.add({departmentId(i), QStringLiteral("%1 Department %2").arg(any(kWords)).arg(i), i % 15 == 0 ? 1 : 0,
                     daysAgo(5000)});
    }

    void jobTitles()
    {
        Inserter ins(db_, QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive, SalaryRange, "
                                         "Description) VALUES (?, ?, ?, ?, ?)"), error_);
        for (int i = 1; i <= p_.jobTitles; ++i)   // every 20th is retired
            ins.add({jobTitleId(i), QStringLiteral("%1 Technician %2").arg(any(kWords)).arg(i), i % 20 == 0 ? 1 : 0,
                     QStringLiteral("B%1").arg(pick(9)), QStringLiteral("Works on %1").arg(any(kWords))});
    }

    void procedures()
    {
        // One of the eight entries is drawn for each procedure; two of them are 0, so about a
        // quarter of the procedures have no renewal. renewal_ is indexed by procedure number, and
        // slot 0 is unused.
        static const int renewals[] = {0, 0, 6, 12, 12, 24, 36, 60};
        static const char *types[] = {"I", "E", "O", "V"};
        Inserter ins(db_, QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, "
                                         "CertificationDescription, Renewal, DocumentNumber, Inactive) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"), error_);
        renewal_.resize(p_.procedures + 1);
        for (int i = 1; i <= p_.procedures; ++i) {
            renewal_[i] = renewals[pick(8) - 1];
            ins.add({procedureId(i), QStringLiteral("%1 Procedure %2").arg(any(kWords)).arg(i),
                     QString::fromLatin1(types[pick(4) - 1]), QStringLiteral("Certificate %1").arg(i), renewal_[i],
                     QStringLiteral("DOC-%1").arg(i, 4, 10, QLatin1Char('0')), i % 25 == 0 ? 1 : 0});
        }
    }

    void requirements()
    {
        Inserter ins(db_, QStringLiteral("INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES (?, ?)"),
                     error_);
        required_.resize(p_.jobTitles + 1);
        // The cap lets the loop below end, since it keeps drawing until it has perTitle distinct
        // procedures and could never reach more than exist.
        const int perTitle = qMin(p_.requirementsPerJobTitle, p_.procedures);
        for (int j = 1; j <= p_.jobTitles; ++j) {
            QVector<int> &req = required_[j];
            while (req.size() < perTitle) {
                const int proc = pick(p_.procedures);
                if (!req.contains(proc)) req.append(proc);
            }
            for (int proc : req) ins.add({jobTitleId(j), procedureId(proc)});
        }
    }

    void employees()
    {
        Inserter pub(db_, QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, "
                                         "JobTitleID, DepartmentID, SupervisorID, WorkPhone, Extension, Email, "
                                         "OfficeLocation, DateHired, Inactive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     error_);
        Inserter priv(db_, QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, SSAN, Address1, City, State, "
                                          "ZIP, HomePhone, Birthdate, CurrentSalary, BillingRate) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), error_);
        Inserter titles(db_, QStringLiteral("INSERT INTO tblEmployeeJobTitle (EmployeeID, JobTitleID) VALUES (?, ?)"),
                        error_);
        jobOf_.resize(p_.employees + 1);
        for (int i = 1; i <= p_.employees; ++i) {
            jobOf_[i] = pick(p_.jobTitles);
            const QString id = employeeId(i);
            // Employees 1 to 20 get the supervisor value "9000000"; every other employee gets one
            // of E00001 to E00020.
            const QString supervisor = i <= 20 ? QStringLiteral("9000000") : employeeId(pick(20));
            pub.add({id, any(kFirst), QString(QChar('A' + pick(26) - 1)), any(kLast), jobTitleId(jobOf_[i]),
                     departmentId(pick(p_.departments)), supervisor,
                     QStringLiteral("555-%1").arg(pick(9999), 4, 10, QLatin1Char('0')), QString::number(pick(999)),
                     QStringLiteral("%1@example.org").arg(id.toLower()), QStringLiteral("Building %1").arg(pick(12)),
                     daysAgo(9000), chance(4) ? 1 : 0});
            // pick(899)+100 gives 101..999. The birthdate is 21 to 65 years before asOf plus 1 to
            // 365 days. The salary runs from 26000 to 180000 in steps of 1000, and the billing
            // rate from 41 to 160.
            priv.add({id, QStringLiteral("%1-%2-%3").arg(pick(899) + 100).arg(pick(89) + 10).arg(pick(8999) + 1000),
                      QStringLiteral("%1 Main Street").arg(pick(999)), QStringLiteral("Springfield"),
                      QStringLiteral("IL"), QStringLiteral("627%1").arg(pick(89) + 10),
                      QStringLiteral("555-%1").arg(pick(9999), 4, 10, QLatin1Char('0')),
                      dates::toIso(p_.asOf.addYears(-20 - pick(45)).addDays(pick(365))), 25000 + pick(155) * 1000,
                      40 + pick(120)});
            titles.add({id, jobTitleId(jobOf_[i])});
        }
    }

    void trainers()
    {
        // With the default 2000 trainers there are 500 internal trainers (E00001..E00500), 500
        // external, and a rest of 1000 split into V0001..V0500 and C0001..C0500. With 7 trainers,
        // quarter is 1 and rest is 5, which gives 2 video and 3 computer trainers. The rest is
        // computed from 2*quarter even when there are fewer employees than quarter.
        const int quarter = p_.trainers / 4;
        Inserter company(db_, QStringLiteral("INSERT INTO tblTrainerCompany (CompanyName, Address1, City, State, Zip, "
                                             "Phone, URL) VALUES (?, ?, ?, ?, ?, ?, ?)"), error_);
        for (int i = 1; i <= p_.trainerCompanies; ++i)
            company.add({QStringLiteral("%1 Training Co %2").arg(any(kWords)).arg(i), QStringLiteral("%1 Park Road").arg(i),
                         QStringLiteral("Riverton"), QStringLiteral("WY"), QStringLiteral("82501"),
                         QStringLiteral("555-%1").arg(1000 + i), QStringLiteral("https://training%1.example.org").arg(i)});
        Inserter internal(db_, QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID, Inactive, ActiveFromDate) "
                                              "VALUES (?, ?, ?)"), error_);
        Inserter external(db_, QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, "
                                              "LastName, MiddleName, TrainerTitle, Email, Inactive) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), error_);
        Inserter other(db_, QStringLiteral("INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, "
                                           "StorageLocation, RunTime, Inactive) VALUES (?, ?, ?, ?, ?, ?, ?)"), error_);
        for (int i = 1; i <= quarter && i <= p_.employees; ++i) {
            internal.add({employeeId(i), chance(5) ? 1 : 0, daysAgo(3000)});
            trainerIds_.append(employeeId(i));
        }
        for (int i = 1; i <= quarter; ++i) {
            external.add({externalTrainerId(i), pick(p_.trainerCompanies), any(kFirst), any(kLast), QStringLiteral("K"),
                          QStringLiteral("Instructor"), QStringLiteral("trainer%1@example.org").arg(i), chance(5) ? 1 : 0});
            trainerIds_.append(externalTrainerId(i));
        }
        const int rest = p_.trainers - 2 * quarter;
        for (int i = 1; i <= rest; ++i) {
            const bool video = i <= rest / 2;
            const int n = video ? i : i - rest / 2;
            const QString id = video ? videoTrainerId(n) : computerTrainerId(n);
            other.add({id, video ? QStringLiteral("Video") : QStringLiteral("Computer"), pick(p_.trainerCompanies),
                       QStringLiteral("%1 %2 %3").arg(any(kWords), video ? QStringLiteral("Video") : QStringLiteral("Course"))
                           .arg(n),
                       QStringLiteral("Shelf %1").arg(pick(40)), QStringLiteral("%1 min").arg(10 + pick(110)),
                       chance(5) ? 1 : 0});
            trainerIds_.append(id);
        }
    }

    void qualifications()
    {
        // Without trainers no qualification is written, because any() needs a non-empty list.
        if (trainerIds_.isEmpty()) return;
        Inserter ins(db_, QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, "
                                         "QualDate, ExpDate) VALUES (?, ?, ?, ?, ?)"), error_);
        for (int i = 1; i <= p_.qualifications; ++i) {
            // The qualification date is up to 4000 days back. The expiry is NULL for 30 in 100;
            // otherwise it falls 1 to 6 years after the qualification date, so many expiries lie
            // before asOf.
            const QDate qual = p_.asOf.addDays(-pick(4000));
            // Some never expire, some have lapsed, most run for some years.
            const QVariant exp = chance(30) ? null() : QVariant(dates::toIso(qual.addYears(pick(6))));
            ins.add({any(trainerIds_), procedureId(pick(p_.procedures)), QStringLiteral("Qualified in %1").arg(any(kWords)),
                     dates::toIso(qual), exp});
        }
    }

    void trainings()
    {
        // pick needs at least one employee and one procedure.
        if (p_.employees < 1 || p_.procedures < 1) return;
        Inserter ins(db_, QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, "
                                         "CertifiedDate, Certified, Comment, IssuingAuthority, GroupId, RenewalDate) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), error_);
        // Only certified records for a procedure with a nonzero renewal value can get a renewal
        // date, and 8 in 100 of those still get NULL. Elements of a braced list are evaluated left
        // to right, so the comment draw always comes before the authority draw.
        auto record = [&](int emp, int proc, const QString &trainer, const QDate &day, const QVariant &group) {
            const bool certified = chance(90);
            // A few certified records lack their stored renewal date.
            QVariant renewal = null();
            if (certified && renewal_[proc] > 0 && !chance(8))
                renewal = dates::toIso(dates::addRenewal(day, renewal_[proc]));
            ins.add({procedureId(proc), employeeId(emp), trainer, dates::toIso(day), certified ? 1 : 0,
                     chance(20) ? QVariant(QStringLiteral("Note %1").arg(pick(100000))) : null(),
                     chance(10) ? QVariant(QStringLiteral("Authority %1").arg(pick(30))) : null(), group, renewal});
        };
        const QString noTrainer;
        const int size = qMax(1, p_.groupSize);
        // Only whole groups are made. 12000 grouped trainings in groups of 6 give 2000 groups; 10
        // grouped trainings in groups of 6 give one group, and the other 4 become ungrouped.
        // Members of a group share the procedure, day, trainer and GroupId g, but each employee is
        // drawn separately, so the same employee can appear twice in one group.
        const int grouped = qMin(p_.groupedTrainings, p_.trainings);
        int made = 0;
        for (int g = 1; made + size <= grouped; ++g) {
            const int proc = pick(p_.procedures);
            const QDate day = p_.asOf.addDays(-pick(2200));
            const QString trainer = trainerIds_.isEmpty() ? noTrainer : any(trainerIds_);
            for (int k = 0; k < size; ++k, ++made) record(pick(p_.employees), proc, trainer, day, g);
        }
        for (; made < p_.trainings; ++made) {
            const int emp = pick(p_.employees);
            // value() returns an empty vector for an out-of-range index. Three times in four, the
            // procedure comes from the employee's own required list.
            const QVector<int> &req = required_.value(jobOf_[emp]);
            const int proc = !req.isEmpty() && chance(75) ? any(req) : pick(p_.procedures);
            // The GroupId is an integer-typed null, so ungrouped records store NULL.
            record(emp, proc, trainerIds_.isEmpty() ? noTrainer : any(trainerIds_), p_.asOf.addDays(-pick(2200)),
                   QVariant(QMetaType(QMetaType::Int)));
        }
    }

    QSqlDatabase db_;
    const Params &p_;
    QString *error_;
    std::mt19937 rng_;
    QVector<int> renewal_;            // by procedure number
    QVector<QVector<int>> required_;  // procedure numbers by job title number
    QVector<int> jobOf_;              // job title number by employee number
    QStringList trainerIds_;
};

} // namespace

bool createDatabase(const QString &path, const Params &params, QString *error)
{
    QString why;
    // password::init runs before schema::createDatabase, which takes the dbo password from params.
    password::init();
    if (!schema::createDatabase(path, params.dboPassword, &why)) {
        if (error) *error = why;
        return false;
    }
    // The address of a local variable gives a connection name that no other call running at the
    // same time uses.
    const QString name = QStringLiteral("benchdata-%1").arg(quintptr(&why));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            why = db.lastError().text();
        } else {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
            // One transaction: the whole data set or none of it.
            if (!db.transaction()) {
                why = db.lastError().text();
            } else {
                Generator(db, params, &why).run();
                if (why.isEmpty()) {
                    if (!db.commit()) why = db.lastError().text();
                } else {
                    db.rollback();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Every failure, including a failed open or commit, deletes the file, and the reason is passed
    // back only when error is non-null.
    if (!why.isEmpty()) {
        QFile::remove(path);
        if (error) *error = why;
        return false;
    }
    return true;
}

} // namespace benchdata
