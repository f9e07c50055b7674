#!/usr/bin/env bash
# Sets up, builds and runs every test: the dev build, then the sanitizer build.
# --quick skips the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
werror=${QV_WERROR:-OFF}
presets=(dev asan)
if [ "${1:-}" = "--quick" ]; then presets=(dev); fi
for p in "${presets[@]}"; do
  echo "== $p =="
  cmake --preset "$p" -DQV_WERROR="$werror" >/dev/null
  cmake --build --preset "$p" -j "$jobs"
  ctest --preset "$p" -j "$jobs"
done
echo "All tests passed."
