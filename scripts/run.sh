#!/usr/bin/env bash
# Sets up, builds and runs the app: the host, its splash and the pack. Arguments go to the host
# (try --help); with --player first, the rest go to the developer's runner for one module.
# The app runs in the folder this was called from, so paths given to it (--descriptor,
# --snapshot, --snapshots) are read and written there.
#
# The host talks to a local qvserver that this starts on loopback (its SQLite database and log
# in the app's data folder) and stops when the host ends, also on Ctrl-C or a failure. With
# --services URL of your own no local server is started.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program=qvhost
if [[ "${1:-}" == "--player" ]]; then
    shift
    program=qvplayer
fi
local_server=false
if [[ "$program" == qvhost ]]; then
    local_server=true
    for arg in "$@"; do
        if [[ "$arg" == --services || "$arg" == --services=* ]]; then local_server=false; fi
    done
fi
targets=("$program")
if $local_server; then targets+=(qvserver); fi
(
    cd "$root"
    scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target "${targets[@]}"
)
bin="$root/build/release/bin"
if ! $local_server; then
    exec "$bin/$program" "$@"
fi

# The app's data folder, as the app finds it: $XDG_DATA_HOME when it is an absolute path, else
# ~/.local/share; then "quillvane".
data_home="${XDG_DATA_HOME:-}"
if [[ "$data_home" != /* ]]; then data_home="${HOME:?HOME is not set}/.local/share"; fi
data="$data_home/quillvane"
mkdir -p "$data"
server_log="$data/qvserver.log"

"$bin/qvserver" --db "sqlite:$data/qvserver.db" --listen 127.0.0.1:0 >"$server_log" 2>&1 &
server_pid=$!
stop_server() {
    if kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        echo "run.sh: local qvserver stopped" >&2
    fi
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

address=""
for _ in $(seq 1 100); do
    address="$(sed -n 's/^listening on \([^ ]*\)$/\1/p' "$server_log" | head -n 1)"
    if [[ -n "$address" ]]; then break; fi
    if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
    sleep 0.1
done
if [[ -z "$address" ]]; then
    echo "run.sh: the local qvserver did not start (its log: $server_log):" >&2
    cat "$server_log" >&2
    exit 1
fi
echo "run.sh: local qvserver on http://$address/ (database $data/qvserver.db)" >&2

# Not exec: the server is stopped once the host has ended, whatever its exit code.
"$bin/qvhost" --services "http://$address/" "$@"
