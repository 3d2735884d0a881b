#pragma once
// The kilometre table of a stretch built from the lengths of --km-lengths,
// refused alike by every tool that measures road distances.

#include <map>
#include <optional>
#include <string>

#include "store/index.h"
#include "store/km_lengths.h"

// The line naming a kilometre of the profiles without a length, or one too
// short for its profiles (every distance after it would be wrong); nothing
// when the table is built.
std::optional<std::string> kmLengthsRefusal(const IndexArray& profiles, const std::map<int, double>& lengths,
                                            KmLengthTable& table);
