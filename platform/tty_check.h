#pragma once
// The program needs a terminal on both standard input and standard output.

#include <string>

// Empty when both are terminals; otherwise the one line (UTF-8, no newline)
// to write on standard error before ending with status 2.
std::string terminalRequirementMessage();
