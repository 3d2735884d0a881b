/*
 * Converts profile keys to and from cell text and finds the key at a chainage. keyFromCell trims
 * the metres before typedProfileKey parses them, and keyAtChainage counts in whole centimetres, so
 * rounding in doubles cannot push a point over a kilometre boundary.
 */
#include "tools/csv/key_cells.h"

#include <cmath>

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
    // Zeros past the second decimal are dropped: 12+980.5000 becomes 12+980.50, while 12+980.505
    // keeps its third decimal and is refused.
    std::size_t last = end;
    while (last > point + 3 && typed[last - 1] == '0') --last;
    typed.erase(last, end - last);
    if (last > point + 3) return {{}, quotedStart(cell) + ": the metres have more than 2 decimals"};
  }
  const std::optional<ProfileKey> key = typedProfileKey(typed);
  if (!key) return {{}, quotedStart(cell) + " is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"};
  return {*key, {}};
}

namespace {

// Metres to the centimetre in whole centimetres, exactly.
long long centimetres(double metres) { return std::llround(metres * 100.0); }

}  // namespace

std::optional<ProfileKey> keyAtChainage(std::string_view metres, const KmLengthTable& table, const ProfileKey& first) {
  const std::size_t point = metres.find('.');
  std::string digits(metres.substr(0, point));
  std::string fraction = point == std::string_view::npos ? "" : std::string(metres.substr(point + 1));
  // Padded to two digits, the fraction joins the metres as centimetres: 12.5 gives 1250.
  fraction.resize(2, '0');
  digits += fraction;
  if (digits.size() > 15) return std::nullopt;
  long long cents = 0;
  for (char c : digits) cents = cents * 10 + (c - '0');
  int km = table.entries.empty() ? keyKilometre(first) : table.firstKm;
  long long milestone = static_cast<long long>(km) * 100000;
  if (cents < milestone) {
    km = static_cast<int>(cents / 100000);
    milestone = static_cast<long long>(km) * 100000;
  } else {
    // The last entry is the last profile's distance from its milestone, not a kilometre.
    for (std::size_t i = 0; i + 1 < table.entries.size(); ++i) {
      const long long length = centimetres(table.entries[i].length);
      // A point exactly at a kilometre's end belongs to the next one. With kilometre 12 first and
      // 1000.50 m long, chainage 13001.00 passes the milestone at 13000.50 and becomes kilometre
      // 13, metre 0.50.
      if (cents < milestone + length) break;
      milestone += length;
      ++km;
    }
  }
  const long long within = cents - milestone;
  // The last kilometre has no upper end in the loop, so its metres may pass 1000 but must stay
  // below 10000.
  if (km > 999 || within >= 1000000) return std::nullopt;
  return keyOf(km, static_cast<double>(within) / 100.0);
}

std::string rangeText(const ProfileKey& from, const ProfileKey& to) { return keyCell(from) + " - " + keyCell(to); }
