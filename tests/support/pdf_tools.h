#pragma once
// poppler-utils on a PDF file, as a reader of the file would use them: the
// page count and size (pdfinfo), the text (pdftotext), the fonts (pdffonts).

#include <cstdio>
#include <string>

// Standard output of a shell command.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

inline std::string quotedPath(const std::string& path) { return "'" + path + "'"; }

// The value of one "Name:   value" line of pdfinfo, or "".
inline std::string pdfInfo(const std::string& path, const std::string& name) {
  const std::string out = commandOutput("pdfinfo " + quotedPath(path) + " 2>/dev/null");
  const std::size_t at = out.find("\n" + name + ":");
  const std::size_t start = at == std::string::npos ? (out.starts_with(name + ":") ? 0 : std::string::npos) : at + 1;
  if (start == std::string::npos) return "";
  std::size_t value = out.find_first_not_of(' ', start + name.size() + 1);
  return out.substr(value, out.find('\n', value) - value);
}

inline int pdfPageCount(const std::string& path) {
  const std::string pages = pdfInfo(path, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

// The text of pages first..last (0: to the end); options such as "-layout".
inline std::string pdfText(const std::string& path, const std::string& options, int first = 1, int last = 0) {
  std::string range = " -f " + std::to_string(first);
  if (last > 0) range += " -l " + std::to_string(last);
  return commandOutput("pdftotext " + options + range + " " + quotedPath(path) + " - 2>/dev/null");
}

inline std::string pdfFonts(const std::string& path) {
  return commandOutput("pdffonts " + quotedPath(path) + " 2>/dev/null");
}
