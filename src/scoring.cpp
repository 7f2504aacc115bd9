#include "scoring.h"

#include <cstring>
#include <vector>

#include "call_table.h"

namespace zubrika {

namespace {

// The call key of a piece of a call: the piece and a blank.
struct piece_key {
  char bytes[call_table::longest_text];
  std::size_t length;
  explicit piece_key(std::string_view piece) : length(piece.size() + 1) {
    std::memcpy(bytes, piece.data(), piece.size());
    bytes[piece.size()] = ' ';
  }
  std::string_view text() const { return {bytes, length}; }
};

// The place of `piece` among the calls filed under its letter, 0 when never filed.
std::uint32_t filing_number(const call_table& keys, std::string_view piece) {
  const call_table::entry* e = keys.find(piece_key(piece).text());
  return e != nullptr ? e->number : 0;
}

// Builds the bucket text " X:c1, c2, ..." as filing call by call would: a call
// is filed unless it occurs in the text so far. A call holds no blank and ends
// in its letter X (or X/P, X/M), never in ",", so it occurs in the text exactly
// when it lies inside a call filed before it, or inside "X:" and the first call.
// A call not filed lies itself inside such a text, so "inside a filed call
// before it" is "inside any call that came before it". Hence a call is filed
// at its first coming unless an earlier call holds it as a proper piece, or
// "X:" and the first call hold it; each piece of each call is looked up once.
std::string bucket_text(const std::vector<std::string_view>& calls, const call_table& keys,
                        char letter) {
  std::vector<bool> covered(calls.size(), false);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::string_view call = calls[i];
    for (std::size_t end = 3; end < call.size(); ++end) {
      if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
      std::size_t shortest_start = end - 3;
      std::size_t longest_start = end >= 16 ? end - 16 : 0;
      for (std::size_t start = longest_start; start <= shortest_start; ++start) {
        if (start == 0 && end + 1 == call.size()) continue;  // the call itself
        std::uint32_t number = filing_number(keys, call.substr(start, end - start + 1));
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

// Counts, for each call key, the lines of the SSB block whose columns from 2
// on begin with it: a line holds exactly one key it can match (match_token).
void count_ssb_lines(const log_lines& log, const block_bounds& bounds, call_table& keys) {
  for (std::size_t n = bounds.ssb_first; n <= bounds.ssb_last && n < line_count(log); ++n) {
    call_table::insertion at = keys.insert(match_token(line_at(log, n)));
    if (at.at != nullptr) ++at.at->count;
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

void score_contacts(const log_lines& log, block_bounds& bounds, tally& t) {
  if (bounds.ssb_last == 0) bounds.ssb_last = bounds.cw_last;
  if (bounds.cw_first == 0) bounds.cw_first = bounds.ssb_first;
  bool bonus_search = true;

  // What the pass learns of each call key: `count` is how many lines of the SSB
  // block hold it (the bonus search), `number` its place among the calls filed
  // under its letter, 1 for the first (0: not filed).
  call_table keys;
  // Only lines counted as CW search, and only when there is an SSB block.
  if (bounds.cw_last != 0 && bounds.ssb_first != 0) count_ssb_lines(log, bounds, keys);
  std::vector<std::vector<std::string_view>> buckets(letters.size());
  std::int32_t listed = 0;

  for (std::size_t q = bounds.cw_first; q <= bounds.ssb_last && q < line_count(log); ++q) {
    std::string_view line = line_at(log, q);
    if (!is_qso_line(line)) continue;
    std::string_view key = call_key(line);
    std::string_view call = call_field(line);
    call_table::entry& known = *keys.insert(key).at;

    std::size_t index = letters.find(multiplier_letter(call));
    if (index != std::string_view::npos && known.number == 0) {
      buckets[index].push_back(call);
      known.number = static_cast<std::uint32_t>(buckets[index].size());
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
    for (std::uint32_t found = known.count; found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }

  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!buckets[i].empty()) t.multiplier_buckets[i] = bucket_text(buckets[i], keys, letters[i]);
  }
}

}  // namespace zubrika
