#include "platform/terminal.h"

#include <csignal>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/grow_message.h"
#include "platform/terminal_capability.h"

#include "platform/terminal_cells.h"
#include "platform/terminal_guard.h"
#include "platform/terminal_keys.h"
#include "platform/unwind.h"

// Last: its function-like macros (erase, move, timeout) must not meet the standard headers.
#include <curses.h>

namespace {
// Esc alone is told from the start of an escape sequence by this wait, in ms.
constexpr int kEscDelayMs = 50;
// How long one wait for a key blocks before the signal flag is looked at again.
constexpr int kKeyPollMs = 200;

std::string terminfoString(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return (s == nullptr || s == reinterpret_cast<const char*>(-1)) ? std::string() : std::string(s);
}

std::string resetSequence() {
  return terminfoString("sgr0") + terminfoString("cnorm") + terminfoString("rmkx") + terminfoString("rmcup");
}

void drawCell(int row, int col, const Cell& cell, bool utf8) {
  const CellGlyph g = glyphFor(cell.ch, utf8);
  const attr_t a = static_cast<attr_t>(cursesAttributes(cell.attr));
  // The last cell of the last row: insert instead of add, so that nothing
  // tries to move the cursor past it and scroll.
  const bool lastCell = row == Screen::Rows && col == Screen::Cols;
  if (g.lineDrawing != 0) {
    const chtype ch = NCURSES_ACS(g.lineDrawing) | a;
    lastCell ? mvinsch(row - 1, col - 1, ch) : mvaddch(row - 1, col - 1, ch);
    return;
  }
  wchar_t w[2] = {static_cast<wchar_t>(g.character), 0};
  if (utf8 && wcwidth(w[0]) != 1) w[0] = L'?';
  cchar_t cc;
  setcchar(&cc, w, a, 0, nullptr);
  lastCell ? mvins_wch(row - 1, col - 1, &cc) : mvadd_wch(row - 1, col - 1, &cc);
}

bool terminalHungUp() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void showGrowMessage() {
  erase();
  const std::vector<std::string> message = growMessageLines(COLS, LINES);
  for (std::size_t r = 0; r < message.size(); ++r) mvaddstr(static_cast<int>(r), 0, message[r].c_str());
  curs_set(0);
  refresh();
}

std::runtime_error unusableTerminal() {
  const char* term = std::getenv("TERM");
  return std::runtime_error("el terminal no se puede usar (TERM=" + std::string(term ? term : "") + ")");
}

}  // namespace

namespace {
// The terminfo entry names one form of each cursor key (xterm's application
// mode, ESC O A); a terminal that ignores the switch to that mode sends the
// ANSI form, ESC [ A. Both must reach the program as the same key.
void acceptBothCursorKeyModes() {
  static const std::pair<const char*, int> kSequences[] = {
      {"\033[A", KEY_UP},   {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
      {"\033[H", KEY_HOME}, {"\033[F", KEY_END},  {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},
      {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT}, {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
      {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},
      {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
  };
  for (const auto& [sequence, code] : kSequences) define_key(sequence, code);
}
}  // namespace

TerminalConsole::TerminalConsole() {
  // The character set for ncursesw and the system's language for error
  // descriptions; numbers keep the C locale's decimal point everywhere.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  termios original{};
  ::tcgetattr(STDIN_FILENO, &original);
  if (!terminalAddressesCursor()) throw unusableTerminal();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw unusableTerminal();
  cursesScreen = screen;
  active = true;
  set_escdelay(kEscDelayMs);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  acceptBothCursorKeyModes();
  scrollok(stdscr, FALSE);
  installSignalHandlers(resetSequence(), original);
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
  if (!active) return;
  active = false;
  curs_set(1);
  endwin();
  delscreen(static_cast<SCREEN*>(cursesScreen));
  cursesScreen = nullptr;
  removeSignalHandlers();
}

void TerminalConsole::present(const Screen& screen) {
  wanted = screen;
  tooSmall = LINES < Screen::Rows || COLS < Screen::Cols;
  if (tooSmall) {
    showGrowMessage();
    shownValid = false;
    return;
  }
  if (!shownValid) erase();
  for (int r = 1; r <= Screen::Rows; ++r)
    for (int c = 1; c <= Screen::Cols; ++c) {
      const Cell& cell = cellAt(screen, r, c);
      if (!shownValid || cell != cellAt(shown, r, c)) drawCell(r, c, cell, utf8);
    }
  if (!shownValid || screen.cursorVisible != shown.cursorVisible) curs_set(screen.cursorVisible ? 1 : 0);
  move(screen.cursorRow - 1, std::min(screen.cursorCol, Screen::Cols) - 1);
  refresh();
  shown = screen;
  shownValid = true;
}

std::optional<Key> TerminalConsole::readKey(bool wait) {
  for (;;) {
    endIfSignalled();
    timeout(wait ? kKeyPollMs : 0);
    wint_t wc = 0;
    const int got = get_wch(&wc);
    if (got == ERR) {
      if (terminalHungUp()) throw EndProgram{128 + SIGHUP, ""};
      if (!wait) return std::nullopt;
      continue;
    }
    if (got == KEY_CODE_YES && wc == KEY_RESIZE) {
      shownValid = false;
      clearok(curscr, TRUE);
      present(wanted);
      continue;
    }
    if (tooSmall) continue;  // the user cannot see what the key would answer
    if (got == KEY_CODE_YES) {
      if (auto k = pcKeyForCursesCode(static_cast<int>(wc))) return k;
      continue;  // a key the PC keyboard does not have
    }
    return keyForCharacter(static_cast<char32_t>(wc));
  }
}

void TerminalConsole::flushTypeAhead() { flushinp(); }

void TerminalConsole::tone(int hertz, double) {
  // errorBeep is two tones, 890 Hz then 705 Hz: the terminal has one bell for both.
  const bool secondOfPair = hertz == 705 && lastToneHertz == 890;
  lastToneHertz = secondOfPair ? 0 : hertz;
  if (!secondOfPair) beep();
}
