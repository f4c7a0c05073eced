#!/usr/bin/env bash
# Sets up, builds the two programs alone (not the tests and benchmarks), installs them with their files
# into stage/, registers the viewer once (as an installer would) and starts the calculator. Warnings
# are not errors here (scripts/test.sh makes them so), whatever the build folder last held.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --target Varnel1 --target Varnel1Show build -DOSTREL_WERROR=OFF
cmake --install build --prefix "$PWD/stage" >/dev/null
"$PWD/stage/bin/Varnel1Show" || true
exec "$PWD/stage/bin/Varnel1" "$@"
