#pragma once
// The rows of a CSV file read into records of one kind: the header mapped on
// the record's columns, every cell checked by its field's rule.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/cli/typed_values.h"
#include "tools/csv/csv_text.h"
#include "tools/csv/faults.h"
#include "tools/csv/key_cells.h"
#include "tools/csv/number_cells.h"
#include "store/record_fields.h"

template <class R>
struct FieldImport {
  float R::*member;
  FieldRule rule;
};

// A field taken in the shape its form types it in.
template <class R>
consteval FieldImport<R> typedImport(float R::*member, WhenBlank blank, bool anyDecimals = false) {
  return {member, {typedShape(member), blank, anyDecimals}};
}

// Where each column is in the header; -1 for a column left out.
struct ColumnMap {
  int key = -1;
  std::vector<int> fields;  // one per FieldImport
  std::size_t width = 0;    // cells a row must have
};

template <class R>
struct ImportedRow {
  int line = 0;
  R record{};
  std::vector<bool> given;               // per FieldImport: the cell held a value
  std::vector<std::string_view> cells;  // per FieldImport: the cell as written, in the row read
  bool decimalComma = false;  // the file's decimal mark is ","
  bool keyRead = false;     // the key cell was accepted
  bool accepted = false;    // and every other cell too
};

// Known columns are the key and every column of the record; those without a
// rule (fields the program computes) are taken and not read. A column whose
// cells may all be empty may be left out: it stands for empty cells.
template <class R>
bool mapColumns(const CsvRow& header, std::span<const FieldImport<R>> rules, FaultList& faults, ColumnMap& map) {
  const std::size_t before = faults.lines.size();
  map = ColumnMap{};
  map.width = header.cells.size();
  map.fields.assign(rules.size(), -1);
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string& name = header.cells[i];
    if (columnIndex(header, name) != static_cast<int>(i)) {
      faults.add(header.line, name, "the column is given twice");
      continue;
    }
    if (sameName(name, kKeyColumn)) {
      map.key = static_cast<int>(i);
      continue;
    }
    bool known = false;
    for (const RecordField<R>& c : fieldsOf<R>()) known = known || sameName(name, c.name);
    if (!known) faults.add(header.line, name, "unknown column");
    for (std::size_t r = 0; r < rules.size(); ++r)
      if (sameName(name, fieldName(rules[r].member))) map.fields[r] = static_cast<int>(i);
  }
  if (map.key < 0) faults.add(header.line, kKeyColumn, "missing column");
  for (std::size_t r = 0; r < rules.size(); ++r)
    if (map.fields[r] < 0 && rules[r].rule.blank == WhenBlank::Refused)
      faults.add(header.line, fieldName(rules[r].member), "missing column");
  return faults.lines.size() == before;
}

// Into out, whose room is taken again row after row; its cells view the row's.
template <class R>
void readRow(const CsvRow& row, const ColumnMap& map, std::span<const FieldImport<R>> rules, bool decimalComma,
             FaultList& faults, ImportedRow<R>& out) {
  out.line = row.line;
  out.record = R{};
  out.keyRead = out.accepted = false;
  out.decimalComma = decimalComma;
  out.given.assign(rules.size(), false);
  out.cells.assign(rules.size(), std::string_view());
  if (!rowFitsHeader(row, map.width, faults)) return;
  const std::size_t before = faults.lines.size();
  const KeyCell key = keyFromCell(row.cells[static_cast<std::size_t>(map.key)]);
  if (key.fault.empty()) {
    out.record.profileKey = key.key;
    out.keyRead = true;
  } else {
    faults.add(row.line, kKeyColumn, key.fault);
  }
  for (std::size_t r = 0; r < rules.size(); ++r) {
    const FieldRule& rule = rules[r].rule;
    const std::string_view name = fieldName(rules[r].member);
    const std::string_view cell =
        map.fields[r] < 0 ? std::string_view() : std::string_view(row.cells[static_cast<std::size_t>(map.fields[r])]);
    float& field = out.record.*rules[r].member;
    out.cells[r] = cell;
    if (cell.empty()) {
      if (rule.blank == WhenBlank::Refused) faults.add(row.line, name, "may not be blank");
      field = rule.blank == WhenBlank::Blank ? blankValue() : 0.0f;
      continue;
    }
    const FieldCell value = fieldCell(cell, rule, decimalComma);
    if (!value.fault.empty()) {
      faults.add(row.line, name, value.fault);
      continue;
    }
    field = value.value;
    out.given[r] = true;
  }
  out.accepted = faults.lines.size() == before;
}

// A key already on an earlier row is a fault at this one. The keys are held
// as their numbers, 4 bytes each in an open table, since a large file's
// rows must not cost more than their text.
struct KeyLines {
  std::vector<std::uint32_t> slots;  // key number + 1; 0 is a free slot
  std::vector<std::pair<std::uint32_t, int>> lines;  // each key number with its line, in row order
  std::size_t used = 0;

  static std::uint32_t numberOf(const ProfileKey& key) {
    return static_cast<std::uint32_t>(keyKilometre(key)) * 1000000u +
           static_cast<std::uint32_t>(std::llround(keyMetres(key) * 100.0));
  }
  // false when the number is there already; true when it is put in.
  bool insert(std::uint32_t number) {
    if (2 * (used + 1) > slots.size()) {
      std::vector<std::uint32_t> old = std::move(slots);
      slots.assign(std::max<std::size_t>(64, old.size() * 2), 0);
      used = 0;
      for (std::uint32_t s : old)
        if (s != 0) insert(s - 1);
    }
    std::size_t i = (number * 2654435761u) & (slots.size() - 1);
    while (slots[i] != 0) {
      if (slots[i] == number + 1) return false;
      i = (i + 1) & (slots.size() - 1);
    }
    slots[i] = number + 1;
    ++used;
    return true;
  }
  template <class R>
  bool firstTime(ImportedRow<R>& row, FaultList& faults) {
    const std::uint32_t number = numberOf(row.record.profileKey);
    if (insert(number)) {
      lines.emplace_back(number, row.line);
      return true;
    }
    row.accepted = false;
    // Past the last fault kept, the line is not looked for: each look is a pass over the rows.
    if (faults.full()) return false;
    int earlier = 0;
    for (const auto& [n, line] : lines)
      if (n == number) earlier = line;
    faults.add(row.line, kKeyColumn,
               quotedText(keyCell(row.record.profileKey)) + " is also on line " + std::to_string(earlier));
    return false;
  }
};

// The index of a rule's field in the rules.
template <class R>
std::size_t ruleIndex(std::span<const FieldImport<R>> rules, float R::*member) {
  for (std::size_t r = 0; r < rules.size(); ++r)
    if (rules[r].member == member) return r;
  return rules.size();
}
