/*
 * Asks isatty about both standard descriptors and builds the refusal from the answers: an empty
 * string for two terminals, otherwise one line naming what is not.
 */
#include "platform/tty_check.h"

#include <unistd.h>

std::string terminalRequirementMessage() {
  const bool in = ::isatty(STDIN_FILENO) == 1, out = ::isatty(STDOUT_FILENO) == 1;
  if (in && out) return {};
  const char* which = !in && !out ? "la entrada y la salida estándar no son un terminal"
                      : !in       ? "la entrada estándar no es un terminal"
                                  : "la salida estándar no es un terminal";
  return std::string("capavial: ") + which + "; ejecútelo en una ventana de terminal";
}
