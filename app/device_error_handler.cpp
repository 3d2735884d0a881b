#include "app/device_error_handler.h"

#include <string_view>

#include "platform/unwind.h"
#include "screen/primitives.h"
#include "store/file_scope.h"

namespace {
// Row 24 from the column: the blinking part, then the normal part.
void showDiskMessage(Ui& ui, int col, std::string_view blinking, std::string_view normal) {
  Screen& s = ui.screen;
  moveCursor(s, 24, col);
  s.colour = attr::BlinkBright;
  writeText(s, blinking);
  s.colour = attr::Normal;
  writeText(s, normal);
}

ErrorAction askToFixPrinter(Ui& ui, std::string_view message) {
  showCentred(ui, message, 1, 24);
  waitAnyKey(ui, 25);
  return ErrorAction::Retry;
}

[[noreturn]] void diskFull(Ui& ui, OpenScopes& openFiles) {
  closeCurrentFile(openFiles);
  showDiskMessage(ui, 1, "  EL DISCO NO TIENE CAPACIDAD. "_cp, " Sustitúyalo y vuelva nuevamente a comenzar."_cp);
  waitAnyKey(ui, 25);
  throw RestartAtMainMenu{};
}

[[noreturn]] void defectiveDisk(Ui& ui) {
  showDiskMessage(ui, 1, " SUSTITUYA  DISCO  DEFECTUOSO. "_cp, "");
  waitAnyKey(ui, 25);
  throw RestartAtMainMenu{};
}

ErrorAction diskNotReady(Ui& ui) {
  showDiskMessage(ui, 3, "DISCO NO PREPARADO : "_cp, "Pulse [C] = Continuar, [R] = Reiniciar, [F] = Finalizar"_cp);
  for (;;) {
    const Key key = waitKey(ui);
    const char answer = upperKeyCharacter(key);
    if (answer == 'C') return ErrorAction::Retry;
    if (answer == 'R') throw RestartAtMainMenu{};
    if (answer == 'F') throw EndProgram{0, ""};
    errorBeep(ui);
  }
}

// The message stays on rows 24 and 25, but an operation that is retried or
// skipped goes on with the cursor and the colour where its activity left
// them, so that what the activity writes next lands in its own place (a
// form's next line, not row 26).
struct CursorKept {
  Screen& s;
  int row = s.cursorRow, col = s.cursorCol;
  bool visible = s.cursorVisible;
  std::uint8_t colour = s.colour;
  ~CursorKept() {
    s.cursorRow = row;
    s.cursorCol = col;
    s.cursorVisible = visible;
    s.colour = colour;
  }
};

// Any error without a row of its own ends the program; the same line goes to
// standard error once the terminal is back (EndProgram's message).
[[noreturn]] void endWithDescription(Ui& ui, int number, const std::string& description) {
  const Text text = deviceErrorLine(number, description);
  moveCursor(ui.screen, 24, 10);
  writeText(ui.screen, Text(text, 0, Screen::Cols - 9));
  ui.console.present(ui.screen);
  throw EndProgram{1, text};
}
}  // namespace

ErrorAction DeviceErrorHandler::operator()(int number, const std::string& description) {
  const CursorKept kept{ui.screen};
  if (number == 24) {
    if (deviceOperationSerial() != timedOutOperation) {
      timedOutOperation = deviceOperationSerial();
      timeoutsInARow = 0;
    }
    if (++timeoutsInARow <= kSilentTimeoutRetries) return ErrorAction::Retry;
    number = 57;
  }
  timeoutsInARow = 0;
  switch (number) {
    case 25:
      return askToFixPrinter(ui, "CONECTE  SU  IMPRESORA"_cp);
    case 27:
    case 57:
      return askToFixPrinter(ui, "COMPRUEBE SU IMPRESORA"_cp);
    case 61:
      diskFull(ui, state.openScopes);
    case 71:
      return diskNotReady(ui);
    case 72:
      defectiveDisk(ui);
    case 75:
    case 76:
      return ErrorAction::Skip;
    default:
      endWithDescription(ui, number, description);
  }
}

void installDeviceErrorHandler(Ui& ui, ProgramState& state) { installDeviceErrorHook(DeviceErrorHandler{ui, state}); }
