#!/usr/bin/env bash
# Regenerates the committed data of the games, the launcher, the picker, the overlay packs and
# the host in place: builds the generators (dev build) and runs each into its modules' generated/
# folders, which hold nothing else. A test checks that the committed files are what this writes.
#   scripts/art.sh --sheet   also writes build/sheets/<game>_<search type>.png: every scene of
#                            a game in one picture, the items of that search type framed
set -euo pipefail
cd "$(dirname "$0")/.."
sheet=0
[[ "${1:-}" == "--sheet" ]] && sheet=1
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target qvgameart qvlauncherart qvpickerart qvoverlayart qvhostart
bin=build/dev/bin
rm -rf games/*/generated launcher/generated picker/generated engagement/generated host/generated
"$bin/qvgameart" games
"$bin/qvlauncherart" launcher
"$bin/qvpickerart" picker
"$bin/qvoverlayart" engagement
"$bin/qvhostart" host
if ((sheet)); then
    for game in velmora tarrowind ossenby; do "$bin/qvgameart" --sheet games "$game" build/sheets; done
fi
