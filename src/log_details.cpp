#include "log_details.h"

#include "evaluation.h"
#include "screens.h"

namespace zubrika {

bool render_details(log_lines& log, bool is_qrp, std::string& out) {
  tally t;
  if (!evaluate_log(log, is_qrp, t)) return false;
  print_summary(out, t);
  return true;
}

}  // namespace zubrika
