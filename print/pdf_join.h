#pragma once
// Several PDFs that cairo made, joined into one: the pages of the first,
// then those of the second, and so on. Each part keeps its own fonts and
// resources; only the page tree, the catalogue and the document information
// are made anew. So the parts of a long document can be drawn side by side.

#include <optional>
#include <string>
#include <vector>

// Nothing when a part is not laid out the way cairo writes a PDF.
std::optional<std::string> joinCairoPdfs(const std::vector<std::string>& parts);
