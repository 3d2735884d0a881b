#pragma once
// A small stretch of three profiles whose files a test writes, and
// capavial-batch run on it as a user would run it.

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc_files.h"

inline GeometryRecord geometry(const ProfileKey& k) {
  GeometryRecord g;
  g.profileKey = k;
  g.carriagewayWidthLeft = g.carriagewayWidthRight = 3.0f;
  g.shoulderWidthLeft = g.shoulderWidthRight = 1.0f;
  g.crossSlopeLeft = g.crossSlopeRight = -2.0f;
  return g;
}

// The crowned section of the profile-regularization test (wideCrownedLevelling).
inline LevellingRecord levelling(const ProfileKey& k, float referenceLevel) { return wideCrownedLevelling(k, referenceLevel); }

inline AxisLevelRecord axisPoint(const ProfileKey& k, float reading) {
  AxisLevelRecord a;
  a.profileKey = k;
  a.referenceLevel = 100.0f;
  a.referenceReading = 1.5f;
  a.axisReading = reading;
  return a;
}

inline ThicknessRecord design(const ProfileKey& k) {
  ThicknessRecord t;
  t.profileKey = k;
  t.thicknessWearing = 50;
  t.thicknessIntermediate = 40;
  return t;
}

struct BatchRun {
  int status = -1;
  std::string out, err;
};

// Profiles 12+980, 13+020, 13+060, 40 m apart with kilometre 12 1000.00 m long.
// The profiles' regularized axis levels 99.955, 100.355, 100.755 rise 1 %; each
// axis point is levelled 15 mm under the line between its profiles.
struct BatchFiles {
  WorkingDirectory wd;
  std::vector<LevellingRecord> levellings = {levelling(key(13, 60), 100.8f), levelling(key(13, 0), 0.0f),
                                             levelling(key(12, 980), 100.0f), levelling(key(13, 20), 100.4f)};
  std::vector<AxisLevelRecord> axisPoints = {
      // line 100.055 at 12+990 (10 m), 100.205 at 13+005 (25 m), 100.455, 100.605
      axisPoint(key(12, 990), 1.46f), axisPoint(key(13, 5), 1.31f), axisPoint(key(13, 30), 1.06f),
      axisPoint(key(13, 45), 0.91f)};
  std::vector<GeometryRecord> changes = {geometry(key(13, 60)), geometry(key(12, 980))};
  std::vector<ThicknessRecord> designs = {design(key(12, 980)), design(key(13, 60))};
  std::vector<GeometryRecord> profiles = {GeometryRecord{key(13, 20)}, GeometryRecord{key(12, 980)},
                                          GeometryRecord{key(13, 60)}};

  void writeFiles() {
    wd.writeAll("PLATFORM.DAT", profiles);
    wd.writeAll("PERALTES.DAT", changes);
    wd.writeAll("LEVELING.DAT", levellings);
    wd.writeAll("INTERLEV.DAT", axisPoints);
    wd.writeAll("THICKNES.DAT", designs);
  }

  BatchRun run(const std::string& arguments) {
    writeFiles();
    return runOnDisk(arguments);
  }
  // On the files as they are on disk now.
  BatchRun runOnDisk(const std::string& arguments) {
    const std::string out = wd.dir.path + "/out.txt", err = wd.dir.path + "/err.txt";
    // Through bash, so that arguments may carry any byte in $'...'.
    wd.dir.write("run.sh", std::string(CAPAVIAL_BATCH_BINARY) + " " + arguments + " >" + out + " 2>" + err + "\n");
    BatchRun r;
    const int raw = std::system(("bash " + wd.dir.path + "/run.sh").c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = wd.dir.read("out.txt");
    r.err = wd.dir.read("err.txt");
    return r;
  }
  std::string standardArguments() const {
    return wd.dir.path + " --km-lengths 12=1000.00 --entry-slope 1.00 --exit-slope 1";
  }
};

// The "name value" lines of the measurements.
inline std::map<std::string, double> values(const std::string& out) {
  std::map<std::string, double> v;
  std::istringstream lines(out);
  std::string name;
  double value;
  while (lines >> name >> value) v[name] = value;
  return v;
}

