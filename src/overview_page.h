// The overview as one HTML page (--overview --html): the ranking of each stage by
// category, a bar chart of each stage, a participant's season at a glance, and the
// logs that could not be evaluated. Made from the same rows as the table and the CSV.
#pragma once

#include <string>
#include <vector>

#include "overview_rows.h"

namespace zubrika {

// Appends the page for `rows` (in any order) to `out`: HTML5, declared UTF-8 and
// written in ASCII alone, needing nothing beside it (inline CSS and SVG, no script, no
// link). `run_qrp`: the run's power class; `follows_logs`: each row took its log's.
void print_overview_page(std::string& out, const std::vector<overview_row>& rows, bool run_qrp,
                         bool follows_logs);

}  // namespace zubrika
