#!/usr/bin/env bash
# Sets up, builds and runs the app. Arguments go to the player (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target qvplayer
exec build/release/bin/qvplayer "$@"
