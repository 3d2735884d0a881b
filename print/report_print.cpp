#include <optional>

#include "print/report.h"
#include "print/report_lines.h"
#include "screen/primitives.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/index.h"

namespace {

constexpr int kLinesPerPage = 50;
const Text kPageStart = "\x1b@\x0f";  // printer reset, condensed printing
const Text kFormFeed = "\x0c";

// The change points of the structural design, for report 4's change lines.
struct ChangeMarks {
  IndexArray index;
  std::size_t next = 1;  // entry 2: entry 1 is the origin of the stretch

  bool active() const { return index.size() >= 2; }
  bool dueBefore(const ProfileKey& key) const { return active() && key >= index[next].key; }
  void advance() {
    if (next + 1 < index.size()) ++next;
  }
};

void openChangeMarks(ProgramState& state, DataFile& file, ChangeMarks& marks) {
  openIndexedFile(file, marks.index, dataFilePath(state.workingDirectory, kThicknessChangesFile),
                  ThicknessRecord::length);
  // The end of the stretch is no change: no record key reaches 11 bytes of 255.
  if (!marks.index.empty()) marks.index.back().key = highestKey();
}

template <class Record>
std::optional<Text> lineOf(DataFile& file, std::int32_t number, Text (*format)(const Record&)) {
  Record record;
  if (!readRecord(file, number, record)) return std::nullopt;
  return format(record);
}

std::optional<Text> mainLine(int report, DataFile& file, std::int32_t number) {
  switch (report) {
    case 1: return lineOf(file, number, geometryLine);
    case 2: return lineOf(file, number, levellingLine);
    case 3: return lineOf(file, number, thicknessLine);
    case 4: return lineOf(file, number, regularizationLine);
    case 5: return lineOf(file, number, longitudinalLine);
    default: return std::nullopt;
  }
}

std::optional<Text> secondLine(int report, DataFile& file, std::int32_t number) {
  switch (report) {
    case 1: return lineOf(file, number, geometryLine);
    case 2: return lineOf(file, number, axisLevelLine);
    case 4: return lineOf(file, number, intermediateRegularizationLine);
    default: return std::nullopt;
  }
}

// The merged list numbers the second file's records after the main file's,
// so that each entry prints its own record: looked up by key, two records
// of one key (a damaged file) would print the first twice and the other never.
IndexArray mergedEntries(const IndexArray& mainIndex, std::int32_t mainCount, const IndexArray& secondIndex) {
  IndexArray merged = mainIndex;
  for (IndexEntry e : secondIndex) {
    e.record += mainCount;
    merged.push_back(e);
  }
  return merged;
}

std::optional<Text> entryLine(int report, const IndexEntry& entry, DataFile& mainFile, DataFile& secondFile) {
  if (entry.record <= mainFile.count) return mainLine(report, mainFile, entry.record);
  return secondLine(report, secondFile, entry.record - mainFile.count);
}

void openReportFile(ProgramState& state, const ReportFile& wanted, DataFile& file, IndexArray& index) {
  if (wanted.name.empty()) return;
  openIndexedFile(file, index, dataFilePath(state.workingDirectory, wanted.name), wanted.recordLength);
}

void sendPageFrame(ProgramState& state, const ReportRequest& request, int page, PrinterChannel& channel) {
  printerWrite(channel, kPageStart);
  printerWrite(channel, pageHeadingLine(page, state.directoryLabel));
  printerWrite(channel, "\n");
  printerWrite(channel, titleLine(request.title));
  printerWrite(channel, "\n");
  printerWrite(channel, columnHeadings(request.number));
  printerWrite(channel, "\n");
}

}  // namespace

ReportRequest reportForItem(int item, const Text& title) {
  switch (item) {
    case 1:
      return {1, {kPlatformFile, GeometryRecord::length}, {kIntermediateGeometryFile, GeometryRecord::length}, title};
    case 2:
      return {2, {kLevellingFile, LevellingRecord::length}, {kAxisLevellingFile, AxisLevelRecord::length}, title};
    case 3: return {3, {kLongitudinalFile, LongitudinalRecord::length}, {}, title};
    case 4:
      return {4, {kRegularizationFile, RegularizationRecord::length},
              {kIntermediateRegularizationFile, IntermediateRegularizationRecord::length}, title};
    case 5: return {5, {kLongitudinalFile, LongitudinalRecord::length}, {}, title};
    default: return {};
  }
}

void printReport(Ui& ui, ProgramState& state, const ReportRequest& request, PrinterChannel& channel) {
  DataFile thicknessFile, mainFile, secondFile;
  ChangeMarks marks;
  if (request.number == 4) openChangeMarks(state, thicknessFile, marks);
  IndexArray mainIndex, secondIndex;
  openReportFile(state, request.main, mainFile, mainIndex);
  openReportFile(state, request.second, secondFile, secondIndex);

  IndexArray merged = mergedEntries(mainIndex, mainFile.count, secondIndex);
  if (merged.empty()) {
    showNoRecords(ui);
  } else {
    sortIndex(merged);
  }

  std::size_t current = 0;
  for (int page = 1; current < merged.size(); ++page) {
    sendPageFrame(state, request, page, channel);
    // Change lines count towards the lines of the page.
    for (int lines = 0; lines < kLinesPerPage && current < merged.size();) {
      const ProfileKey& key = merged[current].key;
      if (request.number == 4 && marks.dueBefore(key)) {
        printerWrite(channel, thicknessChangeLine());
        marks.advance();
        ++lines;
        continue;
      }
      if (auto line = entryLine(request.number, merged[current], mainFile, secondFile)) {
        printerWrite(channel, *line);
        ++lines;
      }
      ++current;
    }
    printerWrite(channel, kFormFeed);
  }

  if (thicknessFile.handle.isOpen()) closeDataFile(thicknessFile);
  if (mainFile.handle.isOpen()) closeDataFile(mainFile);
  if (secondFile.handle.isOpen()) closeDataFile(secondFile);
}
