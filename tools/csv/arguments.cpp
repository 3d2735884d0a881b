/*
 * Parses the words after the program's name against a table giving each command its positional
 * arguments and options. One pass sorts the words, checking options and storing their values at
 * once; the positionals are counted at the end, when all are known. Faults come back as an error
 * line, except a bad --km-lengths list, which ends the run inside kmLengthsOption.
 */
#include "tools/csv/arguments.h"

#include <algorithm>

#include "tools/cli/shared_options.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/measurement_table.h"

namespace {

struct CommandShape {
  const char* name;
  CsvCommand command;
  std::vector<const char*> positionals;  // after DIR
  std::vector<const char*> options;
};

// One static table is handed out by reference, so the begin and end iterators taken from separate
// calls belong to the same vector.
const std::vector<CommandShape>& commands() {
  static const std::vector<CommandShape> table = {
      {"export", CsvCommand::Export, {}, {"--out", "--km-lengths", "--decimal-comma", "--density", "--tack-coat"}},
      {"import", CsvCommand::Import, {"FILE.csv"}, {"--into", "--replace", "--decimal-comma"}},
      {"survey", CsvCommand::Survey, {"POINTS.csv"}, {"--km-lengths", "--decimal-comma"}},
  };
  return table;
}

// Must agree with the branches of parseCsvArguments that read words[++i]: this test is what makes
// sure a next word exists for them.
bool takesValue(const std::string& option) {
  return option == "--out" || option == "--km-lengths" || option == "--into" || option == "--density";
}

ParsedArguments refused(const std::string& error) { return {std::nullopt, error}; }

}  // namespace

ParsedArguments parseCsvArguments(const std::vector<std::string>& words) {
  // Help wins wherever it stands, even after an unknown command; a default CsvArguments already
  // carries the Help command.
  if (std::find(words.begin(), words.end(), "--help") != words.end()) return {CsvArguments{}, {}};
  if (words.empty()) return refused("missing the command: export, import or survey");
  const auto shape = std::find_if(commands().begin(), commands().end(),
                                  [&](const CommandShape& c) { return words[0] == c.name; });
  if (shape == commands().end()) return refused("unknown command " + quotedText(words[0]));
  CsvArguments a;
  a.command = shape->command;
  std::vector<std::string> positionals;
  std::vector<std::string> seen;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (!w.starts_with("--")) {
      positionals.push_back(w);
      continue;
    }
    // Checked against this command's own list, so --replace is unknown to export although import
    // takes it.
    if (std::find(shape->options.begin(), shape->options.end(), w) == shape->options.end())
      return refused("unknown option " + quotedText(w) + " for " + shape->name);
    if (std::find(seen.begin(), seen.end(), w) != seen.end()) return refused(w + " is given twice");
    seen.push_back(w);
    // An empty list of lengths is one: a stretch on one kilometre needs none.
    if (takesValue(w) && (i + 1 >= words.size() || (words[i + 1].empty() && w != "--km-lengths")))
      return refused(w + " needs " +
                     (w == "--out"       ? "a folder"
                      : w == "--into"    ? "a file name"
                      : w == "--density" ? "LAYER=T/M3[,...]"
                                         : "KM=LENGTH[,...]"));
    // The value branches advance i themselves, so that the loop does not meet the value again as a
    // positional.
    if (w == "--out") {
      a.outFolder = words[++i];
    } else if (w == "--into") {
      a.into = words[++i];
    } else if (w == "--km-lengths") {
      a.kmLengths = kmLengthsOption(w, words[++i]);
    } else if (w == "--decimal-comma") {
      a.decimalComma = true;
    } else if (w == "--density") {
      LayerDensities densities;
      if (auto refusal = parseDensities(words[++i], densities)) return refused(*refusal);
      a.densities = densities;
    } else if (w == "--tack-coat") {
      a.tackCoat = true;
    } else {
      // Only --replace is left here. An option added to the table without a branch of its own
      // above would silently set replace.
      a.replace = true;
    }
  }
  // DIR counts as one, so import and survey want 2 positionals and export wants 1.
  const std::size_t wanted = 1 + shape->positionals.size();
  if (positionals.empty() || positionals[0].empty()) return refused("missing DIR");
  // DIR is present here, so the number given less one is the index of the first one lacking:
  // import with DIR alone gives 0, "FILE.csv".
  if (positionals.size() < wanted) return refused(std::string("missing ") + shape->positionals[positionals.size() - 1]);
  if (positionals.size() > wanted) return refused("unexpected argument " + quotedText(positionals[wanted]));
  a.directory = positionals[0];
  if (wanted > 1) a.csvFile = positionals[1];
  return {a, {}};
}
