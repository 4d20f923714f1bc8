#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the browser edition into one folder, build-web/web, and serves it
# on 127.0.0.1 for playing in a browser. The folder is all a static web
# host needs: copy it anywhere that serves files over http(s); the server
# here sends the precompressed copies (NAME.br, NAME.gz) the build makes.
#   bash tools/web.sh [PORT]      (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
QUINTARA_WEB=1 bash tools/setup-debian.sh
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web --target web -j"$(nproc)"
echo "Quintara in the browser: http://127.0.0.1:$port/  (the folder: $PWD/build-web/web; Ctrl+C stops)"
exec python3 tools/web_server.py build-web/web "$port"
