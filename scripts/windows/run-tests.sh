#!/usr/bin/env bash
# Runs the Windows test programs under Wine: headless (no display is
# needed, none is used), quiet, in a throwaway Wine prefix under the build
# folder. Ends with the number of tests run and skipped.
#   run-tests.sh <windows build folder>
set -euo pipefail
build=$(realpath "$1")
# The Wine prefix of the Windows build folder, which the build used too.
source "$(dirname "$0")/wine-env.sh" "$(dirname "$build")"

cd "$build/bin"
status=0
run=0
skipped=0
for program in pixtrove_core_tests.exe pixtrove_cli_tests.exe; do
  log="$build/$program.log"
  # Windows programs end their lines with CR LF.
  if ! wine "$program" 2>&1 | tr -d '\r' >"$log"; then status=1; fi
  # Failures in full; each skipped test with its reason; the summary.
  grep -E -B1 -A15 'Failure$' "$log" || true
  grep -E -A1 ': Skipped$' "$log" | grep -vE ': Skipped$|^--$' | sort | uniq -c | sed 's/^/  skipped: /' || true
  sed -n '/^\[==========\] .* ran\./,$p' "$log"
  ran_here=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -1)
  skipped_here=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}, listed below:.*/\1/p; s/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}\.$/\1/p' "$log" | tail -1)
  run=$((run + ${ran_here:-0}))
  skipped=$((skipped + ${skipped_here:-0}))
done
echo "Windows tests under Wine: $run run, $skipped skipped (each with its reason above), $((status == 0 ? 0 : 1)) program(s) failed"
exit $status
