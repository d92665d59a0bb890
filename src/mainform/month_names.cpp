/*
 * Looks up month names in one flat table, twelve in calendar order for each language. The blocks
 * must stay in the order of the language offsets, since a caller's sum of month and offset is the
 * only key.
 */
#include "mainform/month_names.h"

#include <array>

namespace {

const std::array<std::string, kMonthNameCount> kNames = {
    // English
    "January",
    "February",
    "March",
    "April",
    "May",
    "June",
    "July",
    "August",
    "September",
    "October",
    "November",
    "December",
    // Spanish
    "Enero",
    "Febrero",
    "Marzo",
    "Abril",
    "Mayo",
    "Junio",
    "Julio",
    "Agosto",
    "Sepiembre",
    "Octubre",
    "Noviembre",
    "Diciembre",
    // German
    "Januar",
    "Februar",
    "März",
    "April",
    "Mai",
    "Juni",
    "Juli",
    "August",
    "September",
    "Oktober",
    "November",
    "Dezember",
    // French
    "Janvier",
    "Février",
    "Mars",
    "Avril",
    "Mai",
    "Juin",
    "Juillet",
    "Août",
    "Septembre",
    "Octobre",
    "Novembre",
    "Décembre",
    // Italian
    "Gennaio",
    "Febbraio",
    "Marzo",
    "Aprile",
    "Maggio",
    "Giugno",
    "Luglio",
    "Agosto",
    "Settembre",
    "Ottobre",
    "Novembre",
    "Dicembre",
};

// Gives an index out of range something lasting to refer to, as MonthNames returns a reference.
const std::string kNone;

}  // namespace

// Index 27, March with the German offset 24, reads kNames[26], "März"; 0 and 61 both give the
// empty text.
const std::string& MonthNames(int index) {
  if (index < 1 || index > kMonthNameCount) return kNone;
  return kNames[index - 1];
}
