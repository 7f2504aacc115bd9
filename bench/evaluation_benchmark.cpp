// Benchmarks: the evaluation of generated logs, and the discovery of the newest
// log among many candidates. bench/run sets the figures beside the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "evaluation_steps.h"
#include "generated_log.h"
#include "newest_log.h"
#include "oslink/directory.h"

namespace {

using namespace zubrika;
namespace fs = std::filesystem;

// From the log's bytes to the console text and the report page, as in a run.
void evaluate_generated_log(benchmark::State& state) {
  const std::string log = bench::generated_log(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string out;
    evaluation e = evaluate_bytes(log, false, out);
    benchmark::DoNotOptimize(e.page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(evaluate_generated_log)
    ->Arg(250)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// A folder of `count` empty candidate logs with different last-write times.
class candidate_folder {
 public:
  explicit candidate_folder(std::size_t count) {
    std::random_device seed;
    path_ = fs::temp_directory_path() /
            ("zubrika-bench-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(path_);
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (std::size_t i = 0; i < count; ++i) {
      fs::path file = path_ / ("L" + std::to_string(100000 + i) + ".ALL");
      std::ofstream{file};
      fs::last_write_time(file, base + std::chrono::seconds((i * 7919) % count));
    }
  }
  ~candidate_folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  candidate_folder(const candidate_folder&) = delete;
  candidate_folder& operator=(const candidate_folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Listing the working folder, keeping the log names, and choosing the newest.
void discover_newest_log(benchmark::State& state) {
  candidate_folder folder(static_cast<std::size_t>(state.range(0)));
  const fs::path old_dir = fs::current_path();
  fs::current_path(folder.path());
  for (auto _ : state) {
    auto newest = choose_newest_log(collect_candidate_logs(folder_entries(".")));
    benchmark::DoNotOptimize(newest);
  }
  fs::current_path(old_dir);
  state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(discover_newest_log)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
