#!/usr/bin/env bash
# Sets up what is missing, builds, and plays Tessera. Options go to the game
# (for example: ./run.sh --size 720x1280, ./run.sh --open builtin 3 7).
set -euo pipefail
cd "$(dirname "$0")"
# ./run.sh --web [--lan] [--port N]: the browser version, served for a browser to open.
if [ "${1:-}" = --web ]; then
  shift
  site="$(scripts/web/build.sh)"
  exec node scripts/web/serve.js "$site" "$@"
fi
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/src/app/tessera "$@"
