#!/usr/bin/env bash
# The rows of this folder's table (see its head) run as the read-only modes' table does.
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
exec bash "$(dirname "${BASH_SOURCE[0]}")/../read_only_modes/run_table.sh" "$@"
