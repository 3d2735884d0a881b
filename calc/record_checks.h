#pragma once
// Values of the input files that no form can type: not finite, or larger
// than the form's field holds by orders of magnitude. They come only from a
// damaged or foreign file, and a calculation must refuse them rather than
// carry them into its output files.

#include <optional>
#include <string>
#include <string_view>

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

// The same for the usable ends of the levellings, which the levelling step
// computes and the drawings read.
std::optional<UntypableValue> firstUntypableUsableEnd(DataFile& file, const IndexArray& index, std::string_view name);

// What the calculation chain reads of the entry files: the geometry of the
// profiles, the change points of PERALTES.DAT and THICKNES.DAT within the
// stretch, the levellings of the profiles and every axis point, in the order
// the steps read them.
std::optional<UntypableValue> firstUntypableInput(const std::string& workingDirectory, const IndexArray& profiles,
                                                  const IndexArray& axisPoints);

// The first key of the index that is not in the form the key editor builds
// (" 12+ 045.67"): garbage bytes, or a foreign layout.
std::optional<ProfileKey> firstMalformedKey(const IndexArray& index);

// The first key that two entries of a sorted index share.
std::optional<ProfileKey> firstDuplicateKey(const IndexArray& index);
