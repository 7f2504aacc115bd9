#include "scoring.h"

#include <cassert>
#include <cstdint>

#include "multipliers.h"

namespace zubrika {

namespace {

inline void append_bonus_call(tally& t, std::string_view call, std::int32_t& listed) {
  ++listed;
  if (listed == 1) {
    t.bonus_list += ' ';
  } else {
    t.bonus_list += ", ";
    // The classic list breaks its line after every tenth call, up to the fortieth.
    if (listed == 11 || listed == 21 || listed == 31 || listed == 41) t.bonus_list += "\n ";
  }
  t.bonus_list += call;
}

// The pass with or without a record, made twice by the compiler: the run's own pass
// has no test for a record on its path (measured on the bench log).
template <bool recording>
void score_entries(const stage_log& log, tally& t, [[maybe_unused]] evaluation_record* record) {
  const std::size_t calls = log.calls.size();
  multiplier_filing filing(calls);
  // How many bonus partners hold each call (indexed by its number), counted at the
  // first CW point that needs it.
  large_vector<std::uint32_t> partners;
  bool partners_counted = false;
  std::int32_t listed = 0;
  // With a record: the CW point of each call, to note each bonus point on the
  // partner that gave it.
  large_vector<std::size_t> cw_point_of;

  const std::size_t entries = log.entries.size();
  for (std::size_t k = 0; k < entries; ++k) {
    const stage_entry& e = log.entries[k];
    if (e.fate == contact_fate::repeat) {
      ++(e.mode == contact_mode::cw ? t.cw_dupes : t.ssb_dupes);
      continue;
    }
    if (e.fate != contact_fate::point) continue;
    assert(e.call != 0 && e.mode != contact_mode::none);
    // The call as the table keeps it: the log's bytes are not read again.
    const std::string_view call = log.calls.text(e.call);
    [[maybe_unused]] const bool filed = filing.file(e.call, call);
    if constexpr (recording) {
      if (filed) record->entries[k].filed_letter = multiplier_letter(call);
    }
    if (e.mode == contact_mode::ssb) {
      ++t.ssb_points;
      continue;
    }
    ++t.cw_points;
    if (!partners_counted) {
      partners_counted = true;
      partners.resize(calls + 1, 0);
      for (const stage_entry& p : log.entries) {
        if (p.bonus_partner) ++partners[p.call];
      }
      if constexpr (recording) cw_point_of.resize(calls + 1, no_entry);
    }
    if constexpr (recording) cw_point_of[e.call] = k;
    for (std::uint32_t found = partners[e.call]; found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }
  if constexpr (recording) {
    if (partners_counted) {
      for (std::size_t k = 0; k < entries; ++k) {
        const stage_entry& p = log.entries[k];
        if (p.bonus_partner) record->entries[k].bonus_for = cw_point_of[p.call];
      }
    }
  }

  filing.fill_buckets(log.calls, t);
}

}  // namespace

void score_contacts(const stage_log& log, tally& t, evaluation_record* record) {
  assert(log.countable);
  if (record != nullptr) {
    record->entries.assign(log.entries.size(), entry_facts{});
    score_entries<true>(log, t, record);
  } else {
    score_entries<false>(log, t, nullptr);
  }
}

}  // namespace zubrika
