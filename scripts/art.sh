#!/usr/bin/env bash
# Regenerates the committed data of the games, the launcher, the picker and the overlay packs
# in place: builds the generators (dev build) and runs each into its modules' generated/
# folders, which hold nothing else. A test checks that the committed files are what this writes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target qvgameart qvlauncherart qvpickerart qvoverlayart
bin=build/dev/bin
rm -rf games/*/generated launcher/generated picker/generated engagement/generated
"$bin/qvgameart" games
"$bin/qvlauncherart" launcher
"$bin/qvpickerart" picker
"$bin/qvoverlayart" engagement
