#pragma once
// Tests name kinds by the tag texts of their tables of cases.

#include <stdexcept>
#include <string>
#include <string_view>

#include "store/file_kind.h"

inline FileKind kindOf(std::string_view tag) {
  if (const std::optional<FileKind> kind = parseFileKind(tag)) return *kind;
  throw std::invalid_argument("no file kind " + std::string(tag));
}

inline BrowseMode browseModeOf(std::string_view mode) {
  if (mode == "Lock") return BrowseMode::Lock;
  if (mode == "LockAdds") return BrowseMode::LockAdds;
  if (mode.empty()) return BrowseMode::Edit;
  throw std::invalid_argument("no browse mode " + std::string(mode));
}
