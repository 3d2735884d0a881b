// capavial-pdf: a stream printed to the report file (INFORMES.PRN) laid out
// by the virtual printer, the same pages the PDF port makes.

#include <string>
#include <vector>

#include "platform/whole_file.h"
#include "print/pdf_page_renderer.h"
#include "tools/cli/input_file.h"
#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"

namespace {

constexpr const char* kUsage = "usage: capavial-pdf IN.PRN OUT.pdf";
// Far more than any run prints: 50 lines of 136 columns a page is 7 KB.
constexpr std::uint64_t kStreamLimit = 64 * kMiB;

int run(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0].starts_with("--") ||
      args[1].starts_with("--"))
    refuseUsage();
  const std::string& inPath = args[0];
  // Checked before anything is read: the report stream is never lost to its own PDF.
  if (auto refusal = outputRefusal(args[1], inPath)) refuse(printable(args[1]) + " " + *refusal);
  const std::string stream = readInputFile(inPath, kStreamLimit, "capavial-pdf");
  const std::vector<PrintedPage> pages = layOutPrinterStream(stream);
  if (pages.empty()) refuse(printable(inPath) + " prints no page");
  const std::optional<std::string> pdf = printedPagesToPdf(pages);
  if (!pdf) throw ToolExit{kDiskErrorStatus, "the PDF could not be made"};
  writeWholeHostFile(args[1], *pdf);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runTool({"capavial-pdf", kUsage, ""}, argc, argv, run); }
