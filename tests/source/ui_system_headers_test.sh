#!/usr/bin/env bash
# The window program builds on every system Qt runs on only while its files
# include nothing but Qt, the C++ standard library and the program's own
# headers; a system header (unistd.h, windows.h, sys/...) belongs in the
# core's platform layer. Lists every other include of src/ui and fails.
#   ui_system_headers_test.sh <source folder>
set -euo pipefail
ui="$1/src/ui"
[ -d "$ui" ] || { echo "no folder $ui"; exit 1; }

# <Qxxx>, <QtModule/...>: Qt. A bare name without a dot or a slash
# (<vector>, <cstdint>): the C++ standard library.
bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$ui" --include='*.h' --include='*.cpp' |
      grep -vE '#[[:space:]]*include[[:space:]]*<(Q[A-Za-z0-9_]*|Qt[A-Za-z]+/[^>]+|[a-z_0-9]+)>' || true)
if [ -n "$bad" ]; then
  echo "src/ui includes headers that are neither Qt's nor the C++ library's:"
  echo "$bad"
  exit 1
fi
echo "src/ui: $(grep -rlE '#[[:space:]]*include' "$ui" | wc -l) files, only Qt, C++ and own headers"
