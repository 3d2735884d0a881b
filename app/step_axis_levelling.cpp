// Step 5: two levelling readings on the new axis between every two
// consecutive profiles. Points of an earlier run are offered one by one.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "store/file_scope.h"
#include "calc/record_checks.h"
#include "forms/help_screens.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/file_names.h"
#include "view/record_browser.h"
#include "view/record_panel.h"

namespace {

struct AxisEntry {
  Ui& ui;
  ProgramState& state;
  DataFile& points;  // the new INTERLEV.DAT, or its scratch copy
  IndexArray index;  // over points
};

// "DATOS  DE  NIVELACION  ENTRE  LOS  PERFILES  : " and the two profiles in
// reverse, between two beeps; three blocks when earlier points are offered.
void writeHeading(Ui& ui, const ProfileKey& p, const ProfileKey& q, bool earlierPoints) {
  Screen& s = ui.screen;
  moveCursor(s, 5, 3);
  writeText(s, "DATOS  DE  NIVELACION  ENTRE  LOS  PERFILES  : "_cp);
  s.colour = attr::Reverse;
  errorBeep(ui);
  const Text blocks(earlierPoints ? 3 : 2, static_cast<char>(219));
  writeText(s, Text(" ") + Text(p.text()) + " " + blocks + " " + Text(q.text()) + " ");
  newLine(s);
  s.colour = attr::Normal;
  errorBeep(ui);
}

void insertPoint(AxisEntry& e) { insertOrCorrectRecord(e.ui, e.state, e.points, kinds::LevellingShort, e.index, KeyRange::StrictlyBetween,
                        BrowseMode::Edit); }

// An earlier point shown on its panel: kept as it is, or replaced by a new one.
void offerEarlierPoint(AxisEntry& e, DataFile& old, const IndexEntry& point) {
  Screen& s = e.ui.screen;
  newLine(s);
  const int row = s.cursorRow;
  showRecordPanel(e.ui, e.state, kinds::LevellingShort, old, point.record);
  if (askYesNo(e.ui, "SON  CORRECTOS  ESTOS  DATOS"_cp, 2, s.cursorRow + 1) != 0) {
    AxisLevelRecord record;
    readRecord(old, point.record, record);
    const std::int32_t number = e.points.count + 1;
    writeRecord(e.points, number, record);
    insertInOrder(e.index, IndexEntry{point.key, number});
  } else {
    clearArea(e.ui, 60, 7, row, 0);
    insertPoint(e);
  }
}

// A point holding a value no form can type is not offered: a new one is typed.
bool damaged(DataFile& old, const IndexEntry& point) {
  AxisLevelRecord record;
  return readRecord(old, point.record, record) && untypableValue(record).has_value();
}

void enterNewPoints(AxisEntry& e) {
  const IndexArray& profiles = e.state.profileIndex;
  for (std::size_t g = 1; g < profiles.size(); ++g) {
    const ProfileKey& p = profiles[g - 1].key;
    const ProfileKey& q = profiles[g].key;
    e.state.stretchBounds = StretchBounds{p, q};
    writeHeading(e.ui, p, q, false);
    newLine(e.ui.screen);
    insertPoint(e);
    newLine(e.ui.screen);
    insertPoint(e);
    clearWindow(e.ui.screen);
  }
}

// Every earlier point strictly inside an interval is offered in key order
// until the interval has its two points; later ones there are dropped, so the
// axis points stay two an interval.
void reviewEarlierPoints(AxisEntry& e, DataFile& old, const IndexArray& oldIndex) {
  const IndexArray& profiles = e.state.profileIndex;
  std::size_t j = 0;
  for (std::size_t g = 1; g < profiles.size(); ++g) {
    const ProfileKey& p = profiles[g - 1].key;
    const ProfileKey& q = profiles[g].key;
    e.state.stretchBounds = StretchBounds{p, q};
    writeHeading(e.ui, p, q, true);
    int k = 0;
    for (std::size_t h = j; h < oldIndex.size(); ++h) {
      const IndexEntry& point = oldIndex[h];
      if (point.key <= p) continue;
      if (point.key >= q) {
        j = h;
        break;
      }
      if (k == 2 || damaged(old, point)) continue;
      offerEarlierPoint(e, old, point);
      ++k;
    }
    for (; k < 2; ++k) {
      newLine(e.ui.screen);
      insertPoint(e);
    }
    clearWindow(e.ui.screen);
  }
}

// The earlier INTERLEV.DAT stays whole where it is while the new points are
// gathered in a private scratch copy; only the finished file replaces it.
// Returns the new INTERLEV.DAT, open.
DataFile& rebuildFromEarlierPoints(Ui& ui, ProgramState& state, FileScope& files, DataFile& interlev) {
  IndexArray oldIndex;
  loadIndex(interlev, oldIndex);
  DataFile& scratch = files.openScratch(kAxisLevellingFile, AxisLevelRecord::length);
  const std::string scratchPath = scratch.path;
  files.makeCurrent(scratch);
  AxisEntry e{ui, state, scratch, {}};
  reviewEarlierPoints(e, interlev, oldIndex);
  clearWholeScreen(ui.screen);
  flushFile(scratch.handle);
  files.close(scratch);
  files.close(interlev);
  renameFile(scratchPath, files.pathOf(kAxisLevellingFile));
  return files.open(kAxisLevellingFile, AxisLevelRecord::length);
}

}  // namespace

bool runAxisLevellingStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  const IndexArray& profiles = state.profileIndex;
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile* points = nullptr;
  if (profiles.size() >= 2) {
    helpAxisLevelling(ui, state.activityTitle);
    drawTitledWindow(ui, state.activityTitle, Screen::Rows);
    DataFile& interlev = files.open(kAxisLevellingFile, AxisLevelRecord::length);
    files.makeCurrent(interlev);
    numLockOn(ui);
    if (interlev.count == 0) {
      AxisEntry e{ui, state, interlev, {}};
      enterNewPoints(e);
      points = &interlev;
    } else {
      points = &rebuildFromEarlierPoints(ui, state, files, interlev);
    }
    numLockOff(ui);
  } else {
    // One profile has no interval between profiles: nothing is asked, and
    // no axis point belongs to the stretch.
    points = &files.openEmpty(kAxisLevellingFile, AxisLevelRecord::length);
  }
  if (!profiles.empty()) state.stretchBounds = StretchBounds{profiles.front().key, profiles.back().key};
  loadIndex(*points, state.intermediateIndex);
  setWindow(ui.screen, 1, Screen::Rows);
  return true;
}
