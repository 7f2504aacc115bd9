#include "scoring.h"

#include <array>
#include <vector>

namespace zubrika {

namespace {

// The calls filed under the multiplier letters, each once: for each word, the
// place of its call in its letter's list (1 for the first), 0 while not filed.
// A call's letter is fixed by the call, so one place per word suffices.
struct filed_calls {
  std::vector<std::uint32_t> place_of_word;
  std::array<std::vector<std::string_view>, 26> in_order;
};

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
  const std::vector<std::string_view>& calls = filed.in_order[index];
  std::vector<bool> covered(calls.size(), false);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::string_view call = calls[i];
    for (std::size_t end = 3; end < call.size(); ++end) {
      if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
      std::size_t shortest_start = end - 3;
      std::size_t longest_start = end >= 16 ? end - 16 : 0;
      for (std::size_t start = longest_start; start <= shortest_start; ++start) {
        if (start == 0 && end + 1 == call.size()) continue;  // the call itself
        std::uint32_t word = words.numbers.number(call.substr(start, end - start + 1));
        std::uint32_t number = filed.place_of_word[word];
        if (number > i + 1) covered[number - 1] = true;  // came after this call
      }
    }
  }
  const std::string first_segment = std::string(1, letter) + ":" + std::string(calls[0]);
  std::string text = " " + first_segment;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    if (covered[i]) continue;
    if (calls[i].find(':') != std::string_view::npos &&
        first_segment.find(calls[i]) != std::string::npos) {
      continue;
    }
    text += ", ";
    text += calls[i];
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
  filed.place_of_word.assign(words.count() + 1, 0);
  // How many lines of the SSB block hold each word, counted at the first bonus search.
  std::vector<std::uint32_t> ssb_words;
  std::int32_t listed = 0;

  for (std::size_t q = bounds.cw_first; q <= bounds.ssb_last && q < line_count(log); ++q) {
    if (!words.is_qso[q] || is_retired(log, q)) continue;
    const std::uint32_t word = words.of_line[q];
    std::string_view call = call_field(line_at(log, q));

    if (filed.place_of_word[word] == 0) {
      std::size_t index = letters.find(multiplier_letter(call));
      if (index != std::string_view::npos) {
        filed.in_order[index].push_back(call);
        filed.place_of_word[word] = static_cast<std::uint32_t>(filed.in_order[index].size());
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
    if (ssb_words.empty()) {
      ssb_words.assign(words.count() + 1, 0);
      for (std::size_t n = bounds.ssb_first; n <= bounds.ssb_last && n < line_count(log); ++n) {
        if (!is_retired(log, n)) ++ssb_words[words.of_line[n]];
      }
    }
    for (std::uint32_t found = ssb_words[word]; found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }

  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!filed.in_order[i].empty()) t.multiplier_buckets[i] = bucket_text(filed, words, i);
  }
}

}  // namespace zubrika
