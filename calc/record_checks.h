#pragma once
// Values of the input files that no form can type: not finite, or larger
// than the form's field holds by orders of magnitude. They come only from a
// damaged or foreign file, and a calculation must refuse them rather than
// carry them into its output files.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/stretch_inputs.h"
#include "store/data_file.h"
#include "store/index.h"
#include "store/records.h"

struct UntypableValue {
  std::string_view file;   // "LEVELING.DAT"; empty from the record checks alone
  ProfileKey key;
  std::string_view field;  // the field's name, "axisReading"
  float value = 0;
};

// The first field of the record that a calculation reads and that holds such
// a value. A blank field passes.
std::optional<UntypableValue> untypableValue(const GeometryRecord& record);
std::optional<UntypableValue> untypableValue(const LevellingRecord& record);
std::optional<UntypableValue> untypableValue(const AxisLevelRecord& record);
std::optional<UntypableValue> untypableValue(const ThicknessRecord& record);
// The computed files, every field as the steps write it from typed values.
std::optional<UntypableValue> untypableValue(const RegularizationRecord& record);
std::optional<UntypableValue> untypableValue(const IntermediateRegularizationRecord& record);
std::optional<UntypableValue> untypableValue(const LongitudinalRecord& record);

// The first such value in the records of an open file that the index names.
template <class Record>
std::optional<UntypableValue> firstUntypableValue(DataFile& file, const IndexArray& index, std::string_view name);

// The same of one record of a file read whole, named by its index entry;
// nothing too for a record the read did not reach.
template <class Record>
std::optional<UntypableValue> untypableRecord(const RecordsRead& file, const IndexEntry& entry, std::string_view name);
// The first such record among entries of its index, in their order.
template <class Record>
std::optional<UntypableValue> firstUntypableValue(const RecordsRead& file, std::span<const IndexEntry> entries,
                                                  std::string_view name);
// The first levelling whose usable ends hold one, in the order of the index:
// the levelling step computes them and the drawings read them.
std::optional<UntypableValue> firstUntypableUsableEnd(const RecordsRead& file, std::string_view name);

// The first key of a sorted index that is not in the form the key editor
// builds (" 12+ 045.67": not garbage bytes, nor a foreign layout), or else
// the first key two of its entries share.
struct KeyProblem {
  enum class Kind { None, Malformed, Twice } kind = Kind::None;
  ProfileKey key;
};
KeyProblem firstKeyProblem(const IndexArray& index);
