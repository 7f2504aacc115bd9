/*
 * Checks the plain-text details of a contest log: a listing with a verdict on each line from the
 * start of the first block to the end of the last, then a tally that ends in the score. A table of
 * small logs goes through render_details and the text has to match whole; two more tests cover
 * logs with no block and line numbers of seven digits. The logs are written as lists of lines,
 * often with qso, and log_bytes turns a list into what the renderer takes. The renderer appends to
 * the caller's string and returns a log_error. No state passes from one case to the next.
 */
#include "log_details.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_log.h"

namespace zubrika {
namespace {

struct details_case {
  // Used for the trace of a failed check and nothing else, so it should stay unique in the table;
  // otherwise a failure cannot be told from that of its namesake.
  const char* name;
  std::vector<std::string> lines;
  // Only bonus_qrp sets it: points in both modes then give category 4 instead of 1, while the
  // score is worked out as in the other cases, (2 + 2 + 1) x 4 = 20. Where it is false the
  // category follows the points and not the blocks. Points of 7/6 give category 1 and 2/0 gives 2,
  // even in ssb_first_overlap, which has a block of each mode. Points of 0/0 give 3, as in
  // ssb_first.
  bool is_qrp;
  // The last line is (CW points + SSB points + bonus points) x multipliers. In sample, 8 CW lines
  // with one repeat give 7, 7 SSB lines with one repeat give 6, and OK1KZ and OM5MF, worked in
  // both modes, add 2; with eight letters that is 15 x 8 = 120. A multiplier is the last letter of
  // the call before any slash, so OK2PBG/P gives G, and a small letter gives none. The own call's
  // letter counts too, with a star if no contact brought it: C* in repeat, plain C in sample,
  // where DL1ABC brought it.
  std::string expected;
};

// Small logs and their details, whole. The first is the sample log of examples/.
const std::vector<details_case> details_cases = {
    {"sample",
     {"SD contest log   TAVU 2008-05   CW+SSB", "OM3ABC     QRO   JN88NE",
      "05OK1KZ         0508111800 599 001 599 014", "05OM5MF         0508111801 599 002 599 021",
      "05DL1ABC        0508111803 599 003 599 007", "05OK2PBG/P      0508111805 599 004 599 033",
      "05OM5MF         0508111807 599 005 599 022", "05OK1DXM/MM     0508111809 599 006 599 011",
      "05OL7Q          0508111812 599 007 599 040", "05OM3KFF        0508111815 599 008 599 017",
      "15OK1KZ         0508111830 59  009 59  015", "15OM8AW         0508111832 59  010 59  027",
      "15OM5MF         0508111834 59  011 59  030", "15S52AA         0508111836 59  012 59  008",
      "15OK2PBG        0508111838 59  013 59  041", "15OM8AW         0508111840 59  014 59  028",
      "15OM3RRC        0508111845 59  015 59  019"},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-10   Blok SSB: riadky 11-17\n"
     " Pocitane riadky: 3-17 (CW po riadok 10, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 CW   OM5MF             bod, nasobic F\n"
     "      5 CW   DL1ABC            bod, nasobic C\n"
     "      6 CW   OK2PBG/P          bod, nasobic G\n"
     "      7 CW   OM5MF             opakovanie riadku 4\n"
     "      8 CW   OK1DXM/MM         bod, nasobic M\n"
     "      9 CW   OL7Q              bod, nasobic Q\n"
     "     10 CW   OM3KFF            bod, k nasobicu F\n"
     "     11 SSB  OK1KZ             bod, pridavny bod k riadku 3\n"
     "     12 SSB  OM8AW             bod, nasobic W\n"
     "     13 SSB  OM5MF             bod, pridavny bod k riadku 4\n"
     "     14 SSB  S52AA             bod, nasobic A\n"
     "     15 SSB  OK2PBG            bod, k nasobicu G\n"
     "     16 SSB  OM8AW             opakovanie riadku 12\n"
     "     17 SSB  OM3RRC            bod, k nasobicu C\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 7/6\n"
     " Opakovania CW/SSB: 1/1\n"
     " Pridavne body: 2 (OK1KZ, OM5MF)\n"
     " Nasobice: 8 (A, C, F, G, M, Q, W, Z)\n"
     " Chybajuce nasobice: B, D, E, H, I, J, K, L, N, O, P, R, S, T, U, V, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (7 + 6 + 2) x 8 = 120\n"},
    {"repeat",
     {"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OM5MF"), qso("05", "OK1KZ"),
      qso("05", "OK1KZ")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-6   Blok SSB: ziaden\n"
     " Pocitane riadky: 3-6 (vsetky CW)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 CW   OM5MF             bod, nasobic F\n"
     "      5 CW   OK1KZ             opakovanie riadku 3\n"
     "      6 CW   OK1KZ             opakovanie riadku 3\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 2/0\n"
     " Opakovania CW/SSB: 2/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 3 (C*, F, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 2. QRO/CW\n"
     " Vysledok: (2 + 0 + 0) x 3 = 6\n"},
    {"bonus_qrp",
     {"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OL7Q"), qso("15", "OM5MF"),
      qso("15", "OK1KZ")},
     true,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-4   Blok SSB: riadky 5-6\n"
     " Pocitane riadky: 3-6 (CW po riadok 4, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 CW   OL7Q              bod, nasobic Q\n"
     "      5 SSB  OM5MF             bod, nasobic F\n"
     "      6 SSB  OK1KZ             bod, pridavny bod k riadku 3\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 2/2\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 1 (OK1KZ)\n"
     " Nasobice: 4 (C*, F, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 4. QRP/CW+SSB\n"
     " Vysledok: (2 + 2 + 1) x 4 = 20\n"},
    {"portable",
     {"hdr", "OM3ABC x", qso("05", "OK2PBG/P"), qso("05", "OK1DXM/MM"), qso("15", "OK2PBG")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-4   Blok SSB: riadok 5\n"
     " Pocitane riadky: 3-5 (CW po riadok 4, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK2PBG/P          bod, nasobic G\n"
     "      4 CW   OK1DXM/MM         bod, nasobic M\n"
     "      5 SSB  OK2PBG            bod, k nasobicu G\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 2/1\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 3 (C*, G, M; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, H, I, J, K, L, N, O, P, Q, R, S, T, U, V, W, X, Y, Z\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (2 + 1 + 0) x 3 = 9\n"},
    {"own_contact",
     {"hdr", "OM3ABC x", qso("05", "OM3ABC"), qso("05", "OK1KZ")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-4   Blok SSB: ziaden\n"
     " Pocitane riadky: 3-4 (vsetky CW)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OM3ABC            bod, nasobic C, vlastna znacka\n"
     "      4 CW   OK1KZ             bod, nasobic Z\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 2/0\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 2 (C, Z)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 2. QRO/CW\n"
     " Vysledok: (2 + 0 + 0) x 2 = 4\n"},
    {"own_fills",
     {"hdr", "OM3ABK/P x", qso("05", "OK1KZ"), qso("15", "OL7Q")},
     false,
     " Znacka: OM3ABK/P   Mesiac a rok: 05/2008\n"
     " Blok CW: riadok 3   Blok SSB: riadok 4\n"
     " Pocitane riadky: 3-4 (CW po riadok 3, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 SSB  OL7Q              bod, nasobic Q\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 1/1\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 3 (K*, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, C, D, E, F, G, H, I, J, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (1 + 1 + 0) x 3 = 6\n"},
    {"no_own_call",
     {"hdr", "SD log", qso("05", "OK1KZ"), qso("15", "OL7Q")},
     false,
     " Znacka: chyba v 2. riadku logu   Mesiac a rok: 05/2008\n"
     " Blok CW: riadok 3   Blok SSB: riadok 4\n"
     " Pocitane riadky: 3-4 (CW po riadok 3, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 SSB  OL7Q              bod, nasobic Q\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: v logu chyba vlastna znacka; na stranke hlasenia ju doplnte pred odoslanim.\n"
     " Body CW/SSB: 1/1\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 2 (Q, Z)\n"
     " Chybajuce nasobice: A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (1 + 1 + 0) x 2 = 4\n"},
    {"small",
     {"hdr", "OM3ABC x", qso("05", "OK1kz"), qso("05", "OK1KZ"), qso("15", "OM5mf"),
      qso("15", "OM5mf")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-4   Blok SSB: riadky 5-6\n"
     " Pocitane riadky: 3-6 (CW po riadok 4, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1kz             bod, male pismena\n"
     "      4 CW   OK1KZ             bod, nasobic Z\n"
     "      5 SSB  OM5mf             bod, male pismena\n"
     "      6 SSB  OM5mf             opakovanie riadku 5, male pismena\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: male pismena v znacke (riadky: 3, 5, 6); male a velke pismena sa lisia.\n"
     " Body CW/SSB: 2/1\n"
     " Opakovania CW/SSB: 0/1\n"
     " Pridavne body: 0\n"
     " Nasobice: 2 (C*, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (2 + 1 + 0) x 2 = 6\n"},
    {"overlap",
     {"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("15", "OM5MF"), qso("05", "OL7Q"),
      qso("15", "OK1KZ")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-5   Blok SSB: riadky 4-6\n"
     " Pocitane riadky: 3-6 (CW po riadok 5, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 CW   OM5MF             bod, nasobic F, pridavny bod k riadku 4\n"
     "      5 CW   OL7Q              bod, nasobic Q, pridavny bod k riadku 5\n"
     "      6 SSB  OK1KZ             bod, pridavny bod k riadku 3\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: bloky CW a SSB sa prekryvaju (riadky 4-5), tam plati CW.\n"
     " Pozor: spojenia pocitane v inom druhu, ako hovori ich kod 05/15 (riadky: 4).\n"
     " Body CW/SSB: 3/1\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 3 (OK1KZ, OM5MF, OL7Q)\n"
     " Nasobice: 4 (C*, F, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (3 + 1 + 3) x 4 = 28\n"},
    {"ssb_first",
     {"hdr", "OM3ABC x", qso("15", "OM5MF"), qso("15", "OK1KZ"), qso("05", "OL7Q"),
      qso("05", "OK1KZ")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 5-6   Blok SSB: riadky 3-4\n"
     " Pocitane riadky: ziadne\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3      OM5MF             mimo pocitanych riadkov\n"
     "      4      OK1KZ             mimo pocitanych riadkov\n"
     "      5      OL7Q              mimo pocitanych riadkov\n"
     "      6      OK1KZ             mimo pocitanych riadkov\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: blok SSB zacina pred blokom CW; pocitaju sa len riadky od zaciatku CW\n"
     " po koniec SSB.\n"
     " Pozor: blok CW konci za blokom SSB; riadky za koncom SSB sa nepocitaju.\n"
     " Pozor: spojenia mimo pocitanych riadkov (riadky: 3, 4, 5, 6); ich body sa nepocitaju.\n"
     " Body CW/SSB: 0/0\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 1 (C*; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, "
     "Z\n"
     " Kategoria: 3. QRO/SSB\n"
     " Vysledok: (0 + 0 + 0) x 1 = 0\n"},
    {"ssb_first_overlap",
     {"hdr", "OM3ABC x", qso("15", "OM5MF"), qso("05", "OL7Q"), qso("15", "OK1KZ"),
      qso("05", "OK1KZ")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 4-6   Blok SSB: riadky 3-5\n"
     " Pocitane riadky: 4-5 (vsetky CW)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3      OM5MF             mimo pocitanych riadkov\n"
     "      4 CW   OL7Q              bod, nasobic Q, pridavny bod k riadku 4\n"
     "      5 CW   OK1KZ             bod, nasobic Z, pridavny bod k riadku 5\n"
     "      6 CW   OK1KZ             opakovanie riadku 5\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: bloky CW a SSB sa prekryvaju (riadky 4-5), tam plati CW.\n"
     " Pozor: blok SSB zacina pred blokom CW; pocitaju sa len riadky od zaciatku CW\n"
     " po koniec SSB.\n"
     " Pozor: blok CW konci za blokom SSB; riadky za koncom SSB sa nepocitaju.\n"
     " Pozor: spojenia mimo pocitanych riadkov (riadky: 3, 6); ich body sa nepocitaju.\n"
     " Pozor: spojenia pocitane v inom druhu, ako hovori ich kod 05/15 (riadky: 5).\n"
     " Body CW/SSB: 2/0\n"
     " Opakovania CW/SSB: 1/0\n"
     " Pridavne body: 2 (OL7Q, OK1KZ)\n"
     " Nasobice: 3 (C*, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 2. QRO/CW\n"
     " Vysledok: (2 + 0 + 2) x 3 = 12\n"},
    {"between",
     {"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("99", "OL7Q"), qso("15", "OM5MF")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadok 3   Blok SSB: riadok 5\n"
     " Pocitane riadky: 3-5 (CW po riadok 3, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4 SSB  OL7Q              bod, nasobic Q\n"
     "      5 SSB  OM5MF             bod, nasobic F\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 1/2\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 4 (C*, F, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (1 + 2 + 0) x 4 = 12\n"},
    {"not_contact",
     {"hdr", "OM3ABC x", qso("05", "OK1KZ"), "05OK1 KZ        05081118", "05OK1KZ-NO-BLANK", "",
      "05OK1KZABCDEFGHIJKLMN 0508", " 5OK1KZ x", qso("05", "OL7Q")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-9   Blok SSB: ziaden\n"
     " Pocitane riadky: 3-9 (vsetky CW)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZ             bod, nasobic Z\n"
     "      4      OK1               nie je spojenie, medzera v stlpci 6 (nie 7-20)\n"
     "      5      OK1KZ-NO-BLANK    nie je spojenie, bez medzery\n"
     "      6                        prazdny riadok\n"
     "      7      OK1KZABCDEFGHIJKLMN nie je spojenie, medzera v stlpci 22 (nie 7-20)\n"
     "      8 CW   OK1KZ             opakovanie riadku 3\n"
     "      9 CW   OL7Q              bod, nasobic Q\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 2/0\n"
     " Opakovania CW/SSB: 1/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 3 (C*, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 2. QRO/CW\n"
     " Vysledok: (2 + 0 + 0) x 3 = 6\n"},
    {"control",
     {"hdr",
      "OM3\x1b"
      "BC x",
      qso("05", "OK\x01KZ",
          "05\x7f"
          "81118"),
      qso("15", "OL7Q")},
     false,
     " Znacka: OM3?BC   Mesiac a rok: 05/20?8\n"
     " Blok CW: riadok 3   Blok SSB: riadok 4\n"
     " Pocitane riadky: 3-4 (CW po riadok 3, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK?KZ             bod, nasobic Z\n"
     "      4 SSB  OL7Q              bod, nasobic Q\n"
     " ------------------------------------------------------------------------------\n"
     " Body CW/SSB: 1/1\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 3 (C*, Q, Z; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (1 + 1 + 0) x 3 = 6\n"},
    // The marks at their edges: a small letter that is the last one of the alphabet, a
    // repeat of the own call (a repeat, not the own call again), a control byte as a
    // call's first byte, and a bonus station's call with one in the tally's list.
    {"mark_edges",
     {"hdr", "OM3ABC x", qso("05", "OK1KZz"), qso("05", "OM3ABC"), qso("05", "OM3ABC"),
      qso("05", "\x01K1KZ"), qso("05", "OL\x02Q"), qso("15", "OL\x02Q")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 3-7   Blok SSB: riadok 8\n"
     " Pocitane riadky: 3-8 (CW po riadok 7, dalej SSB)\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3 CW   OK1KZz            bod, male pismena\n"
     "      4 CW   OM3ABC            bod, nasobic C, vlastna znacka\n"
     "      5 CW   OM3ABC            opakovanie riadku 4\n"
     "      6 CW   ?K1KZ             bod, nasobic Z\n"
     "      7 CW   OL?Q              bod, nasobic Q\n"
     "      8 SSB  OL?Q              bod, pridavny bod k riadku 7\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: male pismena v znacke (riadky: 3); male a velke pismena sa lisia.\n"
     " Body CW/SSB: 4/1\n"
     " Opakovania CW/SSB: 1/0\n"
     " Pridavne body: 1 (OL?Q)\n"
     " Nasobice: 3 (C, Q, Z)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, R, S, T, U, V, W, X, Y\n"
     " Kategoria: 1. QRO/CW+SSB\n"
     " Vysledok: (4 + 1 + 1) x 3 = 18\n"},
    // A line with small letters outside the counted lines is marked all the same.
    {"small_outside",
     {"hdr", "OM3ABC x", qso("15", "OM5mf"), qso("15", "OK1KZ"), qso("05", "OL7Q"),
      qso("05", "OK1KZ")},
     false,
     " Znacka: OM3ABC   Mesiac a rok: 05/2008\n"
     " Blok CW: riadky 5-6   Blok SSB: riadky 3-4\n"
     " Pocitane riadky: ziadne\n"
     " ------------------------------------------------------------------------------\n"
     " Riadok Druh Znacka            Vyhodnotenie\n"
     "      3      OM5mf             mimo pocitanych riadkov, male pismena\n"
     "      4      OK1KZ             mimo pocitanych riadkov\n"
     "      5      OL7Q              mimo pocitanych riadkov\n"
     "      6      OK1KZ             mimo pocitanych riadkov\n"
     " ------------------------------------------------------------------------------\n"
     " Pozor: blok SSB zacina pred blokom CW; pocitaju sa len riadky od zaciatku CW\n"
     " po koniec SSB.\n"
     " Pozor: blok CW konci za blokom SSB; riadky za koncom SSB sa nepocitaju.\n"
     " Pozor: spojenia mimo pocitanych riadkov (riadky: 3, 4, 5, 6); ich body sa nepocitaju.\n"
     " Pozor: male pismena v znacke (riadky: 3); male a velke pismena sa lisia.\n"
     " Body CW/SSB: 0/0\n"
     " Opakovania CW/SSB: 0/0\n"
     " Pridavne body: 0\n"
     " Nasobice: 1 (C*; * vlastna znacka)\n"
     " Chybajuce nasobice: A, B, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, "
     "Z\n"
     " Kategoria: 3. QRO/SSB\n"
     " Vysledok: (0 + 0 + 0) x 1 = 0\n"},
};

TEST(LogDetails, ListsEveryLineOfTheBlocksAndTheTally) {
  for (const details_case& c : details_cases) {
    // The checks below compare long texts that look much alike, so the name is what leads to the
    // case. Both are EXPECT, so one failed case does not keep the later ones from running.
    SCOPED_TRACE(c.name);
    // Text that is there beforehand shows that the renderer appends; if it cleared or assigned the
    // string, this line would be gone and the comparison would fail.
    std::string out = "before\n";
    EXPECT_EQ(render_details(log_bytes(c.lines), c.is_qrp, out), log_error::none);
    // Compared byte for byte, so column widths, the order of the warnings and the last line end
    // all count. A control byte is expected as a question mark: in the control case the digits
    // after the call begin with 05, 0x7f and 8, which makes the month and year 05/20?8. Where the
    // missing letters of ssb_first are spread over two literals, the output is still one line,
    // since only the \n ends it.
    EXPECT_EQ(out, "before\n" + c.expected);
  }
}

// With no block there is no line to start the listing from, so the renderer has to report
// no_blocks and leave the caller's string alone. This differs from ssb_first in the table, which
// has both blocks but no counted line and so gets a full text with a score of 0.
TEST(LogDetails, NoBlockAppendsNothing) {
  for (const std::vector<std::string>& lines :
       std::vector<std::vector<std::string>>{{},
                                             {"hdr", "OM3ABC x", "nothing here"},
                                             {qso("05", "OK1KZ")},
                                             {"hdr", "5OOK1KZ x 05OK1KZ"}}) {
    // Made anew for each log and without a line end, so that a single added newline would show as
    // well.
    std::string out = "before";
    // The result and the string are checked separately, since a renderer could return the right
    // error after it has already written its heading.
    EXPECT_EQ(render_details(log_bytes(lines), false, out), log_error::no_blocks);
    EXPECT_EQ(out, "before");
  }
}

// The numbers of a listing past line 999,999 widen their column, heading included.
TEST(LogDetails, WideLineNumbersWidenTheirColumn) {
  std::vector<std::string> lines(1000000, "");
  lines[1] = "OM3ABC x";
  // The CW block begins here, which keeps the empty lines above out of the listing. Empty lines
  // inside a block are listed, as not_contact shows, so a contact near the top would bring nearly
  // a million rows into the text.
  lines[999999] = qso("05", "OK1KZ");
  lines.push_back(qso("05", "OL7Q"));
  std::string out;
  // Stops the test on an error, because the search below would then fail too and only hide the
  // cause.
  ASSERT_EQ(render_details(log_bytes(lines), false, out), log_error::none);
  // The usual heading starts with one blank and the rows right-align their numbers to its six
  // letters. With seven digits both grow by one place, so the heading starts with two blanks and
  // the rows with one. The \n at the front ties the heading to the start of its line; without it,
  // a heading with more blanks would match as well. The first row has to follow at once, which
  // also proves that no line before 1,000,000 is listed.
  EXPECT_NE(out.find("\n  Riadok Druh Znacka            Vyhodnotenie\n"
                     " 1000000 CW   OK1KZ             bod, nasobic Z\n"
                     " 1000001 CW   OL7Q              bod, nasobic Q\n"),
            std::string::npos);
}

}  // namespace
}  // namespace zubrika
