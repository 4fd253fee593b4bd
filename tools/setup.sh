# Shared by ./run and ./test: installs the Debian packages that are missing, then configures and
# builds in build/. Sourced, not run. QV_JOBS, when set, caps the parallel jobs of the build and the tests.
set -euo pipefail
QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Runs a command when the calling shell exits, however it exits, after the ones asked for before
# it (a shell has one EXIT trap; the test servers of tools/ each add their stop command here).
QV_AT_EXIT=()
qv_at_exit() {
    QV_AT_EXIT+=("$1")
    trap 'for qv_hook in "${QV_AT_EXIT[@]}"; do "$qv_hook"; done' EXIT
}

qv_install_packages() {
    local wanted missing=()
    wanted=$(grep -v '^\s*#' "$QV_ROOT/tools/debian-packages.txt" | grep -v '^\s*$')
    for pkg in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

qv_build() {
    cmake -S "$QV_ROOT" -B "$QV_ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$QV_ROOT/build" --parallel "${QV_JOBS:-$(nproc)}"
}

qv_install_packages
qv_build
