#!/usr/bin/env bash
# Sets up, builds everything and runs every test: the normal build with all tests (the end-to-end
# ones under Xvfb included), then the engine and the layer again under the sanitizers. Both builds
# treat compiler warnings as errors, and every C++ file must be formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

scripts/setup.sh build -DOSTREL_WERROR=ON
# The tree keeps one style (.clang-format); a file that strays from it fails the run before any test.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
(cd build && ctest --output-on-failure --parallel "$jobs")

scripts/setup.sh build-sanitize -DOSTREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DOSTREL_WERROR=ON
(cd build-sanitize && ctest --output-on-failure --parallel "$jobs" -LE e2e)
