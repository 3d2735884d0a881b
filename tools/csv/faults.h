#pragma once
// The faults found in a CSV file, reported as FILE.csv:LINE: COLUMN: reason.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// "1 point", "2 points": n and the word, with an "s" unless n is 1.
std::string plural(int n, std::string_view word);

struct FaultList {
  static constexpr std::size_t kMost = 20;
  std::string file;  // as the command line names it
  std::vector<std::string> lines;

  // Faults past the twentieth are not kept.
  void add(int line, std::string_view column, std::string_view reason);
  void add(int line, std::string_view reason);
  bool empty() const { return lines.empty(); }
  bool full() const { return lines.size() >= kMost; }
};
