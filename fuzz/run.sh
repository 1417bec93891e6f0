#!/usr/bin/env bash
# Runs every fuzz target in turn for the given number of seconds, at the
# lowest priority, and prints what each did. Every input that crashed, hung,
# leaked or ran out of memory is copied into fuzz/regressions/<target>/,
# where the ordinary test suite replays it; the run then fails.
#
#   fuzz/run.sh <build folder> <seconds per target> [target ...]
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-60}
shift 2 || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(palette palette_reader texture texture_reader archive archive_reader font font_reader picture language settings)
fi

failed=()
lines=()
for target in "${targets[@]}"; do
  fuzzer="$build/bin/fuzz_$target"
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz: $fuzzer is missing" >&2
    exit 2
  fi
  # New inputs go to a working corpus in the build folder; the seeds in the
  # repository stay as they are.
  work="$build/fuzz-work/$target"
  artifacts="$build/fuzz-artifacts/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  rm -f "$artifacts"/*

  echo "fuzz: $target for ${seconds}s ..."
  nice -n 19 "$fuzzer" "$work" "$root/fuzz/corpus/${target%_reader}" \
    -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -detect_leaks=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1
  status=$?

  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  corpus=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1)

  found=()
  for artifact in "$artifacts"/*; do
    [ -f "$artifact" ] || continue
    mkdir -p "$root/fuzz/regressions/$target"
    cp "$artifact" "$root/fuzz/regressions/$target/"
    found+=("$(basename "$artifact")")
  done

  result="ok"
  if [ $status -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
    result="FINDING (exit $status) ${found[*]:-}"
    failed+=("$target")
    echo "fuzz: $target: finding; the log is $log" >&2
    grep -m 5 -E 'ERROR|SUMMARY|broken rule|runtime error' "$log" >&2 || true
  fi
  lines+=("$(printf '%-9s executions %10s  exec/s %6s  %-22s  %-16s  %s' \
    "$target" "${execs:-?}" "${speed:-?}" "${coverage:-cov: ?}" "${corpus:-corp: ?}" "$result")")
done

echo
echo "fuzz: ${seconds}s per target"
printf '%s\n' "${lines[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}; their inputs are in fuzz/regressions/" >&2
  exit 1
fi
