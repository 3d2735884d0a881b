/*
 * Checks number entry from the shaping of a typed line up to a complete profile key. The first
 * tests call the text functions directly: shapeFieldText turns a line into fixed-width text or
 * refuses it, and fieldValue reads such text as a number. The later ones type into a scripted
 * console and let readNumber or readProfileKey use it up, so all keys have to be queued before the
 * call. They look at two screens: console.lastPresented for what was shown during typing, and
 * ui.screen for what is left on return.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "platform/scripted_console.h"
#include "screen_checks.h"

namespace {

const Text kNothing;  // marks a refused line in the tables

// Negative digits add a place for the sign, which a digit may use: in {-2, 2} "123" fits the three
// places and "-123" does not. Extra decimals are cut and not rounded, so 3.456 gives 3.45. A field
// without decimals refuses a point or comma, even in "5.0", while with decimals a point alone
// counts as zero. The sign of the decimals does not matter.
TEST(ShapeFieldText, TypedTextBecomesTheFieldsText) {
  const struct {
    int digits, decimals;
    const char* typed;
    Text expected;  // kNothing: refused
  } cases[] = {
      {1, 2, "3.5", "3.50"},      {1, 2, "3,5", "3.50"},       {1, 2, ".75", "0.75"},
      {1, 2, "3", "3.00"},        {1, 2, "3.456", "3.45"},     {1, 2, "12", kNothing},
      {1, 2, "-1", kNothing},     {-2, 2, "-2", " -2.00"},     {-2, 2, "2.5", "  2.50"},
      {-2, 2, "-.5", " -0.50"},   {-2, 2, "-", "  0.00"},      {-2, 2, "123", "123.00"},
      {-2, 2, "-123", kNothing},  {-2, 2, "2-", kNothing},     {-2, 2, "1.2.3", kNothing},
      {3, 0, "5", "  5"},         {3, 0, "005", "005"},        {3, 0, "5.0", kNothing},
      // The integer part keeps the sign's place: 4 characters, then 3 decimals.
      {-3, 3, "-12.3456", " -12.345"}, {-3, 3, "835.2", " 835.200"},
      {1, 2, " 3.5 ", "3.50"},    {1, 2, "3 .5", kNothing},    {-2, 2, "+2", kNothing},
      {3, 0, ".", kNothing},      {3, 0, ",", kNothing},       {3, 0, "5,", kNothing},
      {-2, 2, "-0", " -0.00"},    {-2, 2, "-,5", " -0.50"},    {1, 2, ".", "0.00"},
      {1, 2, "0", "0.00"},        {4, 2, "0.004", "   0.00"},  {4, 2, "1234.5", "1234.50"},
      {4, 2, "12345", kNothing},  {1, 3, "1.2345", "1.234"},   {-2, 2, "--1", kNothing},
      {1, 2, "3..", kNothing},    {1, 2, "a", kNothing},       {-2, 0, "-", "  0"},
      {1, -2, "3,5", "3.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("(" + std::to_string(c.digits) + ", " + std::to_string(c.decimals) + ") \"" + c.typed + "\"");
    const std::optional<Text> shaped = shapeFieldText(c.typed, {c.digits, c.decimals});
    // Empty text can stand for a refusal because an accepted line has the full width of its field
    // and is never empty.
    if (c.expected.empty()) {
      // The message is built only when the expectation fails, which is when there is a value to
      // read.
      EXPECT_FALSE(shaped.has_value()) << '"' << *shaped << '"';
    } else {
      ASSERT_TRUE(shaped.has_value());
      EXPECT_EQ(*shaped, c.expected);
    }
  }
}

// A blank line is accepted but stays distinct from a typed 0: it gives NUL characters over the
// whole width, 4 + 1 + 3 = 8 for {-3, 3} and 3 for {3, 0}.
TEST(ShapeFieldText, BlankLineGivesTheEmptyMarker) {
  for (const char* typed : {"", " ", "     "}) {
    SCOPED_TRACE(std::string("\"") + typed + "\"");
    EXPECT_EQ(shapeFieldText(typed, {-3, 3}), Text(8, '\0'));
    EXPECT_EQ(shapeFieldText(typed, {3, 0}), Text(3, '\0'));
  }
}

// {-2, 2} takes 2 digits, 1 for the sign, 1 for the point and 2 decimals, 6 in all. Without
// decimals there is no point either, so {-2, 0} takes 3.
TEST(FieldWidth, IntegerWidthWithSignPlacePointAndDecimals) {
  const struct {
    int digits, decimals, width;
  } cases[] = {{3, 0, 3}, {4, 2, 7}, {-2, 2, 6}, {-3, 3, 8}, {1, 3, 5}, {1, 2, 4}, {1, -2, 4}, {-2, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.digits) + ", " + std::to_string(c.decimals));
    EXPECT_EQ(fieldWidth({c.digits, c.decimals}), c.width);
  }
}

// Reading stops at the first character that does not belong to the number, so " 12.5xyz" is 12.5,
// and text without digits, the NUL marker included, is 0. Values too large for a float become
// infinite with their sign, and one too small becomes 0.
TEST(FieldValue, DecimalTextToTheNearestSingle) {
  const struct {
    Text text;
    float value;
  } cases[] = {
      {"3.50", 3.5f},        {" -2.00", -2.0f},     {"  0.00", 0.0f},   {Text(8, '\0'), 0.0f},
      {"005", 5.0f},         {"1.2345", 1.2345f},   {"abc", 0.0f},      {"-", 0.0f},
      {" 12.5xyz", 12.5f},   {".75", 0.75f},        {"0.1", 0.1f},      {" -0.50", -0.5f},
      {"835.200", 835.2f},   {"7.", 7.0f},          {"", 0.0f},         {"  -.", 0.0f},
      {"340282346638528859811704183484516925440", FLT_MAX},
      {"1" + Text(400, '0'), INFINITY},
      {"-1" + Text(400, '0'), -INFINITY},
      {"0." + Text(400, '0') + "1", 0.0f},
  };
  for (const auto& c : cases) {
    // The texts with 400 zeros are cut to 20 characters to keep the trace readable.
    SCOPED_TRACE(cp850::toUtf8(c.text.substr(0, 20)));
    // The comparison is exact, without a tolerance: "0.1" has to give the same float as the
    // literal 0.1f.
    EXPECT_EQ(fieldValue(c.text), c.value);
  }
}

struct FieldEditor : ::testing::Test {
  ScriptedConsole console;
  Ui ui{console};
  // Queues a line and its Enter. Calls add up, so a test can line up several answers before the
  // editor asks for the first.
  void typeLine(std::string_view text) {
    console.type(text);
    console.enter();
  }
};

TEST_F(FieldEditor, AcceptedLineIsShownWithoutLeadingBlanksAfterTheLabel) {
  moveCursor(ui.screen, 5, 10);
  typeLine("2.5");
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "Derecha", {-2, 2}), "  2.50");
  // Label 7 + " = " 3: input at column 20.
  EXPECT_EQ(rowText(ui.screen, 5), Text(9, ' ') + "Derecha = 2.50" + Text(57, ' ')) << screenDump(ui.screen);
  EXPECT_EQ(ui.screen.cursorRow, 5);
  // Only the screen drops the two leading blanks of "  2.50"; the returned text keeps them. Four
  // characters from column 20 leave the cursor at 24.
  EXPECT_EQ(ui.screen.cursorCol, 24);
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(FieldEditor, OtherEndMarkMovesToTheNextLine) {
  moveCursor(ui.screen, 5, 10);
  typeLine("-12.3456");
  EXPECT_EQ(readNumber(ui, FieldEnd::NextLine, "Cota", {-3, 3}), " -12.345");
  EXPECT_EQ(cellsText(ui.screen, 5, 10, 15), "Cota = -12.345 ");
  EXPECT_EQ(ui.screen.cursorRow, 6);
  // The cursor goes to the first column of the next row, not back under the label at column 10.
  EXPECT_EQ(ui.screen.cursorCol, 1);
}

TEST_F(FieldEditor, TheRawLineIsWipedBeforeTheResultIsWritten) {
  moveCursor(ui.screen, 3, 1);
  typeLine("  3.5   ");
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "A", {1, 2}), "3.50");
  EXPECT_EQ(cellsText(console.lastPresented, 3, 5, 9), "  3.5    ");
  // The typed "  3.5" reaches column 9 and the result "3.50" only column 8. Without the wipe the
  // row would read "3.505".
  EXPECT_EQ(rowText(ui.screen, 3), "A = 3.50" + Text(72, ' '));
}

// The field has one digit and no place for a sign, so "12" is too long and "-1" is refused for its
// minus.
TEST_F(FieldEditor, RefusedLineBeepsAndIsTypedAgainAtTheSameColumn) {
  moveCursor(ui.screen, 8, 14);
  typeLine("12");
  typeLine("-1");
  console.type("3");
  console.enter();
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "Izquierda", {1, 2}), "3.00");
  EXPECT_EQ(console.beeps(), 2);
  // Each beep is made of two tones, so two refusals leave four.
  EXPECT_EQ(console.tones.size(), 4u);
  // While the third line was typed: the label once, the earlier lines gone.
  EXPECT_EQ(cellsText(console.lastPresented, 8, 14, 16), "Izquierda = 3   ");
  EXPECT_EQ(cellsText(ui.screen, 8, 14, 17), "Izquierda = 3.00 ");
}

TEST_F(FieldEditor, EmptyLineWritesTheMarkersNulCells) {
  moveCursor(ui.screen, 2, 1);
  typeLine("   ");
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "X", {1, 3}), Text(5, '\0'));
  // The label and " = " take columns 1 to 4, and the five NULs follow. They are not dropped as
  // leading blanks would be, so the cursor moves on to column 10.
  for (int c = 5; c <= 9; ++c) EXPECT_EQ(cellAt(ui.screen, 2, c).ch, 0) << "column " << c;
  EXPECT_EQ(ui.screen.cursorCol, 10);
  EXPECT_TRUE(console.tones.empty());
}

// The first Backspace must not eat into the label, and the second takes back the 4. Left, Esc, F1
// and Tab leave no character and no beep, so the line is "3,5".
TEST_F(FieldEditor, BackspaceTakesBackCharactersAndOtherKeysAreIgnored) {
  moveCursor(ui.screen, 4, 1);
  console.press(keys::character(keys::Backspace));  // on an empty line: nothing
  console.type("34");
  console.press(keys::character(keys::Backspace));
  console.pressExtended(keys::Left);
  console.press(keys::character(keys::Esc));
  console.pressExtended(keys::F1);
  console.type(",5");
  console.press(keys::character('\t'));
  console.enter();
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "B", {1, 2}), "3.50");
  EXPECT_EQ(cellsText(console.lastPresented, 4, 1, 9), "B = 3,5  ");
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(FieldEditor, LineStopsAtTenCharacters) {
  moveCursor(ui.screen, 4, 1);
  // Twelve characters are typed and the last two find no room. The line keeps "1.23456789", which
  // is then cut to two decimals.
  console.type("1.2345678901");
  console.enter();
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "C", {1, 2}), "1.23");
  EXPECT_EQ(cellsText(console.lastPresented, 4, 5, 12), "1.23456789  ");
}

TEST_F(FieldEditor, KeysTypedAheadAreDiscardedBeforeEachLine) {
  // If these keys were not thrown away they would make a complete line of their own, and the
  // result would be 9.00 instead of 1.00.
  console.typedAhead = {keys::character('9'), keys::character(keys::Enter)};
  typeLine("1");
  EXPECT_EQ(readNumber(ui, FieldEnd::SameLine, "D", {1, 2}), "1.00");
}

// A key takes two lines, the kilometre and then the metres, and keyFor queues them in that order
// before it calls the editor.
struct KeyEditor : FieldEditor {
  ProfileKey keyFor(std::string_view km, std::string_view metres, KeyRange range = KeyRange::Any,
                    const StretchBounds& bounds = {}) {
    typeLine(km);
    typeLine(metres);
    return readProfileKey(ui, range, bounds);
  }
};

// Expects the stored form of 11 characters, such as "  5+ 045.50". The array has exactly that
// size, with no room for a closing NUL, and longer text would be copied past its end.
ProfileKey key(std::string_view text) {
  char bytes[11] = {};
  std::copy(text.begin(), text.end(), bytes);
  return ProfileKey::fromBytes(bytes);
}

TEST_F(KeyEditor, FrameAndFieldsWhileTypingAndNothingLeftAfterwards) {
  moveCursor(ui.screen, 10, 40);
  EXPECT_EQ(keyFor("5", "45.5"), key("  5+ 045.50"));
  // The frame is gone when the call returns, so it can only be checked on the last screen shown
  // while the metres were typed.
  const Screen& shown = console.lastPresented;
  EXPECT_EQ(cellsText(shown, 10, 1, 80), Text(" ┌"_cp) + repeated("─"_cp, 76) + Text("┐ "_cp)) << screenDump(shown);
  EXPECT_EQ(cellsText(shown, 11, 1, 80), Text(" │"_cp) + "    HITO KILOMETRICO = 5    >>>  DISTANCIA AL HITO, en metros = 45.5" +
                                             Text(8, ' ') + Text("│ "_cp));
  EXPECT_EQ(cellsText(shown, 12, 1, 80), Text(" └"_cp) + repeated("─"_cp, 76) + Text("┘ "_cp));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(rowText(ui.screen, r), Text(80, ' ')) << screenDump(ui.screen);
  // The cursor comes back to the row it started on but to column 2, not to 40. The frame ignores
  // the starting column too and spans the whole row.
  EXPECT_EQ(ui.screen.cursorRow, 10);
  EXPECT_EQ(ui.screen.cursorCol, 2);
  EXPECT_TRUE(console.tones.empty());
}

// The kilometre takes three places padded with blanks. The metres have at least three digits
// before the point, with a blank where a fourth would stand: 45.5 gives " 045.50" and 1234.5 gives
// "1234.50". Decimals beyond the second are cut, so 0.004 is stored as 000.00.
TEST_F(KeyEditor, KeyIsBuiltInTheStoredForm) {
  const struct {
    const char* km;
    const char* metres;
    const char* key;
  } cases[] = {
      {"", "", "  0+ 000.00"},          {"0", "5", "  0+ 005.00"},
      {"7", "1234.5", "  7+1234.50"},   {"12", "0.004", " 12+ 000.00"},
      {"123", "45.678", "123+ 045.67"}, {"5", ".5", "  5+ 000.50"},
      {"999", "9999.99", "999+9999.99"}, {" 12 ", " 100 ", " 12+ 100.00"},
      {"000", "000.00", "  0+ 000.00"}, {"3", "12,3", "  3+ 012.30"},
      // Typed leading zeros name the same profile as without them.
      {"005", "0045.5", "  5+ 045.50"}, {"012", "0000.25", " 12+ 000.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.km + "\" \"" + c.metres + "\"");
    ui.screen = Screen{};
    moveCursor(ui.screen, 3, 1);
    EXPECT_EQ(keyFor(c.km, c.metres).text(), std::string_view(c.key));
  }
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(KeyEditor, KilometreIsShownBackWithoutLeadingBlanks) {
  moveCursor(ui.screen, 3, 1);
  keyFor("", "1");
  // An empty kilometre comes back as 0 at column 26.
  EXPECT_EQ(cellsText(console.lastPresented, 4, 23, 5), " = 0 ");
}

// Within includes both bounds and StrictlyBetween neither: 1+100.00 passes the first and fails the
// second, where 1+100.01 is the nearest key accepted. Any ignores the bounds.
TEST_F(KeyEditor, RangeModes) {
  StretchBounds bounds;
  bounds.low = key("  1+ 100.00");
  bounds.high = key("  3+ 200.00");
  constexpr KeyRange W = KeyRange::Within, O = KeyRange::StrictlyBetween, A = KeyRange::Any;
  const struct {
    KeyRange range;
    const char* km;
    const char* metres;
    bool accepted;
  } cases[] = {
      {W, "1", "100", true},    {W, "3", "200", true},      {W, "2", "0", true},
      {W, "1", "99.99", false}, {W, "3", "200.01", false},  {O, "1", "100", false},
      {O, "3", "200", false},   {O, "1", "100.01", true},   {O, "0", "", false},
      {A, "0", "", true},       {A, "999", "9999.99", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.range)) + " " + c.km + " " + c.metres);
    ui.screen = Screen{};
    console.tones.clear();
    moveCursor(ui.screen, 6, 1);
    typeLine(c.km);
    typeLine(c.metres);
    // A refused key is asked again on the same row: the second one is inside.
    typeLine("2");
    typeLine("50");
    const ProfileKey got = readProfileKey(ui, c.range, bounds);
    EXPECT_EQ(console.beeps(), c.accepted ? 0 : 1);
    if (c.accepted) {
      // An accepted key leaves the second pair of lines unread. The next case would take them as
      // its own answers if they stayed in the script.
      console.script.clear();
    } else {
      EXPECT_EQ(got, key("  2+ 050.00"));
      EXPECT_EQ(ui.screen.cursorRow, 6);
      // Row 7 held the fields, one row below the top of the frame, and must be blank after the
      // second try as well.
      EXPECT_EQ(rowText(ui.screen, 7), Text(80, ' '));
    }
  }
}

// Bounds left as constructed shut nothing out, even in the mode that checks them: both the highest
// key that can be typed and the lowest pass without a beep.
TEST_F(KeyEditor, StartBoundsAcceptEveryKeyInModeC) {
  moveCursor(ui.screen, 6, 1);
  EXPECT_EQ(keyFor("999", "9999.99", KeyRange::Within), key("999+9999.99"));
  EXPECT_EQ(keyFor("", "", KeyRange::Within), key("  0+ 000.00"));
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(KeyEditor, RefusedFieldInsideTheKeyIsTypedAgain) {
  moveCursor(ui.screen, 6, 1);
  // Four digits do not fit the kilometre. Only that line is asked again, so "12" answers the same
  // field and "5" is still the metres.
  typeLine("1234");
  EXPECT_EQ(keyFor("12", "5"), key(" 12+ 005.00"));
  EXPECT_EQ(console.beeps(), 1);
}

}  // namespace
