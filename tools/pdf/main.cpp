// capavial-pdf: a stream printed to the report file (INFORMES.PRN) laid out
// by the virtual printer, the same pages the PDF port makes.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/cli/typed_values.h"
#include "platform/cp850.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "platform/whole_file.h"
#include "print/pdf_page_renderer.h"

namespace {

constexpr int kRefused = 2, kDiskError = 1;
constexpr const char* kUsage = "usage: capavial-pdf IN.PRN OUT.pdf";

int refuse(const std::string& what) {
  std::fprintf(stderr, "capavial-pdf: %s\n", what.c_str());
  return kRefused;
}

// The whole file, or nothing (errno tells why).
std::optional<std::string> readWhole(const std::string& path) {
  errno = 0;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    errno = EISDIR;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

int run(const std::string& inPath, const std::string& outPath) {
  const std::optional<std::string> stream = readWhole(inPath);
  if (!stream) return refuse("cannot read " + printable(inPath) + ": " + std::strerror(errno ? errno : EIO));
  const std::vector<PrintedPage> pages = layOutPrinterStream(*stream);
  if (pages.empty()) return refuse(printable(inPath) + " prints no page");
  const std::optional<std::string> pdf = printedPagesToPdf(pages);
  if (!pdf) {
    std::fprintf(stderr, "capavial-pdf: the PDF could not be made\n");
    return kDiskError;
  }
  writeWholeHostFile(outPath, *pdf);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::printf("%s\n", kUsage);
    return 0;
  }
  if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0].starts_with("--") ||
      args[1].starts_with("--"))
  {
    std::fprintf(stderr, "%s\n", kUsage);
    return kRefused;
  }
  // No one to ask: a disk error ends the run (the default hook).
  installDeviceErrorHook({});
  try {
    return run(args[0], args[1]);
  } catch (const EndProgram& end) {
    std::fprintf(stderr, "capavial-pdf: %s\n", printable(cp850::toUtf8(end.message)).c_str());
    return end.exitStatus;
  }
}
