#pragma once
// TEMPORAL.DAT, the scratch file through which a data file is replaced: the
// new contents are written there whole, flushed, and renamed over the file,
// so that one complete copy is on disk at every instant.

#include <cstddef>
#include <cstdint>
#include <string>

// Replaces the file at path by the n bytes. false when the hook skipped a
// step: the file is then as it was, and the incomplete scratch file stays
// behind until the next replacement empties it.
bool replaceThroughScratch(const std::string& path, const std::uint8_t* bytes, std::size_t n);
