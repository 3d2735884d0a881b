#include "tools/csv/key_cells.h"

#include "tools/cli/typed_values.h"
#include "platform/cp850.h"
#include "store/field_rules.h"

std::string keyCell(const ProfileKey& key) {
  std::string text(key.text());
  std::erase(text, ' ');
  return cp850::toUtf8(text);
}

KeyCell keyFromCell(std::string_view cell) {
  if (cell.empty()) return {{}, "may not be blank"};
  std::string typed(cell);
  const std::size_t point = typed.find('.', typed.find('+') == std::string::npos ? 0 : typed.find('+'));
  if (point != std::string::npos) {
    const std::size_t end = typed.find_last_not_of(' ') + 1;
    std::size_t last = end;
    while (last > point + 3 && typed[last - 1] == '0') --last;
    typed.erase(last, end - last);
    if (last > point + 3) return {{}, quotedText(cell) + ": the metres have more than 2 decimals"};
  }
  const std::optional<ProfileKey> key = typedProfileKey(typed);
  if (!key) return {{}, quotedText(cell) + " is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"};
  return {*key, {}};
}

std::string rangeText(const ProfileKey& from, const ProfileKey& to) { return keyCell(from) + " - " + keyCell(to); }
