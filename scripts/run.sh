#!/usr/bin/env bash
# Sets up, installs both programs into stage/, registers the viewer once (as an installer would)
# and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
cmake --install build --prefix "$PWD/stage" >/dev/null
"$PWD/stage/bin/Varnel1Show" || true
exec "$PWD/stage/bin/Varnel1" "$@"
