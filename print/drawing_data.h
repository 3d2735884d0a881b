#pragma once
// What the drawings show, read from the data files of a working directory as
// they stand: every figure of a drawing is a value of a file (or a road
// distance from the kilometre lengths), never a calculation done again.

#include <optional>
#include <string>
#include <vector>

#include "store/km_lengths.h"
#include "store/profile_key.h"

struct LongitudinalPoint {
  ProfileKey key;
  bool isProfile = false;  // a cross-section profile (in REGTRANS.DAT), else an axis point between two
  double distance = 0;     // m from the first point
  std::optional<double> existing;  // existingAxisLevel; none where it is blank
  double before = 0;               // axisLevelBefore
  // finalAxisLevel; none while the grade line is not computed (a file of the
  // preparation alone holds 0 there, below the level before).
  std::optional<double> final;
  // mm on the axis: the regularization thickness (REGTRANS.DAT, or
  // INTERREG.DAT for an axis point) plus the four layers (LONREGUL.DAT); none
  // where the axis thickness is blank (the axis off the old pavement).
  std::optional<double> totalThickness;
  double layers = 0;  // mm, the four layers of LONREGUL.DAT
};

// LONREGUL.DAT in road order, told apart by REGTRANS.DAT.
std::vector<LongitudinalPoint> loadLongitudinalProfile(const std::string& workingDirectory,
                                                       const KmLengthTable& table);

// Whether the table gives every kilometre length between the two keys (none
// is needed when they lie on one kilometre).
bool kmLengthsCover(const KmLengthTable& table, const ProfileKey& first, const ProfileKey& last);

// The lengths a report of the stretch first..last is measured with: this
// run's when they cover it, or else those the folder remembers of its last
// finished run, read back as their typed fields hold them.
KmLengthTable reportKmLengths(const std::string& workingDirectory, const KmLengthTable& typed, const ProfileKey& first,
                              const ProfileKey& last);

struct SectionPoint {
  double offset = 0;  // m, negative to the left of the axis
  double level = 0;   // m
};

struct CrossSection {
  ProfileKey key;
  std::vector<SectionPoint> existing;  // the levelled points of LEVELING.DAT, left to right
  // The usable part: the existing surface from one usable end to the other
  // (the ends at their readings, the levelled points between), and over it
  // the regularized surface, the existing level plus the thickness of
  // REGTRANS.DAT, at the usable ends and at each fixed offset read between.
  std::vector<SectionPoint> usable;
  std::vector<SectionPoint> regularized;
  std::vector<double> thickness;  // mm, at each point of regularized
  std::optional<double> newLeftEdge, newRightEdge;  // the new carriageway (PLATFORM.DAT)
  std::optional<double> crossSlopeLeft, crossSlopeRight;  // %, PLATFORM.DAT
  double area = 0;  // regularizationArea, m2
  std::optional<double> existingAxis;  // existingAxisLevel of REGTRANS.DAT
  std::optional<double> finalAxis;     // finalAxisLevel of LONREGUL.DAT
  // The overlay of LONREGUL.DAT, mm: wearing, intermediate, base 1, base 2.
  double layers[4] = {0, 0, 0, 0};
};

// One per profile of REGTRANS.DAT, in road order; a profile without its
// levelling has no surfaces, only its key and area.
std::vector<CrossSection> loadCrossSections(const std::string& workingDirectory);
