#pragma once
// The panel kit: everything a panel library builds its panels from.
//
//   panel.h          PanelApi (what a container calls), PanelBase (the QWidget) and
//                    StandInPanel (the tab of a panel not built in)
//   editsection.h    one Edit/Save machine per frame; Lock kinds of its fields; a
//                    separate Edit button, Delete reading Cancel, Save usable on a change
//   recordpicker.h   the main list or tree: asks "Update Changes?", shows by key
//   selectionguard.h a list's or tree's pick asked about before its highlight moves
//   keyedlist.h      list, combo and tree entries that carry their record's key
//   keyedlistview.h  a list of thousands by key behind a model: kept sorted, several
//                    picked with Ctrl and Shift, entries taken out and added back in place
//   fieldtable.h     declarative fields: build (or take the panel's boxes), clear, show by
//                    column name, lock, collect values, or only the columns the user changed;
//                    the rules every screen keeps: checks on touched fields only, a refusal
//                    keeps the text, a date that goes with a flag, a pick list holding the
//                    stored entry (pick and Yes/No choice kinds)
//   typinglimit.h    a limit on what is typed into a text box, never on the stored text it shows
//   picturefield.h   a picture as bytes with Unchanged / New / Cleared
//   boundwrite.h     runs the bound statements of data/boundstatements.h (INSERT / UPDATE /
//                    DELETE / SELECT); inTransaction; writeChanges: a stored record's
//                    changes, never over a change made elsewhere
//   formkit.h        heading, notes, form rows, groups, button rows (Qt layouts)
//   valuerules.h     bounds and messages per kind of field: name, money, date, renewal, picture
//   containerbase.h  every container: tab strips (nested), access pass, save order,
//                    record relay, panels made when first shown; tab handling of its
//                    own by overriding
//   progids.h        the containers' ProgIDs and the screen codes
//
// A list panel with one frame, in short:
//
//   class DeptPanel : public kit::PanelBase {
//   public:
//       DeptPanel(kit::SharedModule &m) : PanelBase(m) {
//           fields_ = new kit::FieldTable({
//               kit::FieldSpec("DeptId", "Department &Code *", "DepartmentID", 10).keyField(),
//               kit::FieldSpec("DeptName", "Department &Name *", "DepartmentName", 255),
//               kit::FieldSpec("Inactive", "&Inactive", "InActive").as(kit::FieldKind::Check),
//               kit::FieldSpec("From", "Active &From", "ActiveFromDate", 10).date(),
//           }, this);
//           auto *save = layout::button("Save", "Save"), *add = layout::button("New Department", "NewDept");
//           section_ = addSection(save);                  // captions "Edit" / "Save"
//           section_->setNewButton(add);
//           fields_->attach(*section_);
//           section_->validate = [this] { return checkFields(); };
//           section_->write = [this] { return writeRow(); };
//           section_->saved = [this] { reload(); picker_->pick(savedKey_); };   // show what was saved
//           section_->cancelNew = [this] { reload(); };
//           section_->prepareNew = [this] { fields_->clear(); picker_->forget(); };
//           picker_ = new kit::RecordPicker(list_, *section_, "Department");
//           picker_->show = [this](const QVariant &key) {   // false: the read failed
//               db::RecordsetPtr rs = kit::open(module(), db::selectWhere("tblDepartment", fields_->columns(),
//                                                                         {{"DepartmentID", key}}));
//               if (db::hasRow(rs)) fields_->show(*rs);
//               return db::hasRow(rs);
//           };
//           auto *page = layout::page(this, "Department", layout::requiredNote());
//           auto *form = layout::form();
//           fields_->addRows(form);
//           page->addLayout(layout::columns({listColumn, form}));
//           page->addLayout(layout::buttonRow({add, save}));
//       }
//   protected:
//       void load() override {            // setControl, first time or after reset()
//           section_->clear();
//           fields_->clear();
//           keyed::fill(module(), list_, db::selectWhere("tblDepartment", {"DepartmentID", "DepartmentName"},
//                                                        {}, "DepartmentName"));
//           if (!picker_->pickFirst() && canWrite()) section_->startNew();
//       }
//       bool writeRow() {                 // a stored record goes by its key as stored, never the box
//           if (section_->isInsert()) {
//               savedKey_ = fields_->value("DepartmentID");
//               return kit::run(module(), db::insertInto("tblDepartment", fields_->values()));
//           }
//           savedKey_ = picker_->shownKey();   // only what the user changed, never over a change made elsewhere
//           return kit::writeChanges(module(), "tblDepartment", fields_->changes(), {{"DepartmentID", savedKey_}});
//       }
//   };
//
// Several statements in one save: kit::inTransaction(module(), [&] { return a() && b(); }).
// A panel whose record another panel follows calls announce("employee", key);
// the container hands it to the other panels' recordChanged.
#include "boundwrite.h"
#include "containerbase.h"
#include "editsection.h"
#include "fieldtable.h"
#include "formkit.h"
#include "keyedlist.h"
#include "keyedlistview.h"
#include "panel.h"
#include "picturefield.h"
#include "typinglimit.h"
#include "progids.h"
#include "recordpicker.h"
#include "selectionguard.h"
#include "valuerules.h"
#include "shared.h"
