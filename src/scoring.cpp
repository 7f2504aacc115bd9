#include "scoring.h"

#include <array>
#include <bitset>
#include <vector>

namespace zubrika {

namespace {

// What the scoring keeps for each word (indexed by its number).
struct word_score {
  // The place of the word's call in its letter's list (1 for the first), 0
  // while not filed. A call's letter is fixed by the call, so one place suffices.
  std::uint32_t filed_place = 0;
  // How many lines of the SSB block hold the word, counted at the first bonus search.
  std::uint32_t ssb_lines = 0;
};

// The calls filed under the multiplier letters, each once, by word number.
struct filed_calls {
  large_vector<word_score> of_word;
  std::array<std::vector<std::uint32_t>, 26> in_order;
  // The first two bytes of every filed call: a text that starts otherwise is no
  // filed call, and needs no lookup.
  std::bitset<1 << 16> beginnings;
};

std::size_t first_two_bytes(std::string_view text) {
  return static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
}

// Builds the bucket text " X:c1, c2, ..." as filing call by call would: a call
// is filed unless it occurs in the text so far. A call holds no blank and ends
// in its letter X (or X/P, X/M), never in ",", so it occurs in the text exactly
// when it lies inside a call filed before it, or inside "X:" and the first call.
// A call not filed lies itself inside such a text, so "inside a filed call
// before it" is "inside any call that came before it". Hence a call is filed
// at its first coming unless an earlier call holds it as a proper piece, or
// "X:" and the first call hold it; each piece of each call is looked up once.
std::string bucket_text(const filed_calls& filed, const line_words& words, std::size_t index) {
  const char letter = letters[index];
  const std::vector<std::uint32_t>& calls = filed.in_order[index];
  std::vector<bool> covered(calls.size(), false);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::string_view call = words.numbers.text(calls[i]);
    for (std::size_t end = 3; end < call.size(); ++end) {
      if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
      std::size_t shortest_start = end - 3;
      std::size_t longest_start = end >= 16 ? end - 16 : 0;
      for (std::size_t start = longest_start; start <= shortest_start; ++start) {
        if (start == 0 && end + 1 == call.size()) continue;  // the call itself
        std::string_view piece = call.substr(start, end - start + 1);
        if (!filed.beginnings[first_two_bytes(piece)]) continue;
        std::uint32_t word = words.numbers.number(piece);
        std::uint32_t number = filed.of_word[word].filed_place;
        if (number > i + 1) covered[number - 1] = true;  // came after this call
      }
    }
  }
  const std::string first_segment =
      std::string(1, letter) + ":" + std::string(words.numbers.text(calls[0]));
  std::string text = " " + first_segment;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    if (covered[i]) continue;
    std::string_view call = words.numbers.text(calls[i]);
    if (call.find(':') != std::string_view::npos && first_segment.find(call) != std::string::npos) {
      continue;
    }
    text += ", ";
    text += call;
  }
  return text;
}

void append_bonus_call(tally& t, std::string_view call, std::int32_t& listed) {
  ++listed;
  if (listed == 1) {
    t.bonus_list += ' ';
  } else {
    t.bonus_list += ", ";
    if (listed == 11 || listed == 21 || listed == 31 || listed == 41) t.bonus_list += "\n ";
  }
  t.bonus_list += call;
}

}  // namespace

char multiplier_letter(std::string_view call) {
  std::size_t n = call.size();
  char last = call[n - 1];
  if ((last == 'P' || last == 'M') && n >= 3 && call[n - 2] == '/') return call[n - 3];
  return last;
}

void score_contacts(const log_lines& log, const line_words& words, block_bounds& bounds, tally& t) {
  if (bounds.ssb_last == 0) bounds.ssb_last = bounds.cw_last;
  if (bounds.cw_first == 0) bounds.cw_first = bounds.ssb_first;
  bool bonus_search = true;

  filed_calls filed;
  filed.of_word.resize(words.count() + 1);
  bool ssb_lines_counted = false;
  std::int32_t listed = 0;

  for (std::size_t q = bounds.cw_first; q <= bounds.ssb_last && q < line_count(log); ++q) {
    if (!words.is_qso[q] || is_retired(log, q)) continue;
    const std::uint32_t word = words.of_line[q];
    std::string_view call = call_field(line_at(log, q));

    word_score& score = filed.of_word[word];
    if (score.filed_place == 0) {
      std::size_t index = letters.find(multiplier_letter(call));
      if (index != std::string_view::npos) {
        filed.in_order[index].push_back(word);
        filed.beginnings.set(first_two_bytes(call));
        score.filed_place = static_cast<std::uint32_t>(filed.in_order[index].size());
      }
    }

    if (q > bounds.cw_last) {
      ++t.ssb_points;
      continue;
    }
    ++t.cw_points;
    if (bounds.ssb_first == 0) {
      bounds.ssb_first = bounds.ssb_last;
      bonus_search = false;
    }
    if (!bonus_search) continue;
    if (!ssb_lines_counted) {
      ssb_lines_counted = true;
      for (std::size_t n = bounds.ssb_first; n <= bounds.ssb_last && n < line_count(log); ++n) {
        if (!is_retired(log, n)) ++filed.of_word[words.of_line[n]].ssb_lines;
      }
    }
    for (std::uint32_t found = score.ssb_lines; found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }

  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!filed.in_order[i].empty()) t.multiplier_buckets[i] = bucket_text(filed, words, i);
  }
}

}  // namespace zubrika
