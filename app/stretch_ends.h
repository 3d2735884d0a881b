#pragma once
// Steps 3 and 7: a change file must hold the origin and the end of the
// stretch. A missing one is typed on its form, on a cleared screen under its
// blinking message, and appended to the file for later runs.

#include <string>
#include <string_view>

#include "app/damaged_values.h"
#include "calc/steps.h"
#include "platform/console.h"
#include "screen/primitives.h"
#include "store/data_file.h"
#include "store/file_scope.h"
#include "store/index.h"
#include "store/program_state.h"

struct StretchEndMessages {
  std::string_view origin;
  int originBlanks;  // what erases it: the message's own width or more
  std::string_view end;
  int endBlanks;
  int formRow;  // the form's top row
};

namespace stretch_ends {

// The change record of an index entry; the held record when there is none.
template <class Record>
Record changeAt(DataFile& changes, const IndexArray& index, std::size_t entry, const Record& held) {
  Record record = held;
  if (entry < index.size()) readRecord(changes, index[entry].record, record);
  return record;
}

template <class Record, class Form>
void typeMissingChange(Ui& ui, std::string_view message, int blanks, int formRow, const ProfileKey& key,
                       Record& record, DataFile& changes, IndexArray& changeIndex, Form typeForm) {
  Screen& s = ui.screen;
  clearWholeScreen(s);
  errorBeep(ui);
  showCentred(ui, message, 1, 25);
  record.profileKey = key;
  moveCursor(s, formRow, 1);
  typeForm(ui, record);
  showCentred(ui, std::string(static_cast<std::size_t>(blanks), ' '), 0, 25);
  writeRecord(changes, changes.count + 1, record);
  loadIndex(changes, changeIndex);
}

}  // namespace stretch_ends

// Asks for the origin, then the end, when the change index does not start
// and end at the first and last profile; the index is reloaded after each.
// held is the record a form starts from when the file is empty.
template <class Record, class Form>
void completeStretchEnds(Ui& ui, const StretchEndMessages& m, const IndexArray& profiles, const Record& held,
                         DataFile& changes, IndexArray& changeIndex, Form typeForm) {
  using namespace stretch_ends;
  Record origin = changeAt(changes, changeIndex, 0, held);
  if (changeIndex.empty() || origin.profileKey != profiles.front().key)
    typeMissingChange(ui, m.origin, m.originBlanks, m.formRow, profiles.front().key, origin, changes, changeIndex,
                      typeForm);
  Record end = changeAt(changes, changeIndex, changeIndex.size() - 1, held);
  if (end.profileKey != profiles.back().key)
    typeMissingChange(ui, m.end, m.endBlanks, m.formRow, profiles.back().key, end, changes, changeIndex, typeForm);
}

// Steps 3 and 7's check of their change file, once the calculation has
// opened it: made the current file, its missing ends typed, then a value no
// form can type refused (back to its entry step).
template <class Record, class Form>
ChangesCheck stretchEndsCompleted(Ui& ui, ProgramState& state, FileScope& files, std::string_view name,
                                  const StretchEndMessages& m, const Record& held, ActivityFlag entryStep,
                                  Form typeForm) {
  return [&ui, &state, &files, name, &m, &held, entryStep, typeForm](DataFile& changes, IndexArray& changeIndex) {
    files.makeCurrent(changes);
    completeStretchEnds(ui, m, state.profileIndex, held, changes, changeIndex, typeForm);
    refuseDamagedChanges<Record>(ui, state, changes, changeIndex, name, entryStep);
  };
}
