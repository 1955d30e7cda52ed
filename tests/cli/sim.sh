#!/usr/bin/env bash
# `kelvane sim` end to end on a tiny night: two real runs are played, read back into
# the table and both CSVs; runs that cannot start their night are counted as failed;
# a locked darkness plays when every run starts from a save that opens it.
# Usage: sim.sh PATH_TO_KELVANE [PATH_TO_A_SAVE_WITH_EVERY_DARKNESS_OPEN]
set -u
bin="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0
check() {
  if grep -qx -- "$2" "$1"; then echo "ok: $1 has '$2'"; else echo "FAIL: $1 lacks '$2'"; cat "$1"; failed=1; fi
}

timeout 600 "$bin" sim --seeds 2 --jobs 2 --max-time 3 --csv "$out/played.csv" > "$out/played.txt" 2>&1 \
  || { echo "FAIL: sim exited $?"; cat "$out/played.txt"; failed=1; }
check "$out/played.csv" "played,2"
check "$out/played.csv" "failed,0"
[ "$(wc -l < "$out/played-runs.csv")" -eq 3 ] || { echo "FAIL: two run rows expected"; cat "$out/played-runs.csv"; failed=1; }
grep -q "^1,0,1,gave up," "$out/played-runs.csv" || { echo "FAIL: seed 1 did not give up at the cap"; cat "$out/played-runs.csv"; failed=1; }

timeout 600 "$bin" sim --seeds 2 --jobs 2 --character "No Such Hero" --csv "$out/refused.csv" > "$out/refused.txt" 2>&1 \
  || { echo "FAIL: sim exited $?"; cat "$out/refused.txt"; failed=1; }
check "$out/refused.csv" "played,0"
check "$out/refused.csv" "failed,2"
grep -q "^failed seed 2" "$out/refused.txt" || { echo "FAIL: the table does not name the failed seed"; cat "$out/refused.txt"; failed=1; }

if [ -n "${2:-}" ]; then
  timeout 600 "$bin" sim --seeds 2 --jobs 2 --max-time 3 --darkness 15 --csv "$out/locked.csv" > "$out/locked.txt" 2>&1
  check "$out/locked.csv" "failed,2"
  timeout 600 "$bin" sim --seeds 2 --jobs 2 --max-time 3 --darkness 15 --save "$2" --csv "$out/open.csv" > "$out/open.txt" 2>&1 \
    || { echo "FAIL: sim exited $?"; cat "$out/open.txt"; failed=1; }
  check "$out/open.csv" "played,2"
  [ -f "$2" ] && grep -q '"difficultyUnlocked": 15' "$2" || { echo "FAIL: the runs changed the save they were given"; failed=1; }
fi
exit $failed
