#include "scoring.h"

#include <memory>

#include "span_set.h"

namespace zubrika {

namespace {

// Answers "does this call occur anywhere in the bucket's text?" without
// scanning the text. A bucket reads " X:c1, c2, ...". A call holds no blank
// and ends in its letter X (or X/P, X/M), never in ",", so any occurrence lies
// inside one filed call, or inside "X:" + the first call. Every piece of a
// filed call that could be such a call is kept in a hash set.
struct bucket_index {
  explicit bucket_index(std::string_view log_bytes) : pieces(log_bytes) {}
  span_set pieces;
  std::string first_segment;  // "X:" and the first call
};

void index_call(bucket_index& index, char letter, std::string_view call) {
  if (index.first_segment.empty()) {
    index.first_segment = std::string(1, letter) + ":" + std::string(call);
  }
  for (std::size_t end = 3; end < call.size(); ++end) {
    if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
    std::size_t shortest_start = end - 3;
    std::size_t longest_start = end >= 16 ? end - 16 : 0;
    for (std::size_t start = longest_start; start <= shortest_start; ++start) {
      index.pieces.insert(call.substr(start, end - start + 1));
    }
  }
}

bool bucket_holds(const bucket_index& index, std::string_view call) {
  if (index.pieces.contains(call)) return true;
  return call.find(':') != std::string_view::npos &&
         index.first_segment.find(call) != std::string::npos;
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

  std::vector<std::unique_ptr<bucket_index>> buckets(letters.size());
  std::unique_ptr<span_set> ssb_tokens;  // built at the first bonus search
  std::int32_t listed = 0;

  for (std::size_t q = bounds.cw_first; q <= bounds.ssb_last && q < line_count(log); ++q) {
    std::string_view line = line_at(log, q);
    if (!is_qso_line(line)) continue;
    std::string_view key = call_key(line);
    std::string_view call = call_field(line);

    char letter = multiplier_letter(call);
    std::size_t index = letters.find(letter);
    if (index != std::string_view::npos) {
      if (!buckets[index]) buckets[index] = std::make_unique<bucket_index>(log.bytes);
      bucket_index& bucket = *buckets[index];
      if (!bucket_holds(bucket, call)) {
        std::string& text = t.multiplier_buckets[index];
        if (text.empty()) {
          text = std::string(" ") + letter + ":";
        } else {
          text += ", ";
        }
        text += call;
        index_call(bucket, letter, call);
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
    if (!ssb_tokens) {
      ssb_tokens = std::make_unique<span_set>(log.bytes, true);
      for (std::size_t n = bounds.ssb_first; n <= bounds.ssb_last && n < line_count(log); ++n) {
        ssb_tokens->insert(match_token(line_at(log, n)));
      }
    }
    for (std::uint32_t found = ssb_tokens->count(key); found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }
}

}  // namespace zubrika
