#include "log_notices.h"

#include "shown_text.h"

namespace zubrika {

void print_dates_notice(std::string& out, const stage_log& log) {
  // A stage is one day of contacts: a log of several days was probably exported
  // whole, with other contests' contacts in it.
  if (log.earliest_date == log.latest_date) return;
  out += " Pozor: spojenia v logu su z viacerych dni (" + shown_text(log.earliest_date) + " az " +
         shown_text(log.latest_date) + ") !\n";
}

}  // namespace zubrika
