#include <algorithm>
#include <optional>

#include "store/folder_state.h"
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

// The change points of the structural design, for the regularization report's change lines.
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
  constexpr DataFileSpec changes = dataFile(kThicknessChangesFile);
  openIndexedFile(file, marks.index, dataFilePath(state.workingDirectory, changes.name), changes.recordLength);
  // The end of the stretch is no change: no record key reaches 11 bytes of 255.
  if (!marks.index.empty()) marks.index.back().key = highestKey();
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

std::optional<Text> entryLine(const Report& report, const IndexEntry& entry, DataFile& mainFile,
                              DataFile& secondFile) {
  if (entry.record <= mainFile.count) return report.main.line(mainFile, entry.record);
  if (!report.second.line) return std::nullopt;
  return report.second.line(secondFile, entry.record - mainFile.count);
}

void openReportFile(ProgramState& state, const ReportFile& wanted, DataFile& file, IndexArray& index) {
  if (wanted.file.name.empty()) return;
  openIndexedFile(file, index, dataFilePath(state.workingDirectory, wanted.file.name), wanted.file.recordLength);
}

// A report that prints computed results: of a computed file, of PLATFORM.DAT's
// computed geometry, or figures computed from the files.
bool ofComputedResults(const Report& report) {
  return report.computed != nullptr || report.main.file.name == kPlatformFile ||
         isComputedFile(report.main.file.name) || isComputedFile(report.second.file.name);
}

void sendPageFrame(ProgramState& state, const ReportRequest& request, const Text& headings, int page,
                   PrinterChannel& channel) {
  printerWrite(channel, kPageStart);
  printerWrite(channel, pageHeadingLine(page, state.directoryLabel));
  if (request.notCurrent) printerWrite(channel, notCurrentLine());
  printerWrite(channel, "\n");
  printerWrite(channel, titleLine(request.title));
  printerWrite(channel, "\n");
  printerWrite(channel, headings);
  printerWrite(channel, "\n");
}

// A computed report's groups of lines, as many whole groups a page as its
// lines allow (a group longer than a page goes alone).
void printComputed(ProgramState& state, const ReportRequest& request, const ComputedReport& computed,
                   PrinterChannel& channel) {
  std::size_t current = 0;
  for (int page = 1; current < computed.groups.size(); ++page) {
    sendPageFrame(state, request, computed.headings, page, channel);
    for (int lines = 0; current < computed.groups.size();) {
      const Text& group = computed.groups[current];
      const auto count = static_cast<int>(std::count(group.begin(), group.end(), '\n'));
      if (lines > 0 && lines + count > kLinesPerPage) break;
      printerWrite(channel, group);
      lines += count;
      ++current;
    }
    printerWrite(channel, kFormFeed);
  }
}

}  // namespace

void printReport(Ui& ui, ProgramState& state, const ReportRequest& asked, PrinterChannel& channel) {
  ReportRequest request = asked;
  const Report& report = *request.report;
  request.notCurrent = ofComputedResults(report) && resultsNotCurrent(state.workingDirectory);
  if (report.computed) {
    if (const std::optional<ComputedReport> computed = report.computed(ui, state))
      printComputed(state, request, *computed, channel);
    return;
  }
  DataFile thicknessFile, mainFile, secondFile;
  ChangeMarks marks;
  if (report.thicknessChangeLines) openChangeMarks(state, thicknessFile, marks);
  IndexArray mainIndex, secondIndex;
  openReportFile(state, report.main, mainFile, mainIndex);
  openReportFile(state, report.second, secondFile, secondIndex);

  IndexArray merged = mergedEntries(mainIndex, mainFile.count, secondIndex);
  if (merged.empty()) {
    showNoRecords(ui);
  } else {
    sortIndex(merged);
  }

  std::size_t current = 0;
  for (int page = 1; current < merged.size(); ++page) {
    sendPageFrame(state, request, report.columnHeadings(), page, channel);
    // Change lines count towards the lines of the page.
    for (int lines = 0; lines < kLinesPerPage && current < merged.size();) {
      const ProfileKey& key = merged[current].key;
      if (report.thicknessChangeLines && marks.dueBefore(key)) {
        printerWrite(channel, thicknessChangeLine());
        marks.advance();
        ++lines;
        continue;
      }
      if (auto line = entryLine(report, merged[current], mainFile, secondFile)) {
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
