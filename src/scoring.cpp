#include "scoring.h"

#include <array>
#include <bitset>
#include <vector>

namespace zubrika {

namespace {

// What the scoring keeps for each word (indexed by its number).
struct word_score {
  // Where the word's call stands among the filed calls (1 for the first), 0
  // while not filed.
  std::uint32_t filed_at = 0;
  // How many lines of the SSB block hold the word, counted at the first bonus search.
  std::uint32_t ssb_lines = 0;
};

// The calls filed under the multiplier letters, each once, by word number in
// the order they were filed, all letters together.
struct filed_calls {
  large_vector<word_score> of_word;
  std::vector<std::uint32_t> in_order;
  // The first two bytes of every filed call: a text that starts otherwise is no
  // filed call, and needs no lookup.
  std::bitset<1 << 16> beginnings;
};

std::size_t first_two_bytes(std::string_view text) {
  return static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
}

// Marks the calls filed after the one at `at` that lie inside `call` as a proper
// piece ending in its letter: the pieces of 4 to 17 bytes that end where a call
// of the same letter would end.
void cover_pieces(const filed_calls& filed, const line_words& words, std::string_view call,
                  std::size_t at, std::vector<bool>& covered) {
  const char letter = multiplier_letter(call);
  for (std::size_t end = 3; end < call.size(); ++end) {
    if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
    std::size_t shortest_start = end - 3;
    std::size_t longest_start = end >= 16 ? end - 16 : 0;
    for (std::size_t start = longest_start; start <= shortest_start; ++start) {
      if (start == 0 && end + 1 == call.size()) continue;  // the call itself
      std::string_view piece = call.substr(start, end - start + 1);
      if (!filed.beginnings[first_two_bytes(piece)]) continue;
      std::uint32_t filed_at = filed.of_word[words.numbers.number(piece)].filed_at;
      if (filed_at > at + 1) covered[filed_at - 1] = true;  // came after this call
    }
  }
}

// Builds the bucket texts " X:c1, c2, ..." as filing call by call would: a call
// is filed unless it occurs in its letter's text so far. A call holds no blank
// and ends in its letter X (or X/P, X/M), never in ",", so it occurs in the text
// exactly when it lies inside a call of its letter filed before it, or inside
// "X:" and the first call. A call not filed lies itself inside such a text, so
// "inside a filed call before it" is "inside any call of its letter that came
// before it". Hence a call is filed at its first coming unless an earlier call
// holds it as a proper piece ending in the letter (such a piece has the letter),
// or "X:" and the first call hold it. In the order the calls came, a call's
// fate is settled by the calls before it: one pass builds every text, and each
// piece of each call is looked up once.
void fill_buckets(const filed_calls& filed, const line_words& words, tally& t) {
  std::vector<bool> covered(filed.in_order.size(), false);
  std::array<std::string, 26> first_segments;  // "X:" and the letter's first call
  for (std::size_t at = 0; at < filed.in_order.size(); ++at) {
    std::string_view call = words.numbers.text(filed.in_order[at]);
    const std::size_t index = letters.find(multiplier_letter(call));
    std::string& first_segment = first_segments[index];
    std::string& text = t.multiplier_buckets[index];
    if (first_segment.empty()) {
      first_segment = std::string(1, letters[index]) + ":" + std::string(call);
      text = " " + first_segment;
    } else if (!covered[at] && (call.find(':') == std::string_view::npos ||
                                first_segment.find(call) == std::string::npos)) {
      text += ", ";
      text += call;
    }
    cover_pieces(filed, words, call, at, covered);
  }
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
    if (score.filed_at == 0 && letters.find(multiplier_letter(call)) != std::string_view::npos) {
      filed.in_order.push_back(word);
      filed.beginnings.set(first_two_bytes(call));
      score.filed_at = static_cast<std::uint32_t>(filed.in_order.size());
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

  fill_buckets(filed, words, t);
}

}  // namespace zubrika
