# The floor: a bare Qt 6 Widgets program shaped like the main window, which
# the game is measured against. It lives outside the project and is never
# committed here; by default it is ../shared/bench/floor beside the project
# folder, or the folder FLOOR_DIR names.
#   source floor.sh; floor=$(floor_program [FOLDER_OR_PROGRAM] BUILD_DIR)
# A folder is built (Release) into BUILD_DIR; a program already built is
# taken as it is.

floor_default() {
  local project; project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  echo "${FLOOR_DIR:-$project/../shared/bench/floor}"
}

floor_program() {
  local where=${1:-$(floor_default)} build=$2
  if [ -f "$where" ] && [ -x "$where" ]; then
    echo "$where"
    return 0
  fi
  if [ ! -f "$where/CMakeLists.txt" ]; then
    echo "no floor at $where: give its folder, or set FLOOR_DIR" >&2
    return 1
  fi
  cmake -S "$where" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$build.log" 2>&1 &&
    cmake --build "$build" >>"$build.log" 2>&1 ||
    { echo "the floor did not build:" >&2; cat "$build.log" >&2; return 1; }
  echo "$build/floor"
}
