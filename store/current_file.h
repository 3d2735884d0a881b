#pragma once
// The data file the activity in progress works on: the one a full disk
// closes before the user is sent back to the main menu. Registered by its
// owner for as long as the owner holds it open; no pointer to it lives in
// the program state.

#include "store/data_file.h"

class CurrentFileRegistration {
 public:
  explicit CurrentFileRegistration(DataFile& file);
  ~CurrentFileRegistration();
  CurrentFileRegistration(const CurrentFileRegistration&) = delete;
  CurrentFileRegistration& operator=(const CurrentFileRegistration&) = delete;

 private:
  DataFile* previous_;
};

// The registered file, or none.
DataFile* currentDataFile();
// Closes the registered file, dropping what it gathered, and forgets it.
void closeCurrentDataFile();
