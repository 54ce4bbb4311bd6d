#!/usr/bin/env bash
# Remakes the pictures in docs/screenshots with the scripted mode of the built game:
# the whole flow from Home to a coloured cell and back, and one picture to the end.
# Run ./run.sh or ./test.sh once first (they build the game and its content).
set -euo pipefail
cd "$(dirname "$0")/.."
game="$PWD/build/default/src/app/tessera"
[ -x "$game" ] || { echo "screenshots: build the game first (./run.sh or ./test.sh)" >&2; exit 1; }
out="$PWD/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
"$game" --headless --script "$OLDPWD/tests/navigation/whole_flow.script" --data-dir "$work/flow"
"$game" --headless --script "$out/picture.script" --open builtin 4 2 --data-dir "$work/picture"
"$game" --headless --script "$out/rewards.script" --data-dir "$work/rewards"
"$game" --headless --script "$out/invite.script" --open builtin 0 0 --data-dir "$work/invite"
"$game" --headless --script "$out/keepsake_menu.script" --data-dir "$work/menu"
# A photo of our own drawing (a hill, a tree, the sun), shown as the camera.
convert -size 1200x900 gradient:'#87ceeb-#ffb74d' -fill '#fdd835' -draw "circle 880,260 880,350" \
  -fill '#2e7d32' -draw "ellipse 250,900 520,300 0,360" -fill '#43a047' -draw "ellipse 950,930 480,260 0,360" \
  -fill '#6d4c41' -draw 'rectangle 560,560 620,760' -fill '#1b5e20' -draw 'circle 590,520 590,610' \
  -fill white -draw 'ellipse 300,180 120,45 0,360' -draw 'ellipse 380,160 90,40 0,360' -quality 92 photo.jpg
"$game" --headless --camera photo.jpg --script "$out/photos.script" --data-dir "$work/photos"
rm photo.jpg
"$game" --headless --script "$out/sharing.script" --open builtin 2 0 --data-dir "$work/sharing" --pictures-dir "$work/pictures"
"$game" --headless --script "$out/home_sharing.script" --data-dir "$work/home"
# No script reaches the rating question (see the test), so its look test draws it.
TESSERA_SHOT_DIR="$work" "$OLDPWD/build/default/tests/desktop_tests" --gtest_filter='RatingPanelLook.*' >/dev/null
"$game" --headless --script "$out/beyond.script" --open builtin 4 2 --data-dir "$work/beyond"
"$game" --headless --script "$out/colour_blind_settings.script" --data-dir "$work/aid"
"$game" --headless --script "$out/colour_blind_aid.script" --open builtin 4 2 --data-dir "$work/aid"
# The keepsakes of that finished picture: the timelapse's last frame and the sheet's page.
"$game" --export-timelapse 4 2 timelapse.gif --data-dir "$work/picture" >/dev/null
"$game" --print-sheet 4 2 sheet.pdf --data-dir "$work/picture" >/dev/null
convert 'timelapse.gif' -coalesce timelapse_frame_%02d.png
cp "$(ls timelapse_frame_*.png | tail -n 1)" "$out/timelapse_last_frame.png"
rm timelapse_frame_*.png
pdftoppm -r 100 -png -singlefile sheet.pdf "$out/colouring_sheet"
for shot in *.png; do
  # Half size keeps the repository small; the game draws them at 1080 x 1920.
  convert "$shot" -resize 50% "$out/$shot"
done
# The colouring screen's bars, tip, resume question and how-to-play card, drawn at half
# size by the game itself; the three runs share a data folder (the card shows only once).
for script in feel_demo feel_colouring feel_resume; do
  "$game" --headless --size 540x960 --script "$out/$script.script" --open builtin 4 2 --data-dir "$work/feel"
done
mv feel_*.png "$out/"
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out"
