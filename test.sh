#!/usr/bin/env bash
# Builds Stratavel and runs every test; exits non-zero on any failure.
#   ./test.sh [CTEST ARGS...]             the normal build, build/
#   ./test.sh --sanitize [CTEST ARGS...]  everything built with AddressSanitizer
#                                         and UndefinedBehaviorSanitizer in
#                                         build-sanitize/, the whole suite run there
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  # The manual (screenshots taken by the program) is the normal build's.
  "$here/scripts/build.sh" build-sanitize -DSTRATAVEL_SANITIZE=ON -DSTRATAVEL_BUILD_MANUAL=OFF
  supp="$here/tests/sanitize"
  # Leaks are checked; the system libraries' own (Qt's and fontconfig's
  # caches kept until exit) are suppressed by name in lsan.supp.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
  export QT_QPA_PLATFORM=offscreen
  cd "$here/build-sanitize"
  ctest --output-on-failure --timeout 900 -j "$(nproc 2>/dev/null || echo 2)" "$@"
  exit
fi
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$here/build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
