#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`) and runs each for a short fixed time, all at
# once, from the corpus in fuzz/corpus; fails on any crash, leak, time-out or broken
# check. FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${FUZZ_SECONDS:-20}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"
pids=()
names=()
for target in png preferences script probe_text photo; do
  exe="build/fuzz/fuzz/fuzz_$target"
  [ -x "$exe" ] || continue
  corpus="fuzz/corpus/${target%_text}"
  mkdir -p "$out/$target/new"
  # New finds go to a scratch folder, so the repository's corpus stays as it is.
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$target/" "$out/$target/new" "$corpus" >"$out/$target/log" 2>&1 &
  pids+=($!)
  names+=("$target")
done

failed=0
for i in "${!pids[@]}"; do
  target="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target/log")
    echo "fuzz $target: ${runs:-?} runs in ${seconds} s, no fault"
  else
    failed=1
    echo "fuzz $target: FAILED (log and input in $out/$target/)"
    tail -n 40 "$out/$target/log"
  fi
done
exit "$failed"
