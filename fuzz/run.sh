#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS
# (default 20) on its seed corpus. Fails when any target finds a crash, a
# leak, a sanitizer report or a broken property; the input that did it is
# left in build-fuzz/artifacts/<target>/.
#
#   bash fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(profile_text settings_file integer_text float_text text_cut drive_letters device_links)
fi

bash scripts/setup.sh --test
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKALIMO_BUILD_TESTS=OFF -DKALIMO_BUILD_FUZZERS=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]/%/_fuzzer}"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# Inputs too large to keep in the repository: one line of a megabyte. Each
# is run once on its own rather than put in the corpus, where its size would
# make every later input that large and the fuzzing a hundred times slower.
generated() {
  local dir=$1 target=$2
  case $target in
    profile_text | settings_file)
      # Just within the largest settings file read (1 MiB), which a save
      # must be able to write back.
      { printf '[Fuzz]\nKept='; head -c 1040000 /dev/zero | tr '\0' 'x'; printf '\nFuzz\nKept\nv\n'; } \
        >"$dir/one_megabyte_line" ;;
    drive_letters)
      { printf '22 1 8:2 / /'; head -c 1048576 /dev/zero | tr '\0' 'a'; printf ' rw - ext4 /dev/sda2 rw\n'; } \
        >"$dir/one_megabyte_line" ;;
    integer_text | text_cut | device_links)
      head -c 1048576 /dev/zero | tr '\0' '7' >"$dir/one_megabyte_line" ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  large=build-fuzz/large/$target
  artifacts=build-fuzz/artifacts/$target
  mkdir -p "$corpus" "$large" "$artifacts"
  cp fuzz/seeds/"$target"/* "$corpus"/
  generated "$large" "$target"
  log=build-fuzz/$target.log
  : >"$log"
  fuzzer=(build-fuzz/fuzz/"$target"_fuzzer -timeout=25 -rss_limit_mb=4096
    -artifact_prefix="$artifacts/")
  if { ! compgen -G "$large/*" >/dev/null || "${fuzzer[@]}" "$large"/* >>"$log" 2>&1; } &&
    "${fuzzer[@]}" -max_total_time="$seconds" -print_final_stats=1 "$corpus" >>"$log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), no finding"
  else
    echo "fuzz: $target FAILED; its log follows (build-fuzz/$target.log)" >&2
    grep -v '^qt\.' "$log" | grep -A40 -m1 -E 'ERROR|runtime error|deadly signal|Timeout|out-of-memory' >&2 || tail -40 "$log" >&2
    failed+=("$target")
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
