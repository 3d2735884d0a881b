#pragma once
// The explanatory screens that open the data-entry steps of the guided run.
// Each clears the screen and draws its text with the step's title in bright
// on the title band. Only the axis-levelling screen waits for a key; after the
// others the step itself asks for one.

#include "platform/console.h"
#include "platform/cp850.h"

void helpIndexOfProfiles(Ui& ui, const Text& title);
void helpGeometryChanges(Ui& ui, const Text& title);
void helpProfileLevelling(Ui& ui, const Text& title);
void helpAxisLevelling(Ui& ui, const Text& title);
void helpStructuralChanges(Ui& ui, const Text& title);
