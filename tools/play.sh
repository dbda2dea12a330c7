#!/usr/bin/env bash
# Installs what is missing, builds the game (only the `sortie` target) in the release preset and
# starts it. Extra arguments go to the program (see README or --help: --headless, --frames N,
# --data-dir DIR, --lang CODE, ...). The window needs a display; --headless does not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sortie
exec build/release/app/sortie "$@"
