#pragma once
// The parts of a report that every test spells out the same way, written out
// by hand from the layout: the column headings and the page frame.

#include <string>

#include "print_fixture.h"

inline const std::string kHeadings1 =
    b(33) + "ARCEN_IZQUIERDO       IZQUIERDA__CALZADA" + b(5) + "DERECHA___CALZADA        ARCEN_DERECHO" + kCrLf +
    b(17) + "P E R F I L          Ancho            Ancho  Pend.Trans.     Ancho  Pend.Trans.           Ancho" + kCrLf +
    b(17) + " pk     m" + b(14) + "m" + b(16) + "m" + b(10) + "%" + b(11) + "m" + b(10) + "%" + b(17) + "m" + kCrLf;
inline const std::string kHeadings2 =
    b(31) + "REFERENCIA_DE   EXTREMO     IZQUIERDA__DEL__EJE   EJE   DERECHA___DEL___EJE   EXTREMO   " + kCrLf +
    b(17) + "P E R F I L   ___NIVELACION   _IZQUIERDO  -3.75  -2.50  -1.25  NUEVO  +1.25  +2.50  +3.75   ___DERECHO" +
    kCrLf + b(17) + " pk     m        m      m      m     m      m      m      m      m      m      m      m      m     m" +
    kCrLf;
inline const std::string kHeadings3 = b(28) + "P E R F I L" + b(11) + "RODADURA" + b(8) + "INTERMEDIA" + b(9) + "BASE 1" + b(11) +
                               "BASE 2" + kCrLf + b(29) + "pk     m" + b(16) + "mm" + b(15) + "mm" + b(15) + "mm" +
                               b(15) + "mm" + kCrLf;
inline const std::string kHeadings4 =
    b(17) + "P E R F I L   BORDE_IZQUIERDO   -3.75   -2.50   -1.25    EJE    +1.25   +2.50   +3.75   BORDE__DERECHO" +
    kCrLf + b(17) + " pk     m" + b(8) + "m" + b(7) + "mm" + b(7) + "mm" + b(6) + "mm" + b(6) + "mm" + b(6) + "mm" +
    b(6) + "mm" + b(6) + "mm" + b(6) + "mm" + b(7) + "mm" + b(6) + "m" + kCrLf;
inline const std::string kHeadings5 = b(45) + "COTA_DE_LA_CALZADA        COTA_DEL_EJE_ANTES       COTA_DEFINITIVA_DEL" + kCrLf +
                               b(23) + "P E R F I L" + b(11) + "EXISTENTE_EN_EL_EJE" + b(6) + "DE_LA_REGULARIZACION" +
                               b(7) + "EJE__REGULARIZADO" + kCrLf + b(24) + "pk     m" + b(21) + "m" + b(25) + "m" +
                               b(25) + "m" + kCrLf;

// Reset and condensed mode, "  Hoja " and the page, 89 blanks before OBRA
// (93 - 4), the title centred in 136 columns, the headings, an empty line.
inline std::string pageFrame(int page, const std::string& title, const std::string& headings) {
  return "\x1b@\x0f" + b(17) + "  Hoja  " + std::to_string(page) + b(89) + "OBRA" + kCrLf + "\n" +
         b((136 - static_cast<int>(title.size())) / 2) + title + kCrLf + "\n" + headings + "\n";
}

inline const std::string kFormFeed = "\x0c";

