#pragma once
// The options every tool reads alike: the kilometre lengths, the slopes and
// the partial range, each by the rules of the form field that types it, and
// refused with the same line naming the option and the value.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/index.h"
#include "store/profile_key.h"

// "--entry-slope: the value \"+1\" is refused"
std::string refusedValueLine(std::string_view option, std::string_view value);

// "12=1002.50,13=998.00": each kilometre a (3, 0) field, each length a (4, 2)
// one, no kilometre twice; an empty list gives none (a stretch on one
// kilometre needs none). A refused item ends the run with its line.
std::map<int, double> kmLengthsOption(std::string_view option, std::string_view list);
// A slope in percent as the form takes it: at most 2 integer digits, a minus
// sign, 2 decimals (more are cut); "," may stand for the point. The ratio.
float slopeOption(std::string_view option, std::string_view typed);
// A profile key as typed ("12+980", " 12+ 980.00").
ProfileKey profileKeyOption(std::string_view option, std::string_view typed);

// The folder a tool works on: the one argument that is not an option. True
// when word is it and was taken; a second folder is left for the caller to refuse.
bool takeDirectory(const std::string& word, std::string& directory);

// --partial: two profiles of the stretch, the first not after the second.
std::optional<std::string> partialRangeRefusal(const ProfileKey& from, const ProfileKey& to,
                                               const IndexArray& profiles);
