#include "scoring.h"

#include <memory>

#include "span_set.h"

namespace zubrika {

namespace {

// The calls of one multiplier letter, each once, in the order they first came.
struct bucket_calls {
  explicit bucket_calls(std::string_view log_bytes) : seen(log_bytes, span_set::kind::numbering) {}
  span_set seen;
  std::vector<std::string_view> in_order;
};

// Builds the bucket text " X:c1, c2, ..." as filing call by call would: a call
// is filed unless it occurs in the text so far. A call holds no blank and ends
// in its letter X (or X/P, X/M), never in ",", so it occurs in the text exactly
// when it lies inside a call filed before it, or inside "X:" and the first call.
// A call not filed lies itself inside such a text, so "inside a filed call
// before it" is "inside any call that came before it". Hence a call is filed
// at its first coming unless an earlier call holds it as a proper piece, or
// "X:" and the first call hold it; each piece of each call is looked up once.
std::string bucket_text(const bucket_calls& bucket, char letter) {
  const std::vector<std::string_view>& calls = bucket.in_order;
  std::vector<bool> covered(calls.size(), false);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    std::string_view call = calls[i];
    for (std::size_t end = 3; end < call.size(); ++end) {
      if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
      std::size_t shortest_start = end - 3;
      std::size_t longest_start = end >= 16 ? end - 16 : 0;
      for (std::size_t start = longest_start; start <= shortest_start; ++start) {
        if (start == 0 && end + 1 == call.size()) continue;  // the call itself
        std::uint32_t number = bucket.seen.number(call.substr(start, end - start + 1));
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

void score_contacts(const log_lines& log, block_bounds& bounds, tally& t) {
  if (bounds.ssb_last == 0) bounds.ssb_last = bounds.cw_last;
  if (bounds.cw_first == 0) bounds.cw_first = bounds.ssb_first;
  bool bonus_search = true;

  std::vector<std::unique_ptr<bucket_calls>> buckets(letters.size());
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
      if (!buckets[index]) buckets[index] = std::make_unique<bucket_calls>(all_bytes(log));
      if (buckets[index]->seen.insert(call) == span_set::inserted::new_text) {
        buckets[index]->in_order.push_back(call);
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
      ssb_tokens = std::make_unique<span_set>(all_bytes(log), span_set::kind::counting);
      for (std::size_t n = bounds.ssb_first; n <= bounds.ssb_last && n < line_count(log); ++n) {
        ssb_tokens->insert(match_token(line_at(log, n)));
      }
    }
    for (std::uint32_t found = ssb_tokens->count(key); found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }

  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (buckets[i]) t.multiplier_buckets[i] = bucket_text(*buckets[i], letters[i]);
  }
}

}  // namespace zubrika
