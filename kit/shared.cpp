/*
 * Backs the panels' database calls with message boxes and list helpers. SharedModule passes every
 * statement to its db::Statements member, which calls report on a failure, and report turns each
 * failure into boxes through ShowMessage. ShowMessage keeps OK-only boxes while a write
 * transaction is held and shows them, in order, through sayHeld once none is held. FillList clears
 * a list, fills it through the lists helpers and returns the keys row for row. The lists helpers
 * let one call serve a QListWidget, a keyed::ListView or a QComboBox; any other widget counts as
 * empty and ignores changes.
 */
#include "shared.h"

#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include "keyedlistview.h"
#include <QSignalBlocker>

#include <utility>

namespace kit {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// Both indexes are range-checked, so a row with three fields gives an invalid QVariant for at(3,
// 0), as it does for a negative row.
QVariant KeyArray::at(int field, int row) const
{
    if (row < 0 || row >= rows.size() || field < 0 || field >= rows.at(row).size()) return {};
    return rows.at(row).at(field);
}

SharedModule::SharedModule(QString appTitle, QString company)
    : appTitle_(std::move(appTitle)), company_(std::move(company))
{
    // The callback holds this, and the header deletes copying, so no copy reports through another
    // object.
    statements_.setFailureReport([this](const db::StatementFailure &f) { report(f); });
}

void SharedModule::report(const db::StatementFailure &failure)
{
    // A missing connection shows a single box and none of the per-error boxes.
    if (failure.kind == db::StatementFailure::Kind::NoConnection) {
        // No connection is a programming fault, not a database error; say so plainly.
        ShowMessage(QStringLiteral("There is no open database connection."), QString(), platform::vbExclamation);
        return;
    }
    const bool forQuery = failure.kind == db::StatementFailure::Kind::Query;
    // Each provider error gives two boxes: the formatted report, then the statement alone with
    // only OK.
    for (const db::ProviderError &e : failure.errors) {
        QString text = QStringLiteral("Error !!") + kCrLf + kCrLf + QStringLiteral("Description: ") + e.Description
                       + kCrLf + kCrLf + QStringLiteral("Error Number: ") + db::signedNumber(e.Number) + QLatin1Char('\t')
                       + QStringLiteral("Native Error: ") + db::signedNumber(e.NativeError) + QLatin1Char('\t')
                       + QStringLiteral("SQLState: ") + e.SQLState + kCrLf + kCrLf;
        if (forQuery)
            text += QStringLiteral("Contact ") + company_ + QStringLiteral(" to resolve this issue.") + kCrLf + kCrLf
                    + QStringLiteral("Statement: ") + failure.sql;
        else
            text += QStringLiteral("MODIFICATIONS TO DATABASE HAVE NOT BEEN MADE!");
        ShowMessage(text, QString(), platform::vbInformation);
        ShowMessage(failure.sql, QString(), platform::vbOKOnly);
    }
}

// Both shorter overloads end in the three-argument one with no row count asked for.
bool SharedModule::ExecuteSQL(const QString &sql) { return ExecuteSQL(sql, {}); }

bool SharedModule::ExecuteSQL(const QString &sql, const QVariantList &params)
{
    return ExecuteSQL(sql, params, nullptr);
}

bool SharedModule::ExecuteSQL(const QString &sql, const QVariantList &params, int *rowsAffected)
{
    return statements_.execute(sql, params, rowsAffected);
}

bool SharedModule::ExecuteEach(const QString &sql, const QList<QVariantList> &rows)
{
    return statements_.executeEach(sql, rows);
}

db::RecordsetPtr SharedModule::OpenRecordset(const QString &sql) { return OpenRecordset(sql, {}); }

db::RecordsetPtr SharedModule::OpenRecordset(const QString &sql, const QVariantList &params)
{
    // A null string returns nullptr without running anything. A non-null empty one goes on to the
    // statement side.
    if (sql.isNull()) return nullptr;
    // No events are processed here: a panel reads several queries in a row
    // and would be painted half filled between them. The hourglass says busy.
    const platform::BusyPointer busy;
    return statements_.open(sql, params);
}

bool SharedModule::ReadRows(const QString &sql, const QVariantList &params,
                            const std::function<void(const db::Row &)> &row)
{
    // A null string gives false with no report and no row handed.
    if (sql.isNull()) return false;
    const platform::BusyPointer busy;
    return statements_.readRows(sql, params, row);
}


QString accessUnknownText(const QString &why)
{
    return QStringLiteral("Your access rights could not be read (") + why
           + QStringLiteral("), so what they allow stays off for now.") + kCrLf
           + QStringLiteral("They are read again when you next click or type here.");
}

QString SharedModule::GetScreenAccess(const QString &user, const QString &, const QString &screen)
{
    QString access, why;
    {
        const platform::BusyPointer busy;
        access = statements_.screenAccess(user, screen, &why);
    }
    if (access == db::kAccessUnknown) ShowMessage(accessUnknownText(why), QString(), platform::vbExclamation);
    return access;
}

KeyArray SharedModule::FillList(QWidget *list, const QString &sql, bool skipPlaceholders)
{
    KeyArray keys;
    // Cleared first, so a failed or empty query leaves both the list and the returned keys empty.
    lists::clear(list);
    db::RecordsetPtr rs = OpenRecordset(sql);
    if (!db::hasRow(rs)) return keys;
    const int n = rs->FieldCount();
    while (!rs->isEOF()) {
        QVariantList row;
        QString entry;
        // Field 0 is kept as the key but never shown. Fields 1 to n-1 are kept as read, and each
        // non-null one is shown followed by a space. Fields (7, "Smith", null, "Jo") give the row
        // [7, "Smith", null, "Jo"] and the entry "Smith Jo ".
        row << rs->field(0);
        for (int i = 1; i < n; ++i) {
            const QVariant v = rs->field(i);
            row << v;
            if (!v.isNull()) entry += v.toString() + QLatin1Char(' ');
        }
        // An entry that db::isPlaceholderEntry picks out is listed by its first four characters.
        // With skipPlaceholders it is passed over and gets no key, so keys stay aligned with list
        // entries.
        if (db::isPlaceholderEntry(entry)) {
            entry = entry.left(4);
            if (skipPlaceholders) {
                rs->MoveNext();
                continue;
            }
        }
        keys.rows << row;
        lists::add(list, entry);
        rs->MoveNext();
    }
    return keys;
}

namespace {
// A box kept while a transaction is held, its title already resolved.
struct HeldBox {
    QString prompt, title;
    int buttons = 0;
};
QList<HeldBox> &heldBoxes()
{
    // One list for the whole program, shared by every SharedModule and built at first use.
    static QList<HeldBox> boxes;
    return boxes;
}
} // namespace

int SharedModule::ShowMessage(const QString &prompt, const QString &title, int buttons)
{
    const QString shown = title.isEmpty() ? appTitle_ : title;
    // Only the low three bits, the button set, decide whether a box may wait. The caller then gets
    // OK at once without the user seeing anything.
    if ((buttons & 7) == platform::vbOKOnly && db::Transaction::held() > 0) {
        heldBoxes().append({prompt, shown, buttons});
        return platform::vbOK;
    }
    // Kept boxes come out first, so the user reads them before the new one.
    sayHeld();
    return platform::seam().messageBox(prompt, buttons, shown);
}

void SharedModule::sayHeld()
{
    if (heldBoxes().isEmpty() || db::Transaction::held() > 0) return;
    // The list is emptied before any box is shown, so a box asked for while one of these is open
    // joins a fresh list.
    const QList<HeldBox> boxes = std::exchange(heldBoxes(), {});
    for (const HeldBox &b : boxes) platform::seam().messageBox(b.prompt, b.buttons, b.title);
}

void EnableByAccess(QWidget *control, const QVariant &access, const QVariant &)
{
    // "0", "1", null and the unknown value all disable the control. A null control is ignored.
    if (control) control->setEnabled(access.toString() == QLatin1String("2"));
}

void SelectListItem(QWidget *list, const QString &text)
{
    // The first entry whose trimmed text matches exactly becomes current. With no match nothing is
    // current.
    const QString want = text.trimmed();
    const int n = lists::count(list);
    for (int i = 0; i < n; ++i) {
        if (lists::text(list, i).trimmed() == want) {
            lists::setCurrentIndex(list, i);
            return;
        }
    }
    lists::setCurrentIndex(list, -1);
}

void SearchList(QLineEdit *box, QListWidget *list)
{
    // Both sides are upper-cased and compared over the typed length: "ab" matches "Abbey". Empty
    // text matches the first entry.
    const QString want = box->text().toUpper();
    const int k = want.size();
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().left(k).toUpper() == want) {
            list->setCurrentRow(i);
            list->item(i)->setSelected(true);
            return;
        }
    }
    // No match makes row 0 current, or none when the list is empty.
    list->setCurrentRow(list->count() > 0 ? 0 : -1);
}

void SearchList(QLineEdit *box, keyed::ListView *list)
{
    const int row = list->entries()->findPrefix(box->text());
    // A row found by findPrefix wins. Otherwise row 0, or -1 on an empty list.
    list->setCurrentRow(row >= 0 ? row : list->count() > 0 ? 0 : -1);
}

namespace lists {
int count(QWidget *list)
{
    if (auto *l = qobject_cast<QListWidget *>(list)) return l->count();
    if (auto *v = qobject_cast<keyed::ListView *>(list)) return v->count();
    if (auto *c = qobject_cast<QComboBox *>(list)) return c->count();
    return 0;
}
QString text(QWidget *list, int i)
{
    // An index with no item gives an empty string.
    if (auto *l = qobject_cast<QListWidget *>(list)) return l->item(i) ? l->item(i)->text() : QString();
    if (auto *v = qobject_cast<keyed::ListView *>(list)) return v->text(i);
    if (auto *c = qobject_cast<QComboBox *>(list)) return c->itemText(i);
    return {};
}
int currentIndex(QWidget *list)
{
    if (auto *l = qobject_cast<QListWidget *>(list)) return l->currentRow();
    if (auto *v = qobject_cast<keyed::ListView *>(list)) return v->currentRow();
    if (auto *c = qobject_cast<QComboBox *>(list)) return c->currentIndex();
    return -1;
}
void setCurrentIndex(QWidget *list, int i)
{
    if (auto *l = qobject_cast<QListWidget *>(list)) {
        l->setCurrentRow(i);
        // The item is also marked selected. An index out of range has no item and is skipped.
        if (i >= 0 && l->item(i)) l->item(i)->setSelected(true);
    } else if (auto *v = qobject_cast<keyed::ListView *>(list)) {
        v->setCurrentRow(i);
    } else if (auto *c = qobject_cast<QComboBox *>(list)) {
        c->setCurrentIndex(i);
    }
}
// Clearing and adding never count as a pick: no selection handler runs.
void clear(QWidget *list)
{
    const QSignalBlocker block(list);
    if (auto *l = qobject_cast<QListWidget *>(list)) l->clear();
    else if (auto *v = qobject_cast<keyed::ListView *>(list)) v->entries()->reset({}, {});
    else if (auto *c = qobject_cast<QComboBox *>(list)) c->clear();
}
void add(QWidget *list, const QString &t)
{
    if (auto *l = qobject_cast<QListWidget *>(list)) {
        l->addItem(t);
    } else if (auto *v = qobject_cast<keyed::ListView *>(list)) {
        v->entries()->add(t, QVariant());
    } else if (auto *c = qobject_cast<QComboBox *>(list)) {
        // A combo box selects its first entry by itself; a list filled by code has no pick yet.
        const QSignalBlocker block(c);
        const bool wasEmpty = c->count() == 0;
        c->addItem(t);
        // Only the first addition clears the combo's own pick, so it stays without a current entry
        // until one is chosen. Later additions leave the current entry alone.
        if (wasEmpty) c->setCurrentIndex(-1);
    }
}
} // namespace lists

} // namespace kit
