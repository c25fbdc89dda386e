#!/usr/bin/env bash
# Runs fuzz campaigns one after the other, niced, from a fuzz build
# (see README). Each target starts from its committed corpus, copied into a
# work folder so the committed one stays small; findings land in
# <work>/<target>/artifacts/.
#
#   tests/fuzz/run_campaign.sh [-b BUILD] [-w WORK] [-r RUNS] [-t SECONDS] [TARGET...]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../../build-fuzz"
work="$here/../../build-fuzz/campaigns"
runs=10000000
seconds=3600
while getopts "b:w:r:t:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    w) work=$OPTARG ;;
    r) runs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
((${#targets[@]})) || targets=(number date_pattern settings lookup timeseries document)

declare -A max_len=([number]=256 [date_pattern]=256 [settings]=1024 [lookup]=2048 [timeseries]=2048 [document]=2048)
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  cp -n "$here/corpus/$t/"* "$work/$t/corpus/" 2>/dev/null
  echo "$(date -u +%H:%M:%S) $t: starting" >&2
  nice -n 19 "$build/bin/fuzz_$t" -runs="$runs" -max_total_time="$seconds" -max_len="${max_len[$t]:-2048}" \
    -print_final_stats=1 -artifact_prefix="$work/$t/artifacts/" "$work/$t/corpus" >"$work/$t/log" 2>&1
  echo "$(date -u +%H:%M:%S) $t: exit $? — $(grep -E '^#[0-9]+ +DONE|stat::number_of_executed_units' "$work/$t/log" | tr '\n' ' ')" >&2
done
