#!/usr/bin/env bash
# Sets up what is missing, then builds and runs every test: the normal build and the
# address + undefined-behaviour sanitizer build. Window tests use $DISPLAY, or a
# virtual X server started here when there is none.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 99 140); do [ -e "/tmp/.X$n-lock" ] || break; done
  Xvfb ":$n" -screen 0 1280x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  sleep 1
fi

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done
scripts/ci/package.sh  # the Debian package: unpacked, played, listed, lintian
scripts/ci/reliability.sh  # fuzzers, kill -9 loop, monkey
scripts/ci/web.sh  # the browser build, played in Chromium
