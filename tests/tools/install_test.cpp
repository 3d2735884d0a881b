// The program as a user installs it: cmake --install into a prefix of its
// own, the installed tools run on a copy of the contract stretch; and the
// Debian package that cpack makes, read back with dpkg-deb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "csv_fixture.h"
#include "contract_folder.h"

namespace {

const std::vector<std::string> kPrograms = {"capavial", "capavial-batch", "capavial-csv", "capavial-pdf",
                                            "capavial-draw", "capavial-grade"};

std::set<std::string> linesOf(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

TEST(Install, PutsTheProgramTheToolsAndTheReadmeInThePrefixAndTheToolsRunFromThere) {
  TempDir prefix, scratch;
  const ToolRun install =
      runProgram(CAPAVIAL_CMAKE_COMMAND, std::string("--install ") + CAPAVIAL_BUILD_DIR + " --prefix " + prefix.path,
                 scratch);
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const std::string& program : kPrograms) {
    const auto path = std::filesystem::path(prefix.path) / "bin" / program;
    SCOPED_TRACE(path.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_NE(std::filesystem::status(path).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
  }
  std::ifstream source(std::string(CAPAVIAL_SOURCE_DIR) + "/README.md", std::ios::binary);
  const std::string readme{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  EXPECT_EQ(prefix.read("share/doc/capavial/README.md"), readme);

  // The contract stretch's inputs in a working folder, then the installed
  // tools on it as a user runs them from that folder.
  const ContractFolder contract;
  const TempDir& work = contract.dir;
  const ContractFixture& expected = contract.expected;
  const std::string bin = prefix.path + "/bin/";
  const ToolRun batch = runProgram(bin + "capavial-batch", ". " + expected.arguments, scratch, work.path);
  ASSERT_EQ(batch.status, 0) << batch.err;
  const auto printed = values(batch.out);
  ASSERT_EQ(printed.size(), expected.measures.size()) << batch.out;
  for (const auto& [name, value] : expected.measures) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(printed.at(name), value, 1e-6 * std::max(1.0, std::fabs(value)));
  }
  const std::string lengths = contract.option("--km-lengths");
  const ToolRun csv = runProgram(bin + "capavial-csv", "export . --km-lengths " + lengths, scratch, work.path);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(work.exists("MEDICIONES.csv"));
  EXPECT_TRUE(work.exists("LONREGUL.csv"));
  const ToolRun draw = runProgram(bin + "capavial-draw", ". --km-lengths " + lengths, scratch, work.path);
  ASSERT_EQ(draw.status, 0) << draw.err;
  EXPECT_EQ(work.read("PLANOS.PDF").substr(0, 5), "%PDF-");
  // The program itself wants a terminal: one line and status 2 without one.
  const ToolRun program = runProgram(bin + "capavial", "</dev/null", scratch, work.path);
  EXPECT_EQ(program.status, 2);
  EXPECT_NE(program.err.find("terminal"), std::string::npos) << program.err;
}

TEST(Install, TheDebianPackageHoldsTheBinariesAndTheReadmeAndNeedsOnlyRuntimePackages) {
  TempDir out, scratch;
  const ToolRun cpack = runProgram(CAPAVIAL_CPACK_COMMAND,
                                   std::string("--config ") + CAPAVIAL_BUILD_DIR + "/CPackConfig.cmake -B " + out.path,
                                   scratch);
  ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
  std::string deb;
  for (const auto& entry : std::filesystem::directory_iterator(out.path))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_FALSE(deb.empty()) << cpack.out;

  // The files of the package, without its folders and their sizes.
  const ToolRun contents = runProgram("dpkg-deb", "-c " + deb + " | awk '$1 !~ /^d/ {print $6}'", scratch);
  ASSERT_EQ(contents.status, 0) << contents.err;
  std::set<std::string> wanted = {"./usr/share/doc/capavial/README.md"};
  for (const std::string& program : kPrograms) wanted.insert("./usr/bin/" + program);
  EXPECT_EQ(linesOf(contents.out), wanted);

  const ToolRun depends = runProgram("dpkg-deb", "-f " + deb + " Depends", scratch);
  ASSERT_EQ(depends.status, 0) << depends.err;
  for (const char* runtime : {"libc6", "libstdc++6", "libncursesw6", "libtinfo6", "libcairo2", "coinor-libclp1",
                              "fonts-dejavu-core"})
    EXPECT_NE(depends.out.find(runtime), std::string::npos) << runtime << " in " << depends.out;
  // Nothing the build needs: no headers, no compiler, no test framework.
  for (const char* build : {"-dev", "cmake", "gtest", "g++"})
    EXPECT_EQ(depends.out.find(build), std::string::npos) << build << " in " << depends.out;
  const ToolRun name = runProgram("dpkg-deb", "-f " + deb + " Package Version", scratch);
  EXPECT_EQ(name.out, "Package: capavial\nVersion: 2.0.0\n");
}

}  // namespace
