#!/usr/bin/env bash
# The browser build and its tests in a real browser (tests/web): Debian's Chromium driven by
# Playwright, which downloads no browser. Installs what is missing first (scripts/setup.sh
# web, the npm packages of tests/web). Screenshots and figures go to build/web/shots
# (TESSERA_WEB_SHOTS=docs/screenshots remakes the committed ones).
set -euo pipefail
cd "$(dirname "$0")/../.."
echo "== web build"
site="$(scripts/web/build.sh)"
echo "== web tests"
cd tests/web
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
TESSERA_WEB_SITE="$site" node --test
