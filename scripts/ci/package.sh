#!/usr/bin/env bash
# The Debian package of the default build, checked without touching the machine: made
# with CPack, unpacked into a temporary root, its copy of the game played in scripted
# mode to a coloured cell and a screenshot, its listing and metadata checked, and
# lintian run on it when lintian is there. Run after the default build (test.sh does).
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build=build/default
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/tessera_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Everything under /usr, no trace of the build folders in any name.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/listing"
outside=$(grep -v '^\./usr/' "$work/listing" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside the prefix: $outside"
! grep -q -e "$source_dir" -e '/build/' "$work/listing" || fail "build paths in the listing"
for f in usr/bin/tessera usr/share/applications/studio.tessera.game.desktop \
         usr/share/metainfo/studio.tessera.game.metainfo.xml usr/share/man/man6/tessera.6.gz \
         usr/share/doc/tessera/copyright usr/share/tessera/Music/0.ogg \
         usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/studio.tessera.game.png; do
  grep -qx "\./$f" "$work/listing" || fail "$f is missing from the package"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
installed_kib=$(du -sk --apparent-size "$root/usr" | cut -f1)
echo "package: installed $installed_kib KiB"
[ "$installed_kib" -lt 5120 ] || fail "the installed game takes $installed_kib KiB, more than 5 MiB"

# The unpacked copy finds its content beside itself and colours a cell.
cat >"$work/colour.script" <<'SCRIPT'
seconds 1
click closeTutorialPanel
seconds 0.5
dump before.json
click hint
seconds 1.5
press 540 960
release
frames 2
shot installed.png
dump after.json
SCRIPT
(cd "$work" && "$root/usr/games/tessera" --headless --script colour.script --open builtin 0 0 \
   --data-dir "$work/data" 2>"$work/run.log") || { cat "$work/run.log"; fail "the unpacked game did not run"; }
left() { grep -o '"remaining": *\[[^]]*\]' "$1" | grep -o '[0-9]\+' | awk '{ n += $1 } END { print n }'; }
[ "$(left "$work/after.json")" -eq $(( $(left "$work/before.json") - 1 )) ] || fail "the tap coloured no cell"
[ -s "$work/installed.png" ] || fail "no screenshot"
[ -z "${TESSERA_PACKAGE_SHOT:-}" ] || cp "$work/installed.png" "$TESSERA_PACKAGE_SHOT"

"$root/usr/bin/tessera" --version | grep -qx 'tessera [0-9.]*' || fail "--version"
if "$root/usr/bin/tessera" --assets "$work/nothing" 2>"$work/missing.log"; then fail "ran without content"; fi
grep -q "content is missing" "$work/missing.log" || fail "no clear message without content"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/studio.tessera.game.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$root/usr/share/metainfo/studio.tessera.game.metainfo.xml" >"$work/as.log" ||
    { cat "$work/as.log"; fail "appstreamcli refuses the metainfo"; }
  for shot in $(grep -o 'screenshots/[a-z_]*\.png' "$root/usr/share/metainfo/studio.tessera.game.metainfo.xml"); do
    [ -f "docs/$shot" ] || fail "the metainfo shows $shot, which docs/screenshots lacks"
  done
fi
if command -v lintian >/dev/null; then
  status=0
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || status=$?
  grep -v 'root privileges' "$work/lintian.log" || true
  [ "$status" -eq 0 ] || fail "lintian reports errors"
fi
echo "package: ok"
