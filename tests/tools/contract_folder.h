#pragma once
// The contract stretch of tests/fixtures/contract in a folder of a test, as
// its input files; the run's options come with it.

#include <sstream>
#include <string>

#include "support/contract_fixture.h"
#include "support/temp_dir.h"

struct ContractFolder {
  TempDir dir;
  ContractFixture expected = readContractFixture("expected.txt");

  ContractFolder() {
    for (const auto& [name, file] : readContractFixture("inputs.txt").files) dir.write(name, encodeFixtureFile(file));
  }
  // The value of one option of the run's arguments ("--km-lengths").
  std::string option(const std::string& name) const {
    std::istringstream words(expected.arguments);
    for (std::string w; words >> w;)
      if (w == name && words >> w) return w;
    return {};
  }
};
