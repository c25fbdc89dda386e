#!/usr/bin/env bash
# Builds Stratavel and starts it, optionally with a document: ./run.sh [FILE.bhd]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found: start it under a virtual X server, e.g. xvfb-run -a ./run.sh${*:+ $*}" >&2
  exit 1
fi
# Relative document names are meant from where the user stands.
exec "$here/build/bin/stratavel" "$@"
