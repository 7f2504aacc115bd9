/*
 * Composes the program's console texts, which are in Slovak but for the bilingual usage text. Most
 * functions append to a string that the caller gathers and shows. The listings, which can be very
 * long, are instead collected as views into the tally, and the caller passes each through
 * shown_piece just before showing it. Functions with a flag for waiting add the closing prompt
 * only when the run pauses for Enter. The caller decides which texts appear and in what order.
 */
#include "screens.h"

#include <cassert>

#include "oslink/console.h"
#include "shown_text.h"

namespace zubrika {

namespace {

constexpr std::string_view star_line =
    " ******************************************************************************\n";
// out_of_memory_ending repeats this text inside a literal of its own and compares the two at
// compile time, so a change here has to be made there as well.
constexpr std::string_view prompt_to_end = " Pre ukoncenie programu stlac Enter\n ";
constexpr std::string_view prompt_to_continue = " Pre pokracovanie programu stlac Enter\n ";
constexpr std::string_view answer_prompt = " Stlac A ak ano, inak stlac N\n ";

// Appends the pieces in turn: texts, or numbers already written in decimal.
template <typename... Pieces>
void add(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

}  // namespace

void print_banner(std::string& out) {
  // The release centred in the box as the lines above it are: the odd blank goes left.
  constexpr std::string_view release = "verzia " ZUBRIKA_RELEASE;
  // The characters between the two border stars of a banner row; every row above and below has the
  // same width.
  constexpr std::size_t inside = 55;
  // The widths are unsigned: a longer release would make the subtraction below wrap round to a
  // huge count of blanks instead of going negative.
  static_assert(release.size() <= inside, "the release fits the banner's box");
  // With 12 characters 43 blanks remain: (43 + 1) / 2 = 22 go left and 21 right. With 11
  // characters 44 remain and each side gets 22.
  const std::size_t left = (inside - release.size() + 1) / 2;
  std::string banner =
      " *********************************************************\n"
      " *                        ZUBRIKA                        *\n"
      " *        Vyhodnotenie preteku TAVU z SD logu .ALL       *\n"
      " *                                                       *\n"
      " *       Volne siritelny program pre radioamaterov       *\n";
  add(banner, " *", std::string(left, ' '), release,
      std::string(inside - left - release.size(), ' '), "*\n");
  banner += " *********************************************************\n";
  // Appended as one text, so that the console text's memory grows as it always has:
  // the texts after the saved page fit in it without a new allocation.
  out += banner;
}

std::string_view power_text(bool is_qrp) { return is_qrp ? "QRP" : "QRO"; }

void print_missing_log(std::string& out, bool waits_for_enter) {
  add(out,
      " V adresari nie je ziaden subor .ALL !\n"
      " Hladam logy .ALL, .cbr, .adi, .adif a Cabrillo .log a .txt; iny zadajte menom.\n",
      waits_for_enter ? prompt_to_end : "");
}

// The wording tells the user whether the log was found by the scan or named. The prompt here is
// the one to continue, because the run goes on after this text.
void print_chosen_log(std::string& out, bool scan_mode, std::string_view log_path,
                      std::string_view power_class, bool waits_for_enter) {
  if (scan_mode) {
    add(out, " Subor s poslednym pretekom: ", log_path, "       Power: ", power_class, "\n");
  } else {
    add(out, " Subor: ", log_path, "  Power: ", power_class, "\n");
  }
  if (waits_for_enter) add(out, dashed_line, prompt_to_continue);
}

// print_missing_named_log calls this without the prompt, so that it can put the folder's logs
// between the message and the prompt.
void print_unreadable_log(std::string& out, std::string_view log_path, bool waits_for_enter) {
  add(out, " Subor ", log_path, " sa neda otvorit !\n", waits_for_enter ? prompt_to_end : "");
}

void print_no_blocks(std::string& out, bool waits_for_enter) {
  add(out, " V logu nie je ziaden blok CW ani SSB !\n", waits_for_enter ? prompt_to_end : "");
}

void print_no_contacts(std::string& out, bool waits_for_enter) {
  add(out, " V logu nie je ziadne spojenie CW ani SSB !\n", waits_for_enter ? prompt_to_end : "");
}

// Only these two errors have a text here. With asserts compiled out, any other value would fall to
// the text about missing blocks.
void print_nothing_to_count(std::string& out, log_error why, bool waits_for_enter) {
  assert(why == log_error::no_blocks || why == log_error::no_contacts);
  if (why == log_error::no_contacts) {
    print_no_contacts(out, waits_for_enter);
  } else {
    print_no_blocks(out, waits_for_enter);
  }
}

// Only views are stored, so the text behind bonus_list must stay alive and unchanged until the
// listing has been shown. With an empty list the heading still appears, followed by a blank line.
void print_bonus_block(listing& out, std::string_view bonus_list) {
  out.insert(out.end(), {star_line, " Pridavne body:\n", dashed_line, bonus_list, "\n"});
}

void print_multiplier_heading(listing& out) {
  out.insert(out.end(), {star_line, " Nasobice:\n", dashed_line});
}

void print_bucket_line(listing& out, std::string_view bucket) {
  out.insert(out.end(), {bucket, "\n"});
}

// The pieces point into `t`: changing or destroying the tally before they are shown leaves them
// dangling. Empty buckets are skipped together with their line feed, so they leave no blank lines.
void print_listings(listing& out, const tally& t) {
  print_bonus_block(out, t.bonus_list);
  print_multiplier_heading(out);
  for (const std::string& bucket : t.multiplier_buckets) {
    if (!bucket.empty()) print_bucket_line(out, bucket);
  }
}

namespace {

// True when `bytes` may hold a control other than the line feed: a control byte, or
// where texts are UTF-8 a byte that begins a UTF-8 control.
bool holds_shown_control(std::string_view bytes) {
  // Nearly every piece is clean, and the bonus list of a long log runs to megabytes:
  // the test goes through blocks of a fixed size without an early exit, which the
  // compiler does many bytes at a time, and stops only between blocks. Without UTF-8
  // the two lead bytes looked for are 0, a control byte already.
  const bool utf8 = oslink::texts_are_utf8();
  // In UTF-8 the controls U+0080 to U+009F begin with 0xC2, and direction controls such as U+202E
  // (E2 80 AE) with 0xE2. Only the first byte is tested, so an en dash (E2 80 93) is reported too;
  // that costs a copy in shown_piece, not a wrong answer. In a single-byte encoding the same bytes
  // can be ordinary letters, hence the switch.
  const unsigned char c1_lead = utf8 ? 0xC2 : 0x00;
  const unsigned char bidi_lead = utf8 ? 0xE2 : 0x00;
  constexpr std::size_t block = 64;
  // Read as unsigned: where char is signed, bytes from 0x80 up would be negative and pass for
  // controls in the test against 0x20.
  const auto* const b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  // Whole blocks only: 150 bytes give blocks at 0 and 64, and the loop after this one takes bytes
  // 128 to 149. A piece shorter than 64 bytes is left entirely to that loop.
  for (; i + block <= n; i += block) {
    unsigned char found = 0;
    for (std::size_t j = 0; j < block; ++j) {
      const unsigned char c = b[i + j];
      // The single "&" and "|" evaluate every test without branching, which keeps the loop fit for
      // vector instructions. 0x7F needs its own test, being a control above 0x20. The line feed is
      // let through because the bonus list breaks its lines with it.
      found |= static_cast<unsigned char>((c < 0x20) & (c != '\n')) |
               static_cast<unsigned char>(c == 0x7F) | static_cast<unsigned char>(c == c1_lead) |
               static_cast<unsigned char>(c == bidi_lead);
    }
    if (found) return true;
  }
  // This loop has to flag the same bytes as the block test; otherwise whether a control is noticed
  // would depend on its position in the piece.
  for (; i < n; ++i) {
    const char c = static_cast<char>(b[i]);
    if (c != '\n' && is_control_byte(c)) return true;
    if (utf8 && may_begin_utf8_control(c)) return true;
  }
  return false;
}

}  // namespace

// The result points either into `piece` or into `copy`. A caller that reuses one `copy` for
// several pieces, as render_results does, must be done with each result before the next call.
std::string_view shown_piece(std::string_view piece, std::string& copy) {
  // A clean piece is shown where it stands; only one that may hold a control is copied.
  if (!holds_shown_control(piece)) return piece;
  // The controls are replaced in the copy, so the tally's own text stays as scored; assigning also
  // reuses the memory that an earlier piece left in the string.
  copy.assign(piece);
  show_controls(copy, 0, true);
  return copy;
}

// The box ends without its lower border: render_results appends the star line right after it, as
// it does for a run without the box. The text names the tenth run whatever the count, so the
// choice of run lies with the caller.
void print_jubilee_box(std::string& out) {
  constexpr std::string_view empty_row =
      " *                                                                            *\n";
  add(out, star_line,
      " *                               GRATULUJEM !!!                               *\n",
      star_line,
      " *                TOTO JE JUBILEJNE 10-TE SPUSTENIE PROGRAMU                  *\n",
      star_line, empty_row,
      " *     AK SI S PROGRAMOM SPOKOJNY - POSLI MI POSTOU FLASU PILSNER URQUELL     *\n"
      " *                                   :-)                                      *\n"
      " *                   73 a vela spojeni praje tim ZUBRIKA                      *\n",
      empty_row);
}

void print_star_line(std::string& out) { out += star_line; }

// own_call and stage pass through shown_text before they reach the console text. The stage shown
// here is r.stage, whereas the report page fills its field from r.form_stage, so a change to one
// does not show in the other.
void print_summary(std::string& out, const log_result& r) {
  assert(r.error == log_error::none);
  add(out, " Znacka: ", shown_text(r.own_call), "\n");
  add(out, " Mesiac a rok: ", shown_text(r.stage), "\n");
  add(out, " Kategoria: ", r.category_text, "\n");
  add(out, " Pocet QSO CW/SSB: ", std::to_string(r.qso_cw), "/", std::to_string(r.qso_ssb), "\n");
  add(out, " Pocet bodov CW/SSB: ", std::to_string(r.points_cw), "/", std::to_string(r.points_ssb),
      "\n");
  add(out, " Pocet pridavnych bodov: ", std::to_string(r.bonus), "\n");
  add(out, " Pocet nasobicov: ", std::to_string(r.multipliers), "\n");
  add(out, " Chybajuce nasobice: ", r.missing_letters, "\n");
  add(out, " Vysledok: ", std::to_string(r.result), "\n");
}

namespace {

// Shared by both endings, page saved or not, since counting the run and saving the page succeed or
// fail independently.
constexpr std::string_view not_counted_line =
    " Beh sa nezapocital: ZUBRIKA.INI drzi zamknute iny program\n";

}  // namespace

// The run is counted before the page is saved, but a count that failed is told only here, below
// the summary and beside the outcome of the page.
void print_report_saved(std::string& out, bool run_not_counted) {
  add(out, star_line, run_not_counted ? not_counted_line : "",
      " Vygenerovane hlasenie je ulozene v subore TAVU_hlas.htm\n");
}

void print_server_not_set(std::string& out) {
  out += " Server pretekov nie je nastaveny: dopiste do ZUBRIKA.INI riadok Server:adresa\n";
}

void print_closing_question(std::string& out) {
  add(out, dashed_line, " Odoslat ihned hlasenie cez internet ?\n", answer_prompt);
}

void print_page_not_opened(std::string& out, std::string_view page_path) {
  add(out, " Stranku sa nepodarilo otvorit, otvorte v prehliadaci subor ", page_path, "\n",
      prompt_to_end);
}

// Short form for callers that know only whether the page can be replaced: it cannot report a
// planted page or an uncounted run, which need the overload below.
void print_report_not_saved(std::string& out, bool not_replaceable) {
  print_report_not_saved(
      out, not_replaceable ? page_refusal::not_replaceable : page_refusal::failed, false);
}

void print_report_not_saved(std::string& out, page_refusal why, bool run_not_counted) {
  add(out, star_line, run_not_counted ? not_counted_line : "",
      " Hlasenie sa nepodarilo ulozit do suboru TAVU_hlas.htm !\n");
  // render_results maps not_written to failed, planted to planted, and the remaining refusals to
  // not_replaceable, so a foreign link also leads to the advice to rename or delete the page. A
  // plain failure gets no advice. Without a default case a compiler can warn when a new reason has
  // no branch.
  switch (why) {
    case page_refusal::failed:
      break;
    case page_refusal::not_replaceable:
      out += " TAVU_hlas.htm nemozno prepisat: premenujte ho alebo zmazte !\n";
      break;
    case page_refusal::planted:
      out += " TAVU_hlas.htm patri inemu pouzivatelovi: spustite program vo svojom adresari\n";
      break;
  }
  out += prompt_to_end;
}

void print_foreign_settings_link(std::string& out) {
  out += " ZUBRIKA.INI je odkaz od ineho pouzivatela, program ho nepouzije !\n";
}

void print_utf16_settings(std::string& out) {
  out += " ZUBRIKA.INI je v kodovani UTF-16, ulozte ho ako ANSI alebo UTF-8 !\n";
}

void print_misnamed_settings(std::string& out, std::string_view file_name) {
  add(out, " Subor ", file_name, " premenujte na ZUBRIKA.INI !\n");
}

// Builds nothing at run time: both texts are constants and the result is a view of one of them, so
// the message can still be given when no memory can be had. That is why the prompt is written out
// in the second literal instead of being joined on.
std::string_view out_of_memory_ending(bool waits_for_enter) {
  static constexpr std::string_view message = " Na vyhodnotenie nie je dost pamate !\n";
  static constexpr std::string_view with_prompt =
      " Na vyhodnotenie nie je dost pamate !\n Pre ukoncenie programu stlac Enter\n ";
  // Together these two checks prove that the longer text is exactly the message followed by
  // prompt_to_end, so the copies cannot drift apart.
  static_assert(with_prompt.substr(0, message.size()) == message);
  static_assert(with_prompt.substr(message.size()) == prompt_to_end);
  return waits_for_enter ? with_prompt : message;
}

void print_invalid_server(std::string& out, std::string_view server) {
  add(out, " Neplatny Server v ZUBRIKA.INI: ", shown_text(server), "\n");
}

void print_unknown_argument(std::string& out, std::string_view argument) {
  add(out, "zubrika: neznamy argument '", argument, "' (pozri zubrika --help)\n");
}

// The Slovak half and the English half say the same things in the same order, so an edit to one
// belongs in the other. The option names are typed out here, not taken from the constants in
// run_modes.h, and a renamed option must be changed in both places.
void print_usage(std::string& out) {
  out +=
      " Pouzitie: zubrika [LOG] [QRP|QRO]\n"
      " Vyhodnoti etapu preteku TAVU z logu a zapise hlasenie TAVU_hlas.htm. Cita\n"
      " log .ALL programu SD a export Cabrillo (.cbr, .log, .txt) alebo ADIF (.adi,\n"
      " .adif) ineho logovacieho programu; format urci obsah suboru. V exporte sa\n"
      " pocita kazde spojenie CW a SSB vo svojom druhu, ine druhy nic. Bez mena logu\n"
      " vezme najnovsi log adresara (.ALL, .cbr, .adi, .adif, Cabrillo .log a .txt).\n"
      " QRP alebo QRO zvoli vykon; inak plati riadok Power: v ZUBRIKA.INI.\n"
      " ZUBRIKA.INI: 1. riadok Power:QRP alebo Power:QRO, 2. riadok pocet spusteni\n"
      " (Runs:0), dalsi riadok server pretekov (napr. Server:tavu.example.org).\n"
      " --details [LOG]  ako vznikol vysledok logu: riadky, poznamky, vypocet\n"
      " --overview [LOG ...]  riadok za kazdy log (bez mien vsetky logy adresara)\n"
      " --csv  s --overview: riadky CSV pre tabulky a skripty\n"
      " --html  s --overview: stranka HTML s poradim etap a grafmi (> vysledky.htm)\n"
      " --log-power  s --overview: kazdy log vo vykone, ktory sam uvadza\n"
      " Tieto volby nic nezapisu, nic necitaju zo vstupu a beh nezapocitaju.\n"
      " --help, -h, /?  tento text      --version  verzia programu\n"
      "\n"
      " Usage: zubrika [LOG] [QRP|QRO]\n"
      " Evaluates a TAVU contest stage from a log and writes the report page\n"
      " TAVU_hlas.htm. It reads the SD logger's .ALL log and other loggers' Cabrillo\n"
      " (.cbr, .log, .txt) and ADIF (.adi, .adif) exports; the content decides the\n"
      " format. In an export every CW and SSB contact counts in its mode, other modes\n"
      " count nothing. Without a log name it takes the newest log of the folder (.ALL,\n"
      " .cbr, .adi, .adif, Cabrillo .log and .txt). QRP or QRO chooses the power\n"
      " class; else the Power: line of ZUBRIKA.INI does. ZUBRIKA.INI: line 1\n"
      " Power:QRP or Power:QRO, line 2 the run count (Runs:0), a later line the\n"
      " contest's server (for instance Server:tavu.example.org).\n"
      " --details [LOG]  how the log's result came about: lines, notices, formula\n"
      " --overview [LOG ...]  a row for each log (without names, every log here)\n"
      " --csv  with --overview: CSV rows for spreadsheets and scripts\n"
      " --html  with --overview: an HTML page, stage rankings and charts (> file.htm)\n"
      " --log-power  with --overview: each log in the power class it states\n"
      " These options write nothing, read no input and do not count the run.\n"
      " --help, -h, /?  this text      --version  the program's version\n";
}

// Uses ZUBRIKA_VERSION, while the banner and the report page show ZUBRIKA_RELEASE; the two macros
// are set separately.
void print_version(std::string& out) { add(out, "zubrika ", ZUBRIKA_VERSION, "\n"); }

void print_server_hint(std::string& out) {
  out += " Zapiste len adresu servera, napriklad Server:https://tavu.example.org\n";
}

void print_power_line_second(std::string& out) {
  out += " ZUBRIKA.INI: riadok Power: ma byt prvy, riadok s pocitadlom druhy !\n";
}

// The text itself states that QRO now applies, so it is true only in a run that took QRO.
void print_qrp_not_marked(std::string& out) {
  out += " ZUBRIKA.INI: vykon QRP zapiste presne ako Power:QRP (teraz plati QRO) !\n";
}

void print_missing_named_log(std::string& out, std::string_view log_path,
                             const std::vector<std::string>& folder_logs, bool waits_for_enter) {
  // Asked for without its prompt, which has to come last, after the list of logs.
  print_unreadable_log(out, log_path, false);
  if (!folder_logs.empty()) {
    // Five names fit a line of the usual lengths; the rest would only hide the line.
    constexpr std::size_t shown_logs = 5;
    out += " Logy v adresari: ";
    for (std::size_t i = 0; i < folder_logs.size() && i < shown_logs; ++i) {
      if (i > 0) out += ", ";
      out += shown_file_name(folder_logs[i]);
    }
    // Seven logs show five names and then ", ..."; exactly five show no dots, and an empty folder
    // gets no line at all.
    if (folder_logs.size() > shown_logs) out += ", ...";
    out += "\n";
  }
  if (waits_for_enter) out += prompt_to_end;
}

void print_unlisted_folder(std::string& out, std::string_view folder_path, bool waits_for_enter) {
  add(out, " Adresar sa neda citat: ", folder_path, "\n", waits_for_enter ? prompt_to_end : "");
}

void print_planted_settings(std::string& out) {
  out += " ZUBRIKA.INI patri inemu pouzivatelovi, program ho nepouzije !\n";
}

void print_unreadable_settings(std::string& out) {
  out += " ZUBRIKA.INI sa neda citat, program ho nepouzije !\n";
}

void print_waiting_for_settings(std::string& out) {
  out += " Cakam na ZUBRIKA.INI, drzi ho iny program...\n";
}

// Returns an owned string because the text is joined at run time, unlike power_text, whose results
// are literals. A run in QRP gives "podla logov, inak QRP": the class of each log, else that of
// the run.
std::string logs_power_text(bool run_qrp) {
  return std::string("podla logov, inak ") + std::string(power_text(run_qrp));
}

}  // namespace zubrika
