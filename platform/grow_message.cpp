#include "platform/grow_message.h"

#include <algorithm>

namespace {

// Words of a text; a size ("80 x 25", "(ahora 60 x 20)") is one word, so that
// it is never broken over two lines.
std::vector<std::string> wordsOf(bool longForm, int cols, int rows) {
  const std::string now = "(ahora " + std::to_string(cols) + " x " + std::to_string(rows) + ")";
  if (longForm) return {"Agrande", "la", "ventana:", "CAPAVIAL", "necesita", "80 x 25", now};
  return {"Agrande", "a", "80 x 25", now};
}

// Greedy filling; a word longer than the width is cut.
std::vector<std::string> wrap(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> lines;
  for (const std::string& word : words) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width)
      lines.back() += " " + word;
    else
      lines.push_back(word.substr(0, width));
  }
  return lines;
}

}  // namespace

std::vector<std::string> growMessageLines(int cols, int rows) {
  const auto width = static_cast<std::size_t>(std::max(cols - 1, 1));
  const auto height = static_cast<std::size_t>(std::max(rows, 1));
  std::vector<std::string> lines = wrap(wordsOf(true, cols, rows), width);
  if (lines.size() > height) lines = wrap(wordsOf(false, cols, rows), width);
  if (lines.size() > height) lines.resize(height);
  return lines;
}
