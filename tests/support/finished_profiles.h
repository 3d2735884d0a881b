#pragma once
// Profiles as a finished run leaves them in the files the reports and the
// drawings read: each the same crowned section from -4.00 to +4.00 m, every
// reading taken, under a carriageway of 3.50 + 3.50 m and usable from -3.50 to
// +3.50 m.

#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"
#include "support/temp_dir.h"

inline GeometryRecord finishedGeometry(const ProfileKey& k) { return {k, 3.5f, 3.5f, 1, 1, -2, -2}; }

inline LevellingRecord finishedLevelling(const ProfileKey& k) {
  return {k, 100, 1.5f, 1.56f, -4, 1.64f, -3.5f, 1.62f, 1.63f, 1.60f, 1.57f, 4, 1.66f, 3.5f, 1.64f, 1.58f, 1.61f, 1.65f};
}

// -3.75 and +3.75 lie outside the usable part: no thickness there.
inline RegularizationRecord finishedRegularization(const ProfileKey& k) {
  const float blank = blankValue();
  return {k, 99.94f, 99.955f, 15, -3.5f, 11, blank, 5, 0, 3.5f, 21, 10, 15, blank, 0.0575f};
}

inline LongitudinalRecord finishedLongitudinal(const ProfileKey& k) {
  return {k, 7, 99.94f, 100.045f, 100.05f, 0, 0, 50, 40, 0, 0};
}

// A data file's bytes: its records one after the other.
template <class Record>
std::string recordFileBytes(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& r : records) {
    std::uint8_t buffer[Record::length];
    encodeRecord(r, buffer);
    bytes.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
  }
  return bytes;
}

// What PLATFORM.DAT, LEVELING.DAT, REGTRANS.DAT and LONREGUL.DAT hold for the profiles.
struct FinishedFiles {
  std::vector<GeometryRecord> platform;
  std::vector<LevellingRecord> levelling;
  std::vector<RegularizationRecord> regularization;
  std::vector<LongitudinalRecord> longitudinal;
};

inline FinishedFiles finishedFiles(const std::vector<ProfileKey>& keys) {
  FinishedFiles f;
  for (const ProfileKey& k : keys) {
    f.platform.push_back(finishedGeometry(k));
    f.levelling.push_back(finishedLevelling(k));
    f.regularization.push_back(finishedRegularization(k));
    f.longitudinal.push_back(finishedLongitudinal(k));
  }
  return f;
}

// The four files in folder ("C/OBRA/") under the directory.
inline void writeFinishedFiles(const TempDir& dir, const std::string& folder, const FinishedFiles& f) {
  dir.write(folder + "PLATFORM.DAT", recordFileBytes(f.platform));
  dir.write(folder + "LEVELING.DAT", recordFileBytes(f.levelling));
  dir.write(folder + "REGTRANS.DAT", recordFileBytes(f.regularization));
  dir.write(folder + "LONREGUL.DAT", recordFileBytes(f.longitudinal));
}
