#!/bin/sh
# sunrise-cli ends with the status given: 1 for a refusal of what was
# typed, 2 for a usage error.
#
#   exit_status_test.sh STATUS CLI OPTION...
set -u
expected=${1:?the status}
cli=${2:?the sunrise-cli program}
shift 2
"$cli" "$@" >/dev/null 2>&1
status=$?
test $status -eq "$expected" || { echo "status $status, not $expected"; exit 1; }
