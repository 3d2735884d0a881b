/*
 * Checks a change file before a calculation uses it. With no bad value the call returns and
 * changes nothing; otherwise the first one found is reported and control leaves by exception, so
 * the caller's next line never runs.
 */
#include "app/damaged_values.h"

#include "calc/record_checks.h"
#include "platform/unwind.h"
#include "screen/primitives.h"

template <class Record>
void refuseDamagedChanges(Ui& ui, ProgramState& state, DataFile& changes, const IndexArray& index,
                          std::string_view fileName, ActivityFlag entryStep) {
  const std::optional<UntypableValue> bad = firstUntypableValue<Record>(changes, index, fileName);
  if (!bad) return;
  // Must precede the throw; the main menu's loop leaves the flags as they are.
  state.activityFlags[entryStep] = false;
  const Text message = Text("DATO NO VALIDO EN "_cp) + Text(fileName) + " : PERFIL " + Text(bad->key.text()) + " , " +
                       Text(bad->field);
  showCentred(ui, message, 1, 24);
  waitAnyKey(ui, 25);
  throw RestartAtMainMenu{};
}

// The template's body is visible only here, so a further record type needs its own line to link.
template void refuseDamagedChanges<GeometryRecord>(Ui&, ProgramState&, DataFile&, const IndexArray&,
                                                   std::string_view, ActivityFlag);
template void refuseDamagedChanges<ThicknessRecord>(Ui&, ProgramState&, DataFile&, const IndexArray&,
                                                    std::string_view, ActivityFlag);
