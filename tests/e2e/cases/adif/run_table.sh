#!/usr/bin/env bash
# The rows of this folder's table (see its head), each one end-to-end case.
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
exec bash "$(dirname "${BASH_SOURCE[0]}")/../../run_case_table.sh" "$@"
