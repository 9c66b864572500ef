#!/usr/bin/env bash
# Installs what is missing, builds Orvane and starts the game window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=OFF
cmake --build build -j"$(nproc)" --target orvane orvane-cli
exec build/ui/orvane "$@"
