#pragma once
// A walk whose working record is carried from point to point (a point the
// formulas cannot compute keeps what the point before left), run in chunks
// side by side. The working record is written whole at every point, so the
// record before a chunk is the state the chunk starts from: each chunk runs
// from a blank working record, then is walked again from the record before
// it until a point comes out as it did, after which nothing can differ. The
// file is the one a single walk makes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "store/data_file.h"
#include "store/record_chunks.h"
#include "store/record_codec.h"

// step(p, working) computes point p on the working record; a copy of step
// runs each chunk, so it may keep what it read. out holds count records.
template <class Record, class Step>
void carriedWalk(std::uint8_t* out, std::size_t count, const Step& step) {
  constexpr std::size_t length = Record::length;
  std::vector<std::size_t> starts;
  std::mutex startsLock;
  forChunks(count, [&](std::size_t begin, std::size_t end) {
    {
      const std::lock_guard<std::mutex> hold(startsLock);
      starts.push_back(begin);
    }
    Step local = step;
    Record working{};
    for (std::size_t p = begin; p < end; ++p) {
      local(p, working);
      encodeInline(working, out + p * length);
    }
  });
  std::sort(starts.begin(), starts.end());
  for (const std::size_t start : starts) {
    if (start == 0) continue;
    Step local = step;
    Record working{};
    decodeInline(out + (start - 1) * length, working);
    for (std::size_t p = start; p < count; ++p) {
      std::uint8_t bytes[length];
      local(p, working);
      encodeInline(working, bytes);
      if (std::memcmp(bytes, out + p * length, length) == 0) break;
      std::memcpy(out + p * length, bytes, length);
    }
  }
}

// Records 1 .. count of the (empty) output, point p at record p + 1: side by
// side in the copy of a gathered output whose inputs are held whole
// (inputsRead), one after the other through the writes otherwise.
template <class Record, class Step>
void writeCarriedWalk(DataFile& output, std::size_t count, const Step& step, bool inputsRead) {
  if (count == 0) return;
  std::uint8_t* bytes = inputsRead ? gatheredRecordBytes(output, static_cast<std::int32_t>(count)) : nullptr;
  if (bytes != nullptr) {
    carriedWalk<Record>(bytes, count, step);
    return;
  }
  reserveRecords(output, static_cast<std::int32_t>(count));
  Step local = step;
  Record working{};
  for (std::size_t p = 0; p < count; ++p) {
    local(p, working);
    writeRecord(output, static_cast<std::int32_t>(p) + 1, working);
  }
}
