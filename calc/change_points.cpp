/*
 * Compares only the first and last keys of the two indexes.
 */
#include "calc/change_points.h"

MissingChange missingChangePoint(const IndexArray& changes, const IndexArray& profiles) {
  // Empty changes return here, so back() below has an entry.
  if (changes.empty() || changes.front().key != profiles.front().key) return MissingChange::Origin;
  if (changes.back().key != profiles.back().key) return MissingChange::End;
  return MissingChange::None;
}
