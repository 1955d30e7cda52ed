#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded time.
# Usage: scripts/fuzz.sh [BUILD_DIR] [SECONDS_PER_TARGET]. An input that breaks a target
# is left in BUILD_DIR/fuzz-crashes; keep it under tests/data/fuzz/<target>/ so the
# suite replays it from then on.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-build-fuzz}"
seconds="${2:-10}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; the suite's mutation loop is the only fuzzing." >&2
  exit 0
fi
"$here/scripts/setup.sh" "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_FUZZ=ON -DKELVANE_BENCH=OFF
cmake --build "$here/$build" -j "$(nproc)" --target fuzz_content fuzz_saves

crashes="$here/$build/fuzz-crashes"
mkdir -p "$crashes"
status=0
for target in content saves; do
  corpus="$(mktemp -d)"
  echo "fuzz: $target for $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$here/$build/tests/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$crashes/$target-" -print_final_stats=1 "$corpus" "$here/tests/data/fuzz/$target" \
      2> "$here/$build/fuzz-$target.log"; then
    echo "fuzz: $target broke; see $here/$build/fuzz-$target.log and $crashes" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$here/$build/fuzz-$target.log" | sed "s/^/fuzz: $target: /" || true
  rm -rf "$corpus"
done
exit $status
