#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for a bounded time,
# two at a time, on a copy of its seeds (tests/fuzz/corpus/<target>/) in a
# temporary folder. Fails on any finding: a crash, a sanitizer report, a
# broken property (abort) or an input that takes longer than
# MAV_FUZZ_TIMEOUT seconds. Findings are kept in build-fuzz/findings/.
#   MAV_FUZZ_SECONDS  seconds per target (default 30)
#   MAV_FUZZ_TIMEOUT  seconds one input may take (default 5)
#   MAV_FUZZ_TARGETS  targets to run, separated by blanks (default all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh

seconds="${MAV_FUZZ_SECONDS:-30}"
timeout="${MAV_FUZZ_TIMEOUT:-5}"
build="$root/build-fuzz"

cmake -S "$root" -B "$build" -DMAV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
  -DBUILD_TESTING=OFF -DMAV_BUILD_BENCHES=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target mav_fuzz_targets --parallel "$(nproc)"

targets=(${MAV_FUZZ_TARGETS:-})
if [ ${#targets[@]} -eq 0 ]; then
  while IFS= read -r exe; do targets+=("$(basename "$exe")"); done \
    < <(find "$build/tests/fuzz" -maxdepth 1 -type f -executable -name '*_fuzz' | sort)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
mkdir -p "$findings"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_target() {
  local target="$1"
  mkdir -p "$work/$target"
  if [ -d "tests/fuzz/corpus/$target" ]; then
    cp -r "tests/fuzz/corpus/$target/." "$work/$target/"
  fi
  if (cd "$work" && "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout="$timeout" \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" "$work/$target" \
      >"$work/$target.log" 2>&1); then
    echo "$target: $(grep -E '^#[0-9]+.*DONE' "$work/$target.log" | tail -1)"
  else
    echo "$target: FINDING (input in $findings/)"
    tail -n 40 "$work/$target.log"
    return 1
  fi
}

# Two at a time; each failure is counted once its job is collected.
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge 2 ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
