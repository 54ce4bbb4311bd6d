#!/usr/bin/env bash
# The reliability steps of CI, after test.sh has built the default and sanitize presets:
# each fuzzer for 20 s, the game killed with SIGKILL at 200 random moments while it saves,
# and the monkey under the address and undefined-behaviour sanitizers. The random starts
# are printed; KILLS, MONKEY_EVENTS and MONKEY_START override the defaults.
set -euo pipefail
cd "$(dirname "$0")/../.."

echo "== fuzzing"
scripts/ci/fuzz.sh

echo "== kill -9 while saving"
build/default/tests/reliability/tessera_crash_safety --binary build/default/src/app/tessera \
  --assets build/default/assets --kills "${KILLS:-200}"

echo "== monkey"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 TESSERA_ASSETS="$PWD/build/sanitize/assets" \
  build/sanitize/tests/reliability/tessera_monkey --events "${MONKEY_EVENTS:-10000}" \
  --monkey-start "${MONKEY_START:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
