#!/usr/bin/env bash
# Builds the browser version into build/web/site: the web libraries (once, cached outside
# the repository by scripts/web/deps.sh), the native build's resources (with the icons), then the
# `web` preset. Prints the site folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${TESSERA_JOBS:-6}"
scripts/setup.sh web >&2
TESSERA_WEB_DEPS="$(scripts/web/deps.sh)"
export TESSERA_WEB_DEPS
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target tessera_assets tessera_fonts >&2
# Found libraries stay in CMake's cache: new web libraries need a fresh configuration.
fresh=()
[ "$(cat build/web/.web-deps 2>/dev/null)" = "$TESSERA_WEB_DEPS" ] || fresh=(--fresh)
cmake --preset web "${fresh[@]}" >/dev/null
echo "$TESSERA_WEB_DEPS" >build/web/.web-deps
cmake --build --preset web -j "$jobs" >&2
echo "$PWD/build/web/site"
