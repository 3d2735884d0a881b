#pragma once
// The contract stretch of tests/fixtures/contract as the tests read it:
// inputs.txt and expected.txt (files field by field, measurements, the rows
// of the measurement screen), keys.txt (what a user types) and reports.txt
// (the report file). The values come from work_out.py, never from the
// program.

#include <map>
#include <string>
#include <vector>

#include "support/key_script.h"

struct FieldLine {
  int record = 0, offset = 0;
  std::string name, value;  // value: "[key]", "blank" or a single written exactly
};

struct FixtureFile {
  int length = 0, count = 0;
  std::vector<FieldLine> fields;
};

struct ContractFixture {
  std::map<std::string, FixtureFile> files;  // "NAME:stage" for earlier states
  std::map<std::string, double> measures;
  // "total" and "partial": row number to its text from column 19 (UTF-8).
  std::map<std::string, std::map<int, std::string>> screens;
  std::string arguments;
};

// The fixture file's path under tests/fixtures/contract.
std::string contractPath(const std::string& name);
ContractFixture readContractFixture(const std::string& name);

// The files as the run leaves them (names without a stage).
std::vector<std::string> finalFileNames(const ContractFixture& f);

// The bytes of a file as its fields say.
std::string encodeFixtureFile(const FixtureFile& file);

// Every field of a file's bytes against the worked-out values: the record
// count, keys and blanks exactly, singles within the rounding of their last
// operation (see the definition).
void expectFileAsWorkedOut(const std::string& name, const FixtureFile& expected, const std::string& bytes);

// reports.txt as the bytes of the report file: "<ESC>", "<SI>", "<FF>",
// "<CAN>" and "<DC2>" for their bytes, each line ended with CR LF, an empty
// one with LF alone, the last with nothing.
std::string readReportStream(const std::string& name);

// keys.txt as answers: "expect TEXT" waits for TEXT before the next answer,
// "line TEXT" is TEXT and Enter, "key NAME" one key (a character, SPACE,
// ENTER, ESC, INS, UP or DOWN).
KeyScript readKeyScriptFile(const std::string& path);
