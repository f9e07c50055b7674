#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, the fuzz preset) and runs each for a short time from its
# seed corpus in fuzz/corpus/. Fails when any target crashes, and prints the crashing input.
#   scripts/fuzz.sh [--time SECONDS] [target...]     targets: store_file save_record ...
# Nothing is written into the repository or the user's storage: corpora grow and storage roots
# live in a temporary folder removed afterwards. Crashing inputs are kept in a temporary folder
# of their own, whose path is printed; replay one with build/fuzz/bin/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
input_timeout=30  # seconds one input may take before it counts as a hang
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

scripts/deps.sh
cmake --preset fuzz -DQV_WERROR="${QV_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j 4

# tmpfs when there is one: the store targets write and sync files on every input (the targets
# themselves keep their files in memory too, see fuzz/FuzzSupport.h).
base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
work=$(mktemp -d "$base/qvfuzz.XXXXXX")
crashes=$(mktemp -d "${TMPDIR:-/tmp}/qvfuzz-crashes.XXXXXX")
trap 'rm -rf "$work"; rmdir "$crashes" 2>/dev/null || true' EXIT

export TMPDIR="$work/tmp" XDG_DATA_HOME="$work/xdg" HOME="$work/home"
mkdir -p "$TMPDIR" "$XDG_DATA_HOME" "$HOME"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks are checked after each input that allocates more than it frees; the check at exit
# also sees what the font and drawing libraries keep until the process ends.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:leak_check_at_exit=0"

failed=()
for t in "${targets[@]}"; do
  bin=build/fuzz/bin/fuzz_$t
  if [ ! -x "$bin" ] || [ ! -d "fuzz/corpus/$t" ]; then
    echo "no fuzz target $t" >&2
    failed+=("$t")
    continue
  fi
  corpus="$work/corpus/$t"
  artifacts="$crashes/$t"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$t"/* "$corpus"/
  log="$work/$t.log"
  echo "== fuzz $t (${seconds} s) =="
  mkdir -p "$artifacts"
  # An input that runs away is stopped by the per-input timeout before it reaches the memory
  # limit, whose report (a heap profile) can take minutes; the outer timeout is a last guard.
  # Inputs take well under a second; the limit leaves room for a CI machine under load.
  if timeout -k 10 $((seconds + input_timeout + 120)) "$bin" -max_total_time="$seconds" \
      -timeout="$input_timeout" \
      -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
      >"$log" 2>&1; then
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|^#[0-9]+.*DONE" "$log" || true
    rmdir "$artifacts"
  else
    tail -n 60 "$log"
    for a in "$artifacts"/*; do
      if [ -e "$a" ]; then echo "crashing input of $t: $a"; fi
    done
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
echo "All fuzz targets ran clean."
