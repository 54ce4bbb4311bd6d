#!/usr/bin/env bash
# The reliability steps of CI: the fuzzers for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")"
echo "== fuzzing"
./fuzz.sh
