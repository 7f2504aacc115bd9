/*
 * Builds the report page as one string in memory and then hands it to replace_file, so the disk is
 * touched only once the whole page exists. render_report_form lays down the fixed markup line by
 * line and sets the figures into it through field_row and category_select_line. Those helpers
 * insert what they are given unchanged, so text that may hold markup characters must pass through
 * escape_html first, exactly once.
 */
#include "report_form.h"

#include <cassert>

#include "replace_file.h"
#include "report_server.h"
#include "stage_facts.h"

namespace zubrika {

namespace {

// Neither label, name nor value is escaped here: the label and name are literals of the page, and
// the caller escapes the value where it is free text.
std::string field_row(std::string_view label, std::string_view name, std::string_view value) {
  std::string row = "          <tr>\r\n";
  row += "            <td>";
  row += label;
  row += ": </td>\r\n";
  row += "            <td><input type=\"text\" name=\"";
  row += name;
  row += "\" value=\"";
  row += value;
  row += "\"></td>\r\n";
  row += "          </tr>\r\n";
  return row;
}

}  // namespace

std::string escape_html(std::string_view text) {
  std::string out;
  // The input's size is only a lower bound, since an entity is longer than its character; the
  // string grows by itself when one is written.
  out.reserve(text.size());
  for (char c : text) {
    // One pass over the input: the "&" of an entity just written is never looked at again, so "<"
    // becomes "&lt;" and not "&amp;lt;".
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        // The numeric form, because HTML 4, which the page declares, defines no "&apos;".
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string category_select_line(int category) {
  // Categories 2 to 6 map to the option values 1 to 5, and any other number to 0, which keeps the
  // index into category_names within 0 to 5. Category 4 gives 3; categories 1 and 9 both give 0.
  int selected = category >= 2 && category <= 6 ? category - 1 : 0;
  std::string line = "<select name=\"kategoria\" onclick=\"zmen();\">";
  line += "<option value=\"" + std::to_string(selected) + "\" selected=\"selected\">";
  line += category_names[static_cast<std::size_t>(selected)];
  line += "</option>";
  // The other options follow in rising order without the one already written: for category 4 the
  // values run 3, 0, 1, 2, 4, 5.
  for (int value = 0; value < 6; ++value) {
    if (value == selected) continue;
    line += "<option value=\"" + std::to_string(value) + "\">";
    line += category_names[static_cast<std::size_t>(value)];
    line += "</option>";
  }
  // The legend closed here is opened by render_report_form, so the two must be changed together.
  line += "</select></legend>";
  return line;
}

// The page is windows-1250: its letters beyond ASCII are written as that encoding's
// single bytes (\xE8 for c with caron, \xF3, \xED, \xE9, \xE1, \xFD, \xFA for the
// vowels with acute, \x8D for T with caron, \xC1 for capital A with acute). A literal
// is split after such a byte where a hex digit follows, so that the escape ends there.
std::string render_report_form(const log_result& r, std::string_view report_host) {
  assert(r.error == log_error::none);
  const std::string stage = escape_html(r.form_stage);
  std::string page;
  page += "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
  page += "<html>\r\n";
  page += "  <head>\r\n";
  page += "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n";
  page += "    <meta name=\"description\" content=\"\">\r\n";
  page += "    <meta name=\"keywords\" content=\"\">\r\n";
  page += "    <meta name=\"autor\" content=\"Pexa\">\r\n";
  page += "    <title>TAVU - Odoslanie hlasenia</title>\r\n";
  page += "  </head>\r\n";
  page += "  <body>\r\n";
  // The origin comes back unescaped and is escaped here, while the literal after it already
  // carries "&amp;" and must not be escaped again.
  page += "<form action=\"" + escape_html(report_server_origin(report_host)) +
          std::string(server_text::form_path) +
          "?referid=1&amp;op=send_form&amp;\" method=\"post\" "
          "name=\"formular\"><input name=\"objid\" value=\"\" type=\"hidden\">\r\n";
  page += "  <!-- Udaje o stanici -->\r\n";
  page += "  <table border=\"0\" width=\"270\">\r\n";
  page += "    <tr><td>\r\n";
  page += "      <fieldset>\r\n";
  page += "        <legend>Stanica:</legend>\r\n";
  page += "        <table border=\"0\">\r\n";
  page += field_row("Zna\xE8ka", "znacka", escape_html(r.own_call));
  page += "          <tr>\r\n";
  page += "            <td>Etapa: </td>\r\n";
  page += "            <td>\r\n";
  // Both inputs are named etapa, so a browser posts the name twice: first the visible text, which
  // the user may edit, then the hidden original.
  page += "              <input type=\"text\" name=\"etapa\" value=\"" + stage + "\">\r\n";
  page += "              <input type=\"hidden\" name=\"etapa\" value=\"" + stage + "\">\r\n";
  page += "            </td>\r\n";
  page += "          </tr>\r\n";
  page += "        </table>\r\n";
  page += "      </fieldset>\r\n";
  page += "      <br>\r\n";
  page += "    </td></tr>\r\n";
  page += "  </table>\r\n";
  page += "\r\n";
  page += "  <!-- Kategoria -->\r\n";
  page += "  <table border=\"0\" width=\"420\">\r\n";
  page += "    <tr><td>\r\n";
  page += "      <fieldset onkeyup=\"show();\">\r\n";
  page += "        <legend>\r\n";
  page += "          Kateg\xF3ria:\r\n";
  page += category_select_line(r.category) + "\r\n";
  page += "        <table border=\"0\">\r\n";
  // The results, a row each: the label (a string ends before a letter that a "\xE8"
  // would take as one more hex digit), the field's name and its value.
  struct result_row {
    std::string_view label;
    std::string_view name;
    // An owned string, since the values are temporaries of std::to_string and escape_html that a
    // view would outlive.
    std::string value;
  };
  // The names are the keys the values are posted under. pocet_cw and pocet_ssb carry contacts,
  // spojenia_cw and spojenia_ssb carry points.
  const result_row results[] = {
      {"Po\xE8"
       "et QSO CW",
       "pocet_cw", std::to_string(r.qso_cw)},
      {"Po\xE8"
       "et bodov CW",
       "spojenia_cw", std::to_string(r.points_cw)},
      {"Po\xE8"
       "et QSO SSB",
       "pocet_ssb", std::to_string(r.qso_ssb)},
      {"Po\xE8"
       "et bodov SSB",
       "spojenia_ssb", std::to_string(r.points_ssb)},
      {"Pr\xED"
       "davn\xE9 body za CW+SSB QSO",
       "body_cwajssb", std::to_string(r.bonus)},
      {"Po\xE8"
       "et n\xE1sobi\xE8ov (max. 26)",
       "pocet_nasobicov", std::to_string(r.multipliers)},
      {"Ch\xFD"
       "baj\xFA"
       "ce n\xE1sobi\xE8"
       "e",
       "pismena", escape_html(r.missing_letters)},
      {"Etapov\xFD v\xFDsledok", "et_vysl", std::to_string(r.result)},
  };
  for (const result_row& row : results) page += field_row(row.label, row.name, row.value);
  page += "        </table>\r\n";
  page += "      </fieldset>\r\n";
  page += "      <br>\r\n";
  page += "    </td></tr>\r\n";
  page += "  </table>\r\n";
  page += "  <p>\r\n";
  page += "&nbsp;&nbsp;<input name=\"tl_sub\" value=\"ODOSLA\x8D HL\xC1SENIE\" type=\"submit\">";
  // Non-breaking spaces, as a browser would collapse a run of plain blanks into one.
  for (int i = 0; i < 47; ++i) page += "&nbsp;";
  page += "ZUBRIKA ver. " ZUBRIKA_RELEASE "</p><p></p><p>&nbsp;</p></form></body></html>";
  return page;
}

replace_result write_report_form(const log_result& r, std::string_view report_host) {
  // The fallback must be named, since replace_file by default leaves the old page in a folder that
  // takes no new file.
  return replace_file(report_file_name, render_report_form(r, report_host),
                      when_no_new_file::write_in_place);
}

}  // namespace zubrika
