#!/usr/bin/env bash
# Command lines the game must refuse: each exits 2 with one message naming the flag,
# before any frame runs. A few good ones run, so a refusal of everything fails too.
# Usage: flags.sh PATH_TO_KELVANE
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failed=0

expect() {
  local code="$1" flag="$2"
  shift 2
  local out
  out="$(timeout 120 "$bin" --headless --data-dir "$data" "$@" 2>&1)"
  local got=$?
  local named
  named="$(grep -c -- "$flag" <<<"$out")"
  if [ "$got" -ne "$code" ] || { [ "$code" -eq 2 ] && [ "$named" -ne 1 ]; }; then
    echo "FAIL: $* -> exit $got (expected $code), $named messages naming $flag:"
    echo "$out" | tail -5
    failed=1
  else
    echo "ok: $* -> exit $got"
  fi
}

expect 2 --frames --frames -5
expect 2 --frames --frames 1.5
expect 2 --seed --seed 99999999999999999999
expect 2 --seed --seed -1
expect 2 --fixed-dt --fixed-dt 1/60xyz
expect 2 --fixed-dt --fixed-dt 1/0
expect 2 --max-time --autoplay --max-time nan
expect 2 --max-time --autoplay --max-time -3
expect 2 --width --width -1 --height -1
expect 2 --height --height 0
expect 2 --tap --tap "<Keyboard>/nosuchkey@5"
expect 2 --tap --tap "<Nowhere>/escape@5"
expect 2 --tap --tap "<Keyboard>/escape@-1"
expect 2 --screenshot-at --autoplay --screenshot-at soon=shot.png
expect 2 --darkness --autoplay --darkness 16
expect 2 --darkness --darkness 3
# A run that never reaches its screenshot time has not done what it was asked.
expect 1 - --scene Battle --autoplay --max-time 2 --screenshot-at "9999=$data/never.png"
expect 1 - --autoplay --max-time 2 --screenshot-at "9999=$data/never.png"
expect 0 - --frames 3 --seed 18446744073709551615 --fixed-dt 1/60
expect 0 - --frames 3 --tap "<Keyboard>/escape@1" --width 640 --height 360
exit $failed
