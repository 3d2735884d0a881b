/*
 * Builds fault lines as text and keeps them up to the limit, the column form of add passing
 * through the other, which tests for room.
 */
#include "tools/csv/faults.h"

#include "tools/cli/typed_values.h"

std::string plural(int n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

void FaultList::add(int line, std::string_view column, std::string_view reason) {
  add(line, printableStart(column) + ": " + std::string(reason));
}

void FaultList::add(int line, std::string_view reason) {
  if (full()) return;
  lines.push_back(printable(file) + ":" + std::to_string(line) + ": " + std::string(reason));
}
