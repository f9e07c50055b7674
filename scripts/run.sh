#!/usr/bin/env bash
# Sets up, builds and runs the app: the host, its splash and the pack. Arguments go to the host
# (try --help); with --player first, the rest go to the developer's runner for one module.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
if [[ "${1:-}" == "--player" ]]; then
    shift
    cmake --build --preset release --target qvplayer
    exec build/release/bin/qvplayer "$@"
fi
cmake --build --preset release --target qvhost
exec build/release/bin/qvhost "$@"
