#!/usr/bin/env bash
# Sets up, builds and runs the app: the host, its splash and the pack. Arguments go to the host
# (try --help); with --player first, the rest go to the developer's runner for one module.
# The app runs in the folder this was called from, so paths given to it (--descriptor,
# --snapshot, --snapshots) are read and written there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=qvhost
if [[ "${1:-}" == "--player" ]]; then
    shift
    program=qvplayer
fi
(
    cd "$root"
    scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target "$program"
)
exec "$root/build/release/bin/$program" "$@"
