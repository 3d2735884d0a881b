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
  if (file != nullptr && file->handle.isOpen()) closeDataFile(*file);
}
