/*
 * Turns the text fixtures of the contract stretch into data the tests can use, and compares the
 * bytes of data files with them. A fixture is read line by line into files, measures and screens;
 * its field lines can then be encoded into the bytes of a file or checked one by one against bytes
 * from elsewhere. Both directions share the same conventions: records count from 1, offset 0 is
 * the key, and singles are little-endian. The report and key script readers stand apart and
 * convert their text to code page 850.
 */
#include "support/contract_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/cp850.h"

namespace {

bool isKey(const FieldLine& f) { return f.offset == 0; }
// Drops the brackets around the key, which are there to protect its leading blanks while the line
// is parsed. The value must hold at least the two brackets.
std::string keyText(const FieldLine& f) { return f.value.substr(1, f.value.size() - 2); }
// Converts straight to a single, since going through a double could round twice and miss the
// nearest one.
float singleOf(const FieldLine& f) { return std::strtof(f.value.c_str(), nullptr); }

float decodeSingle(const char* at) {
  std::uint32_t bits = 0;
  // Going through unsigned char stops a byte above 0x7F from spreading its sign over the higher
  // bits. The shifts make the result independent of the machine's byte order: 00 00 60 40 gives
  // 0x40600000, which is 3.5.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// The worked values round to a single at the very places the program does
// (after each interpolation, and wherever a value is stored), from the same
// typed values, so a field may differ from them only by how a double
// expression came out before its last rounding: two units in the last place
// of the field's own magnitude. Anything more is another order of
// operations, which moves levels of 600 m by whole units and thicknesses
// and slopes derived from them by far more.
bool closeEnough(float actual, float expected) {
  const float scale = std::max(std::fabs(actual), std::fabs(expected));
  // The step to the next single grows with the value: near 600 it is about 0.00006, so about
  // 0.00012 is allowed. If both values are 0 the difference is 0 and passes; a NaN fails the
  // comparison.
  const float ulp = std::nextafter(scale, INFINITY) - scale;
  return std::fabs(actual - expected) <= 2 * ulp;
}

std::string describe(const std::string& file, const FieldLine& f) {
  return file + " record " + std::to_string(f.record) + " " + f.name;
}

Key namedKey(const std::string& name) {
  if (name == "SPACE") return keys::character(' ');
  if (name == "ENTER") return keys::character(keys::Enter);
  if (name == "ESC") return keys::character(keys::Esc);
  if (name == "INS") return keys::extended(keys::Ins);
  if (name == "UP") return keys::extended(keys::Up);
  if (name == "DOWN") return keys::extended(keys::Down);
  // Reports an unknown name without stopping, so the function still returns a key made from the
  // first byte.
  EXPECT_EQ(name.size(), 1u) << "no key named " << name;
  return keys::character(static_cast<std::uint8_t>(name[0]));
}

}  // namespace

std::string contractPath(const std::string& name) { return std::string(CAPAVIAL_FIXTURES_DIR) + "/contract/" + name; }

ContractFixture readContractFixture(const std::string& name) {
  std::ifstream in(contractPath(name));
  EXPECT_TRUE(in.good()) << contractPath(name);
  ContractFixture f;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "arguments") {
      std::getline(words >> std::ws, f.arguments);
    } else if (head == "file") {
      std::string file;
      FixtureFile ff;
      words >> file >> ff.length >> ff.count;
      // Must come before the file's field lines, which look the entry up. A second line for the
      // same name replaces the entry and drops the fields gathered so far.
      f.files[file] = ff;
    } else if (head == "measure") {
      std::string measure;
      double value;
      words >> measure >> value;
      f.measures[measure] = value;
    } else if (head == "screen") {
      std::string which, text;
      int row = 0;
      words >> which >> row;
      std::getline(words >> std::ws, text);
      f.screens[which][row] = text;
    } else {
      FieldLine field;
      words >> field.record >> field.offset >> field.name;
      // Takes the rest of the line, because a key contains blanks that >> would split at.
      std::getline(words >> std::ws, field.value);
      // Any other first word is taken as a file name; at() throws if no "file" line has declared
      // it.
      f.files.at(head).fields.push_back(field);
    }
  }
  return f;
}

std::vector<std::string> finalFileNames(const ContractFixture& f) {
  std::vector<std::string> names;
  // A colon marks an earlier stage of a file. The names come out sorted, as the map holds them.
  for (const auto& [name, file] : f.files)
    if (name.find(':') == std::string::npos) names.push_back(name);
  return names;
}

std::string encodeFixtureFile(const FixtureFile& file) {
  std::string bytes(static_cast<std::size_t>(file.length * file.count), '\0');
  for (const FieldLine& f : file.fields) {
    // Records count from 1: with length 35, offset 11 of record 2 is byte 35 + 11 = 46. Bytes that
    // no field line covers stay zero.
    char* at = bytes.data() + static_cast<std::ptrdiff_t>((f.record - 1) * file.length + f.offset);
    if (isKey(f)) {
      std::memcpy(at, keyText(f).data(), 11);
    } else if (f.value == "blank") {
      std::memcpy(at, "    ", 4);
    } else {
      const float v = singleOf(f);
      std::uint32_t bits;
      std::memcpy(&bits, &v, 4);
      for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  }
  return bytes;
}

void expectFileAsWorkedOut(const std::string& name, const FixtureFile& expected, const std::string& bytes) {
  SCOPED_TRACE(name);
  // Has to stop the check on a wrong size, since the offsets below would otherwise reach outside
  // the bytes.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(expected.length * expected.count)) << "record count";
  for (const FieldLine& f : expected.fields) {
    const char* at = bytes.data() + (f.record - 1) * expected.length + f.offset;
    if (isKey(f)) {
      EXPECT_EQ(std::string(at, 11), keyText(f)) << describe(name, f);
    } else if (f.value == "blank") {
      EXPECT_EQ(std::string(at, 4), "    ") << describe(name, f) << " is not blank: " << decodeSingle(at);
    } else if (std::string(at, 4) == "    ") {
      // Tested before the number is decoded, because blank bytes also decode as a tiny number and
      // the message would then hide what happened.
      ADD_FAILURE() << describe(name, f) << " is blank, worked out " << f.value;
    } else {
      const float actual = decodeSingle(at), wanted = singleOf(f);
      EXPECT_TRUE(closeEnough(actual, wanted))
          << describe(name, f) << ": " << std::setprecision(9) << actual << ", worked out " << wanted;
    }
  }
}

std::string readReportStream(const std::string& name) {
  static const std::pair<const char*, const char*> kControls[] = {
      {"<ESC>", "\x1b"}, {"<SI>", "\x0f"}, {"<FF>", "\x0c"}, {"<CAN>", "\x18"}, {"<DC2>", "\x12"}};
  std::ifstream in(contractPath(name));
  EXPECT_TRUE(in.good()) << contractPath(name);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    if (line.empty() || line[0] != '#') lines.push_back(line);
  std::string stream;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = cp850::fromUtf8(lines[i]);
    // Each name shrinks to one byte, so the search can go on at the very next position.
    for (const auto& [name, byte] : kControls)
      for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        text.replace(at, std::strlen(name), byte);
    stream += text;
    // The lines AB, empty and C become AB CR LF, LF, C. Empty lines must therefore survive the
    // reading loop above, which drops just those starting with #.
    if (i + 1 < lines.size()) stream += text.empty() ? "\n" : "\r\n";
  }
  return stream;
}

KeyScript readKeyScriptFile(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  KeyScript script;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first blank and keeps the rest untouched, so leading or doubled blanks in a
    // screen text still match.
    const std::size_t blank = line.find(' ');
    const std::string action = line.substr(0, blank);
    const std::string text = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (action == "expect") {
      script.awaiting(text);
    } else if (action == "line") {
      script.line(cp850::fromUtf8(text));
    } else if (action == "key") {
      script.answer({namedKey(text)});
    } else {
      ADD_FAILURE() << path << ": no action " << action;
    }
  }
  return script;
}
