/*
 * Turns stored records and the parts of a page's frame into finished printer lines. The record
 * functions join fixed-width fields with counted blanks, and the heading functions are laid out
 * over the same columns, so a width changed in one must change in the other. Two kinds of record
 * that are merged into one report share its columns too. Nothing here writes or keeps state:
 * printReport sends the frame first, then the record lines, while reports.cpp puts these functions
 * in its table.
 */
#include "print/report_lines.h"

#include <string>

#include "store/numeric_picture.h"

namespace {

// The page printer counts the LF characters of a computed group to fill its pages, and on the
// virtual printer CR prints the buffer while LF moves down a row.
const Text kLineEnd = "\r\n";

// The count must not be negative: the cast to an unsigned size would make it enormous. Callers
// that compute it, such as the page heading and the title, bound it first.
Text blanks(int n) { return Text(static_cast<std::size_t>(n), ' '); }

Text keyText(const ProfileKey& key) { return Text(key.text()); }

// The columns hold only while the text comes out as wide as its picture; the blank counts below
// are worked out on that width.
Text pic(float value, std::string_view picture) { return formatPicture(value, picture); }

// A blankable field: its picture and the blanks after it, or as many blanks
// as the two together take.
Text blankable(float value, std::string_view picture, int blanksAfter) {
  // With "#.###" and 2 blanks after, a missing reading gives 5 + 2 = 7 blanks, the same as a
  // printed one, so the fields after it do not shift.
  if (isBlank(value)) return blanks(static_cast<int>(picture.size()) + blanksAfter);
  return pic(value, picture) + blanks(blanksAfter);
}

// Adds the margin and the line end, so the bodies passed in must hold neither.
Text line(const Text& body) { return blanks(17) + body + kLineEnd; }

}  // namespace

Text geometryLine(const GeometryRecord& r) {
  return line(keyText(r.profileKey) + blanks(11) + pic(r.shoulderWidthLeft, "#.##") + blanks(13) +
              pic(r.carriagewayWidthLeft, "#.##") + blanks(5) + pic(r.crossSlopeLeft, "+##.##") + blanks(8) +
              pic(r.carriagewayWidthRight, "#.##") + blanks(5) + pic(r.crossSlopeRight, "+##.##") + blanks(14) +
              pic(r.shoulderWidthRight, "#.##"));
}

Text levellingLine(const LevellingRecord& r) {
  Text body = keyText(r.profileKey) + blanks(2) + pic(r.referenceLevel, "####.###") + blanks(1) +
              pic(r.referenceReading, "#.###") + blanks(1) + pic(r.leftEdgeOffset, "+##.##") + blanks(1) +
              pic(r.leftEdgeReading, "#.###") + blanks(2);
  // The list order is the column order, from left to right across the road. Each reading takes 7
  // columns, which puts the axis reading 31 + 3 x 7 = 52 columns after the key.
  for (float reading : {r.readingLeft375, r.readingLeft250, r.readingLeft125, r.axisReading, r.readingRight125,
                        r.readingRight250})
    body += blankable(reading, "#.###", 2);
  body += blankable(r.readingRight375, "#.###", 1);
  body += pic(r.rightEdgeOffset, "+##.##") + blanks(1) + pic(r.rightEdgeReading, "#.###");
  return line(body);
}

// These lines are merged among the levelling lines under one set of headings. After the key come 2
// + 8 + 1 + 5 = 16 columns; 36 blanks more reach column 52, where levellingLine puts its axis
// reading, and 1 blank reaches its left-edge offset at 17.
Text axisLevelLine(const AxisLevelRecord& r) {
  Text body = keyText(r.profileKey) + blanks(2) + pic(r.referenceLevel, "####.###") + blanks(1) +
              pic(r.referenceReading, "#.###");
  // A reading taken at the left edge stands under the left-edge columns of
  // the levelling lines, an axis reading under their axis column.
  if (readAtLeftEdge(r))
    body += blanks(1) + pic(r.leftEdgeOffset, "+##.##") + blanks(1) +
            pic(static_cast<float>(leftEdgeReading(r)), "#.###");
  else
    body += blanks(36) + pic(r.axisReading, "#.###");
  return line(body);
}

Text thicknessLine(const LongitudinalRecord& r) {
  return line(blanks(11) + keyText(r.profileKey) + blanks(12) + pic(r.thicknessWearing, "####") + blanks(13) +
              pic(r.thicknessIntermediate, "####") + blanks(13) + pic(r.thicknessBase1, "####") + blanks(13) +
              pic(r.thicknessBase2, "####"));
}

Text regularizationLine(const RegularizationRecord& r) {
  Text body = keyText(r.profileKey) + blanks(3) + pic(r.usableLeftOffset, "+##.##") + blanks(3) +
              pic(r.thicknessUsableLeft, "####") + blanks(5);
  // Each thickness takes 4 + 4 = 8 columns, starting 21 after the key, so the axis stands at 21 +
  // 3 x 8 = 45 and the right usable edge at 78.
  for (float thickness : {r.thicknessLeft375, r.thicknessLeft250, r.thicknessLeft125, r.thicknessAxis,
                          r.thicknessRight125, r.thicknessRight250})
    body += blankable(thickness, "####", 4);
  body += blankable(r.thicknessRight375, "####", 5);
  body += pic(r.thicknessUsableRight, "####") + blanks(3) + pic(r.usableRightOffset, "+##.##");
  return line(body);
}

// Fills only the edge and axis columns of regularizationLine, with which it shares a report. The
// first 29 blanks bring the axis to 16 + 29 = 45 after the key, and 4 + 29 more bring the right
// edge to 78; a blank axis takes the same 33 columns.
Text intermediateRegularizationLine(const IntermediateRegularizationRecord& r) {
  return line(keyText(r.profileKey) + blanks(3) + pic(r.usableLeftOffset, "+##.##") + blanks(3) +
              pic(r.thicknessUsableLeft, "####") + blanks(29) + blankable(r.thicknessAxis, "####", 29) +
              pic(r.thicknessUsableRight, "####") + blanks(3) + pic(r.usableRightOffset, "+##.##"));
}

Text longitudinalLine(const LongitudinalRecord& r) {
  return line(blanks(6) + keyText(r.profileKey) + blanks(15) + blankable(r.existingAxisLevel, "####.###", 18) +
              pic(r.axisLevelBefore, "####.###") + blanks(18) + pic(r.finalAxisLevel, "####.###"));
}

// Counts as one of the 50 lines of a page, so it must stay a single printer line.
Text thicknessChangeLine() { return line(Text("Cambio de Espesores en Refuerzo ") + Text(70, '*')); }

Text notCurrentLine() {
  return blanks(17) + "  *** RESULTADOS NO ACTUALES: LOS DATOS HAN CAMBIADO DESDE LA ULTIMA EJECUCION COMPLETA ***" +
         kLineEnd;
}

Text pageHeadingLine(int page, const Text& directoryLabel) {
  // The label closes the line at the same column whatever its length; one
  // longer than the 93 columns of the gap keeps a blank before it and its last
  // 92 characters, the deepest folders, which tell the work apart.
  Text label = directoryLabel;
  // A label of 20 characters gets a gap of 73. One of 100 gives -7, so its first 8 characters are
  // cut and one blank goes before the 92 kept: gap and label still make 93.
  int gap = 93 - static_cast<int>(label.size());
  if (gap < 0) {
    label = label.substr(label.size() - 92);
    gap = 1;
  }
  return blanks(17) + "  Hoja " + " " + std::to_string(page) + blanks(gap) + label + kLineEnd;
}

Text titleLine(const Text& title) {
  // A title of 36 characters gets (136 - 36) / 2 = 50 blanks. One wider than the line would give a
  // negative lead, so it starts at the first column, uncut.
  const int lead = (136 - static_cast<int>(title.size())) / 2;
  return blanks(lead < 0 ? 0 : lead) + title + kLineEnd;
}

// Headings are not counted in the 50 lines of a page. With three heading lines and the notice of
// results not current, the frame takes 9 lines, so a full page uses 59 of the virtual printer's
// 65; much longer headings would spill onto another sheet.
Text geometryHeadings() {
  return blanks(33) + "ARCEN_IZQUIERDO       IZQUIERDA__CALZADA" + blanks(5) + "DERECHA___CALZADA        ARCEN_DERECHO" +
         kLineEnd +  //
         blanks(17) + "P E R F I L          Ancho            Ancho  Pend.Trans." +
         "     Ancho  Pend.Trans.           Ancho" + kLineEnd +  //
         blanks(17) + " pk     m" + blanks(14) + "m" + blanks(16) + "m" + blanks(10) + "%" + blanks(11) + "m" +
         blanks(10) + "%" + blanks(17) + "m" + kLineEnd;
}

Text levellingHeadings() {
  return blanks(31) + "REFERENCIA_DE   EXTREMO     " + "IZQUIERDA__DEL__EJE   EJE   " +
         "DERECHA___DEL___EJE   EXTREMO   " + kLineEnd +  //
         blanks(17) + "P E R F I L   ___NIVELACION   _IZQUIERDO  " + "-3.75  -2.50  -1.25  NUEVO  " +
         "+1.25  +2.50  +3.75   ___DERECHO" + kLineEnd +  //
         blanks(17) + " pk     m        m      m      m     m      m      m      m" +
         "      m      m      m      m      m     m" + kLineEnd;
}

Text thicknessHeadings() {
  return blanks(28) + "P E R F I L" + blanks(11) + "RODADURA" + blanks(8) + "INTERMEDIA" + blanks(9) + "BASE 1" +
         blanks(11) + "BASE 2" + kLineEnd +  //
         blanks(29) + "pk     m" + blanks(16) + "mm" + blanks(15) + "mm" + blanks(15) + "mm" + blanks(15) + "mm" +
         kLineEnd;
}

Text regularizationHeadings() {
  Text units = blanks(17) + " pk     m" + blanks(8) + "m" + blanks(7) + "mm" + blanks(7) + "mm";
  // The six columns from -2.50 to +3.75; the -3.75 one is already in the string. Blanks and unit
  // make 6 + 2 = 8, the step of the thicknesses in regularizationLine.
  for (int i = 0; i < 6; ++i) units += blanks(6) + "mm";
  units += blanks(7) + "mm" + blanks(6) + "m" + kLineEnd;
  return blanks(17) + "P E R F I L   BORDE_IZQUIERDO   " + "-3.75   -2.50   -1.25    EJE    +1.25   +2.50   +3.75   " +
         "BORDE__DERECHO" + kLineEnd + units;
}

// The unit marks stand 1 + 25 = 26 columns apart, as do the levels of longitudinalLine, 8 + 18.
Text longitudinalHeadings() {
  return blanks(45) + "COTA_DE_LA_CALZADA        COTA_DEL_EJE_ANTES" + "       COTA_DEFINITIVA_DEL" + kLineEnd +  //
         blanks(23) + "P E R F I L" + blanks(11) + "EXISTENTE_EN_EL_EJE" + blanks(6) + "DE_LA_REGULARIZACION" +
         blanks(7) + "EJE__REGULARIZADO" + kLineEnd +  //
         blanks(24) + "pk     m" + blanks(21) + "m" + blanks(25) + "m" + blanks(25) + "m" + kLineEnd;
}
