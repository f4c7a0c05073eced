#!/usr/bin/env bash
# Runs a test program of what only a real X server shows, with Qt's X11 back end, under a private Xvfb
# without a window manager.
# Usage: under_xvfb.sh <program> [arguments...]
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
start_xvfb
QT_QPA_PLATFORM=xcb "$@"
