# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES="g++ cmake ninja-build pkg-config libfreetype-dev libpng-dev googletest libgtest-dev
  libbenchmark-dev qt6-base-dev fonts-wine fonts-dejavu-core"

install_missing() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build build
}
