#include "multipliers.h"

#include <array>
#include <cassert>
#include <string>

namespace zubrika {

namespace {

std::size_t first_two_bytes(std::string_view text) {
  assert(text.size() >= 2);
  return static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
}

}  // namespace

char multiplier_letter(std::string_view call) {
  assert(!call.empty());
  std::size_t n = call.size();
  char last = call[n - 1];
  if ((last == 'P' || last == 'M') && n >= 3 && call[n - 2] == '/') return call[n - 3];
  return last;
}

char own_call_letter(std::string_view own_call) {
  assert(!own_call.empty());
  char letter = own_call.back();
  std::size_t slash = own_call.find('/');
  // An SD log's own call begins with "O"; another format's may begin with a "/",
  // which has no character before it: the last one counts then.
  if ((letter == 'M' || letter == 'P') && slash != std::string_view::npos && slash != 0) {
    letter = own_call[slash - 1];
  }
  return letter;
}

multiplier_filing::multiplier_filing(std::size_t words) : filed_at_(words + 1, 0) {}

bool multiplier_filing::file(std::uint32_t word, std::string_view call) {
  assert(word < filed_at_.size() && call.size() >= 2);
  std::uint32_t& filed_at = filed_at_[word];
  if (filed_at != 0 || letters.find(multiplier_letter(call)) == std::string_view::npos) {
    return false;
  }
  in_order_.push_back(word);
  beginnings_.set(first_two_bytes(call));
  filed_at = static_cast<std::uint32_t>(in_order_.size());
  return true;
}

// The bucket texts are those that filing call by call would build: " X:" and the
// letter's first call, then ", " and each later call of the letter unless it
// already occurs somewhere in the text built so far. Asking the text is costly on
// a long log (every call would search a text that grows with the log), so the
// text's question is turned into one about the calls, in three steps, each
// beside the code it justifies:
//   Step 1: a call occurs in its letter's text exactly when it lies inside
//           "X:" and the first call, or inside a call appended before it;
//   Step 2: "appended" can go: inside any call of its letter that came before it;
//   Step 3: that is, it is a proper piece of such a call.
// So a call's fate is settled by the calls of its letter that came before it,
// and by nothing else. A per-letter version would take each letter's calls in
// the order they came, mark the pieces of each, then build the text. This pass
// does the same for all letters at once, in the order the calls were filed
// (one list instead of 26, and no second walk): see the two notes in the loop.
void multiplier_filing::fill_buckets(const word_table& calls, tally& t) const {
  // covered[at]: the call filed at `at` lies inside an earlier call of its letter.
  std::vector<bool> covered(in_order_.size(), false);
  std::array<std::string, 26> first_segments;  // "X:" and the letter's first call
  for (std::size_t at = 0; at < in_order_.size(); ++at) {
    // Settled: covered[at] is final here. Only cover_pieces marks it, for a call
    // filed before `at` (it marks later calls only), and every such call has
    // been through cover_pieces in an earlier turn of this loop.
    std::string_view call = calls.text(in_order_[at]);
    const std::size_t index = letters.find(multiplier_letter(call));
    assert(index != std::string_view::npos);
    // The letters do not meet: each has its own text and first segment here,
    // and cover_pieces marks only calls of the marking call's letter (Step 3).
    // So each text comes out as that letter's calls alone would build it.
    std::string& first_segment = first_segments[index];
    std::string& text = t.multiplier_buckets[index];
    if (first_segment.empty()) {
      first_segment = std::string(1, letters[index]) + ":" + std::string(call);
      text = " " + first_segment;
    } else if (!covered[at] && (call.find(':') == std::string_view::npos ||
                                first_segment.find(call) == std::string::npos)) {
      // Step 1: a call holds no blank and ends in its letter X (or X/P, X/M),
      // never in ",". The text is " X:", the first call, and ", " with a call for
      // each call appended; so the call occurs in it only inside one segment:
      // inside a call appended before it or the first call (both recorded in
      // `covered`, Step 2), or across "X:" and the first call, which needs a ":"
      // in the call (the test above).
      // Step 2: a call that was not appended itself lies inside such a segment,
      // so anything inside it lies there too: "inside an appended call before
      // it" is the same as "inside any call of its letter that came before it",
      // appended or not, which is what `covered` records.
      text += ", ";
      text += call;
    }
    cover_pieces(calls, call, at, covered);
  }
}

// Step 3: a later call lies inside this one and has this letter exactly when it
// is a proper piece of this call ending where a call of this letter would end
// (such a piece earns the letter); a call equal to this one is this one, filed
// once. So marking, for each call, the later calls among its pieces records in
// `covered` every "inside an earlier call of its letter", and nothing else.
void multiplier_filing::cover_pieces(const word_table& calls, std::string_view call, std::size_t at,
                                     std::vector<bool>& covered) const {
  // A call has 4 to 17 bytes, so only the pieces of that length need looking up,
  // each once, here.
  const char letter = multiplier_letter(call);
  for (std::size_t end = 3; end < call.size(); ++end) {
    if (multiplier_letter(call.substr(0, end + 1)) != letter) continue;
    std::size_t shortest_start = end - 3;
    std::size_t longest_start = end >= 16 ? end - 16 : 0;
    for (std::size_t start = longest_start; start <= shortest_start; ++start) {
      if (start == 0 && end + 1 == call.size()) continue;  // the call itself
      std::string_view piece = call.substr(start, end - start + 1);
      if (!beginnings_[first_two_bytes(piece)]) continue;
      std::uint32_t filed_at = filed_at_[calls.number(piece)];
      if (filed_at > at + 1) covered[filed_at - 1] = true;  // came after this call
    }
  }
}

bool file_own_call(tally& t) {
  if (t.own_call.empty()) return false;
  const char letter = own_call_letter(t.own_call);
  std::size_t index = letters.find(letter);
  if (index == std::string_view::npos) return false;
  std::string& bucket = t.multiplier_buckets[index];
  if (!bucket.empty()) return false;
  bucket = std::string(" ") + letter + ":" + t.own_call;
  return true;
}

void count_multipliers(tally& t) {
  t.multiplier_count = 0;
  t.missing_letters.clear();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!t.multiplier_buckets[i].empty()) {
      ++t.multiplier_count;
      continue;
    }
    if (!t.missing_letters.empty()) t.missing_letters += ", ";
    t.missing_letters += letters[i];
  }
}

}  // namespace zubrika
