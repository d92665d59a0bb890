#!/usr/bin/env bash
# The tests under the sanitizers, each build in a directory of its own:
#   build-sanitize/  every test, with AddressSanitizer (leaks included) and
#                    UndefinedBehaviorSanitizer;
#   build-tsan/      the tests of the worker threads (tests_platform_linux: the
#                    bounded mount calls, disk and directory queries;
#                    tests_platform_dos: the DOS requests over them) with
#                    ThreadSanitizer.
# The first error stops the test that makes it, and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

BUILD_DIR=build-sanitize bash scripts/build.sh -DKALIMO_BUILD_TESTS=ON \
  -DKALIMO_SANITIZE=address,undefined
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)") || failed=1

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALIMO_BUILD_TESTS=ON \
  -DKALIMO_SANITIZE=thread >/dev/null
cmake --build build-tsan --target tests_platform_linux tests_platform_dos
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/sanitizers/tsan.supp"
build-tsan/tests/tests_platform_linux || failed=1
build-tsan/tests/tests_platform_dos || failed=1
exit "$failed"
