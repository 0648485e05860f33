#!/usr/bin/env bash
# Installs what is missing, builds the leaderboard service and serves it on this machine:
#   bash tools/server.sh            http://127.0.0.1:8787/ ($ZARTUGA_SERVER_PORT moves it), keeping its
#                                   SQLite file in $ZARTUGA_SERVER_DATA (default ~/.local/share/zartuga-server)
#   bash tools/server.sh OPTIONS    more options for zartuga-server (build/release/zartuga-server --help)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zartuga-server
data=${ZARTUGA_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zartuga-server}
mkdir -p "$data"
chmod 700 "$data"
echo "server: data folder $data"
exec ./build/release/zartuga-server --db "$data/board.sqlite" --listen "127.0.0.1:${ZARTUGA_SERVER_PORT:-8787}" "$@"
