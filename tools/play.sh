#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Extra arguments go
# to the program (see README: --headless, --frames N, --data-dir DIR, --lang CODE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sortie
exec build/release/app/sortie "$@"
