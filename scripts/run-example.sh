#!/usr/bin/env bash
# The main job: installs what the build needs, builds the library and the stand-in host, and runs a
# whole nesting job on the example parts (examples/parts). The exported files, the drawing, a
# picture of the layout and the report land in out/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)" --target nesting-example
rm -rf "$root/out"
"$root/build/bin/nesting-example" "$root/examples/parts" "$root/out"
