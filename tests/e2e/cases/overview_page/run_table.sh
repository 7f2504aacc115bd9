#!/usr/bin/env bash
# Runs the case folder's table of overview pages (see the head of "table") as the
# read-only modes' table runs its rows.
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
exec bash "$(dirname "${BASH_SOURCE[0]}")/../read_only_modes/run_table.sh" "$@"
