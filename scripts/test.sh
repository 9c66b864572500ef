#!/usr/bin/env bash
# Installs what is missing, builds Orvane and runs every test: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the threaded parts again under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

# Optimised (-O2 -g) sanitizer builds: the same checks, several times faster.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TSAN=ON -DORVANE_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target ui_window_tests ui_saved_game_tests ui_strong_tests \
  ui_scaled_board_tests ui_status_and_field_tests ui_game_end_tests ui_record_tests ui_analysis_tests \
  ui_review_tests \
  ui_external_engine_tests ui_ponder_tests \
  net_unit_tests net_game_tests \
  search_threaded_tests orvane
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threaded
