// zubrika_evaluate_file sd|cabrillo|adif FILE: one log read by its format's reader and
// evaluated, as a run does it, with nothing else of a run around it, so that the
// instructions counted on it are the reading's and the evaluation's. Prints the tally's
// counts; exit 1 when the file cannot be loaded, 2 for arguments that mean nothing.
#include <cstdio>
#include <string>
#include <string_view>

#include "adif_log.h"
#include "cabrillo_log.h"
#include "evaluation.h"
#include "keyed_hash.h"
#include "log_file.h"
#include "sd_log.h"
#include "stage_log.h"
#include "tally.h"

int main(int argc, char** argv) {
  using namespace zubrika;
  const std::string format = argc == 3 ? argv[1] : "";
  if (format != "sd" && format != "cabrillo" && format != "adif") {
    std::fprintf(stderr, "usage: zubrika_evaluate_file sd|cabrillo|adif FILE\n");
    return 2;
  }
  loaded_log loaded;
  if (!load_log(argv[2], loaded)) {
    std::fprintf(stderr, "zubrika_evaluate_file: cannot read %s\n", argv[2]);
    return 1;
  }
  stage_log log(run_hash_key());
  const std::string_view bytes = loaded.text();
  if (format == "sd") {
    read_sd_log(bytes, log);
  } else if (format == "cabrillo") {
    read_cabrillo_log(bytes, log);
  } else {
    read_adif_log(bytes, log);
  }
  if (!log.countable) {
    std::printf("entries %zu, nothing to count\n", log.entries.size());
    return 0;
  }
  tally t;
  evaluate_stage(log, false, t);
  std::printf("entries %zu, points %d/%d, repeats %d/%d, bonus %d, multipliers %d\n",
              log.entries.size(), t.cw_points, t.ssb_points, t.cw_dupes, t.ssb_dupes,
              t.bonus_points, t.multiplier_count);
  return 0;
}
