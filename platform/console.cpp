/*
 * Presents the screen before reading; waitKey requires readKey(true) to return a key.
 */
#include "platform/console.h"

Key waitKey(Ui& ui) {
  ui.console.present(ui.screen);
  return *ui.console.readKey(true);
}

std::optional<Key> pollKey(Ui& ui) {
  ui.console.present(ui.screen);
  return ui.console.readKey(false);
}
