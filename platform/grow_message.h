#pragma once
// The line that asks for a larger window, broken to fit a narrow one.

#include <string>
#include <vector>

// The request for a window of 80 x 25 in a terminal of cols x rows, as lines
// of at most cols - 1 characters (the last column is never written), the
// sizes never split; a shorter wording when the long one needs more rows than
// there are. At most rows lines.
std::vector<std::string> growMessageLines(int cols, int rows);
