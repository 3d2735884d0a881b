#pragma once
// What the terminfo entry of the user's terminal allows, asked before the
// terminal is put into full-screen mode.

// The screen is drawn by putting the cursor on each cell; a terminal without
// cursor addressing (TERM=dumb, a printing terminal) would only scroll. False
// too when TERM names no known terminal. Sends nothing to the terminal.
bool terminalAddressesCursor();
