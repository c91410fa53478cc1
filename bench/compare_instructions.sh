#!/usr/bin/env bash
# Instructions per iteration of every benchmark row in two builds, counted by
# callgrind, which unlike time does not move with the machine's load.
#
#   bench/compare_instructions.sh BASE_BUILD_DIR NEW_BUILD_DIR [ROW_REGEX]
#
# Prints one line per row that both builds have: program/row, base Ir per
# iteration, new Ir per iteration, change in %; then one line per row that
# only one build has, naming the build it is missing from. ROW_REGEX
# (extended, matched against "program/row", e.g. 'json_bench/BM_Parse|jose')
# picks rows; without it every *_bench program runs except the BBS ones.
# Build both trees alike (RelWithDebInfo) so the rows read the same inputs.
#
# Counting: callgrind zeroes its counters where a timed loop starts and dumps
# them where it ends, so setup outside the loop is not counted. Of a dump,
# every thread's own cost counts but that inside the thread pool's library
# (libtbb): pool threads spin and wake there, by an amount that moves with
# the machine's load, while the work a loop hands them runs in the program's
# own code and counts wherever the scheduler put it. The row runs twice as a repetition; Google Benchmark's first runs of 1, then
# more, iterations come before (logged by --v=2). The first run, which fills
# first-call caches, is dropped; the cost of one iteration is the slope of
# the other runs' counts over their iterations (least squares, so the loop's
# fixed cost cancels and run-to-run noise averages out), or their mean over
# the iterations where all ran as many (a heavy row runs one iteration each
# time; the loop's fixed cost is a few hundred instructions).
#
# Environment: JOBS (rows run at once, default 6), MIN_TIME (seconds of each
# run under callgrind, default 1), KEEP (a directory to keep the dumps in).
set -euo pipefail

if [ "${1:-}" = "--row" ]; then
  # One row of one build: prints "label program/row Ir-per-iteration".
  label=$2 program=$3 row=$4 dir=$5
  out=$(mktemp -d "${WORK}/row.XXXXXX")
  escaped=$(printf '%s' "$row" | sed 's/[][\.*^$(){}?+|]/\\&/g')
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
    --zero-before='*StartKeepRunning*' --dump-before='*FinishKeepRunning*' \
    "$dir/bench/$program" --benchmark_filter="^${escaped}\$" \
    --benchmark_min_time="$MIN_TIME" --benchmark_repetitions=2 --v=2 \
    >"$out/log" 2>&1 || true
  # Iterations of each run in order, then the dumps' costs in order.
  grep -o "Running .* for [0-9]*\$" "$out/log" | awk '{print $NF}' >"$out/iterations"
  for ((n = 1; ; ++n)); do
    [ -f "$out/cg.$n" ] || break
    # Self cost by object: a calls= line is followed by the callee's
    # inclusive cost, which is not the caller's own; "(id) name" names an
    # object once, "(id)" refers to it later.
    awk 'function object(field,   id, rest) {
        if (!match(field, /^\([0-9]+\)/)) return field
        id = substr(field, 2, RLENGTH - 2); rest = substr(field, RLENGTH + 2)
        if (rest != "") names[id] = rest
        return names[id]
      }
      /^ob=/ { ob = object(substr($0, 4)); next }
      /^cob=/ { object(substr($0, 5)); next }
      /^calls=/ { callee = 1; next }
      /^[0-9+*-]/ { if (callee) callee = 0; else if (ob !~ /\/libtbb\.so/) total += $2; next }
      END { printf "%.0f\n", total }' "$out/cg.$n"
  done >"$out/ir"
  cost=$(paste "$out/iterations" "$out/ir" | awk '
    NF == 2 && ++k > 1 { x[k] = $1; y[k] = $2; sx += $1; sy += $2 }
    END {
      n = k - 1
      if (n < 1) { print "n/a"; exit }
      mx = sx / n; my = sy / n
      for (j = 2; j <= k; ++j) { sxy += (x[j] - mx) * (y[j] - my); sxx += (x[j] - mx) ^ 2 }
      printf "%.0f\n", (sxx > 0 ? sxy / sxx : my / mx)
    }')
  [ "$(wc -l <"$out/iterations")" = "$(wc -l <"$out/ir")" ] && ! grep -q n/a "$out/ir" ||
    cost=n/a
  printf '%s %s/%s %s\n' "$label" "$program" "$row" "$cost"
  if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP/$label/$program"
    mv "$out" "$KEEP/$label/$program/$(printf '%s' "$row" | tr '/' '_')"
  else
    rm -rf "$out"
  fi
  exit 0
fi

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
base=$(cd "$1" && pwd) new=$(cd "$2" && pwd) regex=${3:-}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
export MIN_TIME=${MIN_TIME:-1}
WORK=$(mktemp -d)
export WORK
trap 'rm -rf "$WORK"' EXIT

# The rows both builds have, as "program row"; the rows only one has, as
# "program/row" and the build that lacks them.
listed() {
  if [ -x "$1/bench/$program" ]; then "$1/bench/$program" --benchmark_list_tests </dev/null; fi
}
for path in "$base"/bench/*_bench "$new"/bench/*_bench; do
  if [ -x "$path" ]; then basename "$path"; fi
done | sort -u >"$WORK/programs"
: >"$WORK/rows"
: >"$WORK/lacking"
while read -r program; do
  [ -z "$regex" ] && [[ $program == bbs* ]] && continue
  listed "$base" | sort >"$WORK/base-list"
  listed "$new" | sort >"$WORK/new-list"
  { comm -12 "$WORK/base-list" "$WORK/new-list" | sed 's/^/both /'
    comm -23 "$WORK/base-list" "$WORK/new-list" | sed 's/^/new /'
    comm -13 "$WORK/base-list" "$WORK/new-list" | sed 's/^/base /'
  } | while read -r lacks row; do
    if [ -n "$regex" ] && ! printf '%s/%s\n' "$program" "$row" | grep -Eq -- "$regex"; then
      continue
    fi
    if [ "$lacks" = both ]; then
      printf '%s %s\n' "$program" "$row" >>"$WORK/rows"
    else
      printf '%s/%s %s\n' "$program" "$row" "$lacks" >>"$WORK/lacking"
    fi
  done
done <"$WORK/programs"
if [ ! -s "$WORK/rows" ] && [ ! -s "$WORK/lacking" ]; then
  echo "no row matches" >&2
  exit 1
fi

awk -v base="$base" -v new="$new" \
  '{ print "base", $1, $2, base; print "new", $1, $2, new }' "$WORK/rows" |
  xargs -r -P "${JOBS:-6}" -L 1 "$0" --row >"$WORK/costs"

printf '%-64s %14s %14s %8s\n' row base new change
awk '
  $1 == "base" { b[$2] = $3 } $1 == "new" { n[$2] = $3 }
  END {
    for (r in b) {
      change = (b[r] ~ /^[0-9]+$/ && n[r] ~ /^[0-9]+$/ && b[r] > 0) \
        ? sprintf("%+.2f%%", 100 * (n[r] - b[r]) / b[r]) : "n/a"
      printf "%-64s %14s %14s %8s\n", r, b[r], n[r], change
    }
  }' "$WORK/costs" | sort
sort "$WORK/lacking" | awk '{ printf "%-64s missing from the %s build\n", $1, $2 }'
