#include "store/current_file.h"

namespace {
DataFile* g_current = nullptr;
}

CurrentFileRegistration::CurrentFileRegistration(DataFile& file) : previous_(g_current) { g_current = &file; }
CurrentFileRegistration::~CurrentFileRegistration() { g_current = previous_; }

DataFile* currentDataFile() { return g_current; }

void closeCurrentDataFile() {
  // Forgotten first: if closing fails as well, the nested report does not close it again.
  DataFile* file = g_current;
  g_current = nullptr;
  // What it gathered for a bulk write is not written out onto the full disk:
  // the file stays as it was.
  if (file != nullptr) abandonDataFile(*file);
}
