#pragma once
// The measurement report: the quantities of the works between consecutive
// profiles, each interval with its running totals from the origin, then the
// stretch's totals (the measurement screen's) and the partial measurements
// asked for in this run, in the 136-column frame of the other reports.

#include <optional>
#include <utility>
#include <vector>

#include "calc/measurements.h"
#include "platform/console.h"
#include "platform/cp850.h"
#include "print/report.h"
#include "store/program_state.h"

// Its column headings: the stretch and its length, then the columns.
Text measurementHeadings(const ProfileKey& first, const ProfileKey& last, double length);
// One interval from profile to profile: its distance and its quantities.
Text measurementIntervalLine(const ProfileKey& from, const ProfileKey& to, double distance, const Measurements& m);
// Under it, from the origin to its last profile.
Text measurementRunningLine(double distanceFromOrigin, const Measurements& m);
Text measurementTotalLines(double length, const Measurements& stretch);
Text partialMeasurementsLine();

// The report's lines for the working directory: nothing, after a message,
// when LONREGUL.DAT and REGTRANS.DAT hold no computed stretch or the
// kilometre lengths of this run do not cover it.
std::optional<ComputedReport> measurementReport(Ui& ui, ProgramState& state);
