/*
 * Joins PDFs by copying their objects under new numbers instead of drawing them again. Each part
 * is first cut into objects by its cross-reference table, and its trailer leads to the catalogue,
 * the page tree and the pages. A map per part then turns old numbers into new ones, so that equal
 * numbers in two parts no longer clash. The output is written in one pass that notes where each
 * object starts, because the new table at the end needs those offsets.
 */
#include "print/pdf_join.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace {

// One object of a part: its number and its bytes, "n 0 obj" to the next object.
struct PartObject {
  long number;
  std::string_view text;
};

// The object texts are views into the PDF that was read, so that string must outlive the Part.
struct Part {
  std::vector<PartObject> objects;
  long root = 0, info = 0, pages = 0;
  std::vector<long> kids;  // the pages, in order
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number after key in text ("/Root 12 0 R" -> 12), or 0.
long numberAfter(std::string_view text, std::string_view key) {
  // 0 can mean "not found" because object 0 is always free in a PDF. The copy gives strtol a
  // terminated string, and it stops at the first character that is no digit.
  const std::size_t at = text.find(key);
  if (at == std::string_view::npos) return 0;
  return std::strtol(std::string(text.substr(at + key.size(), 24)).c_str(), nullptr, 10);
}

// The references "n 0 R" of a text, in order.
std::vector<long> referencesIn(std::string_view text) {
  std::vector<long> found;
  for (std::size_t at = text.find(" 0 R"); at != std::string_view::npos; at = text.find(" 0 R", at + 4)) {
    std::size_t start = at;
    while (start > 0 && isDigit(text[start - 1])) --start;
    if (start < at) found.push_back(std::strtol(std::string(text.substr(start, at - start)).c_str(), nullptr, 10));
  }
  return found;
}

// The part's objects from its cross-reference table, and what its trailer names.
std::optional<Part> readPart(std::string_view pdf) {
  const std::size_t startxref = pdf.rfind("startxref");
  if (startxref == std::string_view::npos) return std::nullopt;
  const long xref = std::strtol(std::string(pdf.substr(startxref + 9, 24)).c_str(), nullptr, 10);
  if (xref <= 0 || static_cast<std::size_t>(xref) >= pdf.size() || pdf.substr(static_cast<std::size_t>(xref), 4) != "xref")
    return std::nullopt;
  const std::string_view table = pdf.substr(static_cast<std::size_t>(xref));
  // The line after "xref" reads like "0 12": skipping two characters leaves the count, 12. The
  // entries follow, 20 bytes each, so object n is found by multiplication.
  const std::size_t firstLine = table.find('\n') + 1;
  const std::size_t countEnd = table.find('\n', firstLine);
  const long count = std::strtol(std::string(table.substr(firstLine + 2, countEnd - firstLine - 2)).c_str(), nullptr, 10);
  std::vector<std::pair<long, long>> offsets;  // (offset, number)
  for (long n = 0; n < count; ++n) {
    const std::string_view line = table.substr(countEnd + 1 + static_cast<std::size_t>(n) * 20, 20);
    if (line.size() < 18) return std::nullopt;
    // An entry holds a ten-digit offset, a five-digit generation and, at position 17, n for an
    // object in use or f for a free one.
    if (line[17] == 'n') offsets.push_back({std::strtol(std::string(line.substr(0, 10)).c_str(), nullptr, 10), n});
  }
  // The table gives only where objects start. In offset order each ends where the next begins, and
  // the last ends at the table: starts 15 and 200 with the table at 900 give 15-200 and 200-900.
  std::sort(offsets.begin(), offsets.end());
  Part part;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const auto from = static_cast<std::size_t>(offsets[i].first);
    const auto to = static_cast<std::size_t>(i + 1 < offsets.size() ? offsets[i + 1].first : xref);
    if (from >= to || to > pdf.size()) return std::nullopt;
    part.objects.push_back({offsets[i].second, pdf.substr(from, to - from)});
  }
  const std::string_view trailer = pdf.substr(static_cast<std::size_t>(xref));
  part.root = numberAfter(trailer, "/Root ");
  part.info = numberAfter(trailer, "/Info ");
  for (const PartObject& o : part.objects) {
    if (o.number == part.root) part.pages = numberAfter(o.text, "/Pages ");
  }
  // A second pass, because the page tree may lie before the catalogue that names it.
  for (const PartObject& o : part.objects) {
    if (o.number != part.pages) continue;
    const std::size_t open = o.text.find("/Kids [");
    const std::size_t close = o.text.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    part.kids = referencesIn(o.text.substr(open, close - open));
  }
  if (part.root == 0 || part.pages == 0 || part.kids.empty()) return std::nullopt;
  return part;
}

// The object's dictionary (before its stream, if it has one) with its own
// number and every reference renumbered; the stream's bytes as they are.
void appendRenumbered(std::string& out, std::string_view text, const std::map<long, long>& number) {
  // Only the text before the stream is renumbered: a chance match inside the stream's data would
  // corrupt it and change its length.
  std::size_t streamAt = text.find("\nstream\n");
  if (streamAt == std::string_view::npos) streamAt = text.find("\nstream\r\n");
  const std::string_view head = text.substr(0, streamAt);
  std::size_t i = 0;
  while (i < head.size()) {
    if (isDigit(head[i]) && (i == 0 || !isDigit(head[i - 1]))) {
      std::size_t end = i;
      while (end < head.size() && isDigit(head[end])) ++end;
      const std::string_view rest = head.substr(end, 6);
      const bool reference = rest.starts_with(" 0 R") || rest.starts_with(" 0 obj");
      // With 5 mapped to 1, "/Parent 5 0 R" becomes "/Parent 1 0 R", while the numbers in "[0 0
      // 595 842]" are copied as they are. Digits after a point belong to a decimal, not to an
      // object number.
      if (reference && (i == 0 || head[i - 1] != '.')) {
        const long old = std::strtol(std::string(head.substr(i, end - i)).c_str(), nullptr, 10);
        const auto found = number.find(old);
        out += std::to_string(found != number.end() ? found->second : old);
        i = end;
        continue;
      }
      out.append(head.substr(i, end - i));
      i = end;
      continue;
    }
    out += head[i++];
  }
  if (streamAt != std::string_view::npos) out.append(text.substr(streamAt));
}

}  // namespace

std::optional<std::string> joinCairoPdfs(const std::vector<std::string>& parts) {
  if (parts.empty()) return std::nullopt;
  if (parts.size() == 1) return parts.front();
  std::vector<Part> read;
  for (const std::string& p : parts) {
    std::optional<Part> part = readPart(p);
    if (!part) return std::nullopt;
    read.push_back(std::move(*part));
  }
  // 1 is the new page tree; every kept object of every part takes the next number.
  long next = 2;
  std::vector<std::map<long, long>> numbers(read.size());
  for (std::size_t k = 0; k < read.size(); ++k) {
    // Each part's old page tree maps to 1, so its pages' references to their parent lead to the
    // new tree. The old catalogue and information get no number here and are left out of the copy
    // below.
    numbers[k][read[k].pages] = 1;
    for (const PartObject& o : read[k].objects)
      if (o.number != read[k].pages && o.number != read[k].root && o.number != read[k].info) numbers[k][o.number] = next++;
  }
  // If two parts keep four objects each, they take 2-5 and 6-9, the information 10 and the
  // catalogue 11; next is then 12, the table's size.
  const long info = next++, catalogue = next++;

  // The first part's header: the version line and the line of binary bytes.
  const std::string_view first = parts.front();
  std::string out(first.substr(0, first.find('\n', first.find('\n') + 1) + 1));
  std::vector<long> offsets(static_cast<std::size_t>(next), 0);
  // Called just before an object is appended, since the current length of out is that object's
  // offset.
  auto begin = [&](long n) { offsets[static_cast<std::size_t>(n)] = static_cast<long>(out.size()); };

  long pageCount = 0;
  begin(1);
  out += "1 0 obj\n<< /Type /Pages\n   /Kids [";
  for (std::size_t k = 0; k < read.size(); ++k)
    for (long kid : read[k].kids) {
      out += " " + std::to_string(numbers[k].at(kid)) + " 0 R";
      ++pageCount;
    }
  out += " ]\n   /Count " + std::to_string(pageCount) + "\n>>\nendobj\n";
  for (std::size_t k = 0; k < read.size(); ++k)
    for (const PartObject& o : read[k].objects) {
      const auto n = numbers[k].find(o.number);
      if (n == numbers[k].end() || n->second == 1) continue;
      begin(n->second);
      appendRenumbered(out, o.text, numbers[k]);
    }
  bool hasInfo = false;
  for (const PartObject& o : read.front().objects)
    if (o.number == read.front().info) {
      begin(info);
      appendRenumbered(out, o.text, {{o.number, info}});
      hasInfo = true;
    }
  begin(catalogue);
  out += std::to_string(catalogue) + " 0 obj\n<< /Type /Catalog\n   /Pages 1 0 R\n>>\nendobj\n";

  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
  char line[24];
  for (long n = 1; n < next; ++n) {
    if (n == info && !hasInfo) {
      // The information's number was already set aside, so without one its entry is marked free
      // and the later entries keep their places.
      out += "0000000000 00001 f \n";
      continue;
    }
    // Ten digits, a space, five digits, " n", a space and the newline make the fixed 20 bytes.
    std::snprintf(line, sizeof line, "%010ld 00000 n \n", offsets[static_cast<std::size_t>(n)]);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(next) + "\n   /Root " + std::to_string(catalogue) + " 0 R\n";
  if (hasInfo) out += "   /Info " + std::to_string(info) + " 0 R\n";
  out += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}
