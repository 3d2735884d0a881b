/*
 * Turns the two ways the kilometre table can fail into one --km-lengths line. The check for short
 * kilometres comes second because it reads the table the build fills.
 */
#include "tools/cli/km_length_refusal.h"

#include "calc/stretch_inputs.h"

std::optional<std::string> kmLengthsRefusal(const IndexArray& profiles, const std::map<int, double>& lengths,
                                            KmLengthTable& table) {
  if (const auto km = buildKmLengthTable(profiles, lengths, table))
    return "--km-lengths: no length given for kilometre " + std::to_string(*km);
  if (const auto km = shortKilometre(table, profiles))
    return "--km-lengths: kilometre " + std::to_string(*km) + " is too short for its profiles";
  return std::nullopt;
}
