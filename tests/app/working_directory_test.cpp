/*
 * Checks which typed directories are accepted, and in what form, first by calling the normaliser
 * directly and then by feeding the same table of cases through the input field as scripted keys.
 * The scripted tests often stop giving keys on purpose: ScriptExhausted then ends the call while
 * it is still waiting, so the screen, cursor and beeps can be examined at that moment. The last
 * two tests go through run() to cover Esc at the field.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup.h"
#include "app/working_directory.h"
#include "screen/primitives.h"
#include "frame_fixture.h"

namespace {
struct DirectoryCase {
  const char* typed;     // as the user types it (UTF-8)
  const char* accepted;  // the working directory, or nullptr when refused
};

// Accepted forms end in a backslash, and a path typed without a drive stays without one.
// Neighbouring rows mark the limits: drive E passes and F does not, a name of eight characters
// passes and one of nine does not.
const DirectoryCase kCases[] = {
    {"", "A:\\"},
    {"c:\\obras", "C:\\OBRAS\\"},
    {"C:\\OBRAS\\N340\\", "C:\\OBRAS\\N340\\"},
    {"DATOS", "\\DATOS\\"},
    {"A:", "A:\\"},
    {"E:\\X", "E:\\X\\"},
    {"C:\\ABCDEFGH", "C:\\ABCDEFGH\\"},
    {"c:\\obrá", "C:\\OBRA\\"},
    {"C:\\A-B_{1}", "C:\\A-B_{1}\\"},
    {"F:\\X", nullptr},
    {"1:\\X", nullptr},
    {"CC:\\X", nullptr},
    {":\\X", nullptr},
    {"C:\\ABCDEFGHI", nullptr},
    {"C:\\OBRAS\\\\N340", nullptr},
    {"C:\\A:B", nullptr},
    {"\\\\", nullptr},
};
}  // namespace

TEST(WorkingDirectory, NormalisedOrRefused) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    // The field folds to capitals before validation does anything.
    const Text typed = upperNoAccents(cp850::fromUtf8(c.typed));
    const auto got = normaliseWorkingDirectory(typed);
    if (c.accepted == nullptr) {
      // The streamed value is evaluated only if the expectation fails, so an empty optional is not
      // dereferenced here.
      EXPECT_FALSE(got.has_value()) << *got;
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.accepted);
    }
  }
}

TEST_F(FrameTest, TypedDirectoryIsConfirmedOrRefusedWithABeepAndAnEmptyField) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    // All cases share one console, so leftover keys and tones must go or they would count towards
    // the next case.
    console.script.clear();
    console.tones.clear();
    drawStartScreen(ui);
    moveCursor(ui.screen, 21, 37);
    typeUtf8(c.typed);
    console.enter();
    if (c.accepted != nullptr) {
      console.type("S");
      EXPECT_EQ(readWorkingDirectory(ui), c.accepted);
      EXPECT_EQ(text(21, 37, static_cast<int>(std::string(c.accepted).size())), c.accepted);
      EXPECT_FALSE(ui.screen.cursorVisible);
      EXPECT_EQ(console.beeps(), 0);
    } else {
      EXPECT_THROW(readWorkingDirectory(ui), ScriptExhausted);
      EXPECT_EQ(console.beeps(), 1);
      // From column 37, 43 characters reach column 79, the last before the border.
      EXPECT_EQ(text(21, 37, 43), std::string(43, ' ')) << dump();
      EXPECT_EQ(ui.screen.cursorCol, 37);
      EXPECT_TRUE(ui.screen.cursorVisible);
    }
  }
}

TEST_F(FrameTest, EnterOnAnEmptyFieldShowsTheDefaultAndAsksOnRow24) {
  drawStartScreen(ui);
  moveCursor(ui.screen, 21, 37);
  console.enter();
  EXPECT_THROW(readWorkingDirectory(ui), ScriptExhausted);
  // The fourth character checks that a blank follows the three of the default.
  EXPECT_EQ(text(21, 37, 4), "A:\\ ");
  // "¿ " + 33 + " ? (S/N)" = 43 characters: 18 blanks in front, 19 behind.
  EXPECT_EQ(row(24), std::string(18, ' ') + "¿  ES CORRECTA ESTA ESPECIFICACION  ? (S/N)" + std::string(19, ' '));
  EXPECT_TRUE(allAttr(24, 1, 80, attr::Reverse));
}

TEST_F(FrameTest, NoToTheQuestionBeepsAndClearsTheField) {
  drawStartScreen(ui);
  moveCursor(ui.screen, 21, 37);
  typeUtf8("datos");
  console.enter();
  console.type("N");
  EXPECT_THROW(readWorkingDirectory(ui), ScriptExhausted);
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(text(21, 37, 10), std::string(10, ' '));  // \DATOS\ and 2 more
  EXPECT_EQ(row(24), std::string(80, ' '));
  EXPECT_EQ(ui.screen.cursorCol, 37);
}

TEST_F(FrameTest, OnlyTheFieldsCharactersAreTakenAndBackspaceStopsAtTheStart) {
  drawStartScreen(ui);
  moveCursor(ui.screen, 21, 37);
  console.press(keys::character(keys::Backspace));  // at the start: nothing
  typeUtf8("a.b");
  console.pressExtended(keys::Left);
  console.press(keys::character(keys::Backspace));
  typeUtf8("ñc");
  EXPECT_THROW(readWorkingDirectory(ui), ScriptExhausted);
  // A stays, B is erased by the second Backspace and C follows, so two characters leave the cursor
  // at 37 + 2 = 39.
  EXPECT_EQ(text(21, 37, 4), "AC  ") << dump();
  EXPECT_EQ(ui.screen.cursorCol, 39);
  EXPECT_EQ(console.beeps(), 3);  // ".", Left, Ñ
}

TEST_F(FrameTest, TheFieldEndsBeforeTheBoxBorder) {
  drawStartScreen(ui);
  moveCursor(ui.screen, 21, 37);
  typeUtf8(std::string(45, 'A'));
  EXPECT_THROW(readWorkingDirectory(ui), ScriptExhausted);
  EXPECT_EQ(text(21, 37, kWorkingDirectoryMaxTyped), std::string(kWorkingDirectoryMaxTyped, 'A'));
  EXPECT_EQ(text(21, 78, 3), "  ║");
  EXPECT_EQ(console.beeps(), 45 - kWorkingDirectoryMaxTyped);
}

TEST_F(FrameTest, EscThenNoAsksAgainWithAnEmptyField) {
  typeUtf8("abc");
  console.press(keys::character(keys::Esc));
  console.type("N");
  EXPECT_THROW(run(), ScriptExhausted);
  // The 36 columns from 4 end at 39, so they take in the three where ABC stood.
  EXPECT_EQ(text(21, 4, 36), "UNIDAD Y DIRECTORIO DE TRABAJO =    ") << dump();
  EXPECT_EQ(row(25), std::string(80, ' '));
  EXPECT_EQ(ui.screen.cursorCol, 37);
  EXPECT_TRUE(ui.screen.cursorVisible);
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(FrameTest, EscThenYesEndsWithAClearScreen) {
  console.press(keys::character(keys::Esc));
  console.type("s");
  const EndProgram end = run();
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(end.message, "");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  // Leaving from the start screen must create no file in the test's directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}
