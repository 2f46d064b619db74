# What the scripts share. Sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

base_packages=(cmake ninja-build libboost-dev nlohmann-json3-dev)
linux_packages=("${base_packages[@]}" g++ libssl-dev libgtest-dev libgmock-dev libbenchmark-dev)
windows_packages=("${base_packages[@]}" g++-mingw-w64-i686-posix googletest make perl bzip2 xz-utils)
wine_packages=(wine wine32:i386 xvfb xauth)

die() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Installs those of the Debian packages that are missing.
need() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -Wf '<${db:Status-Status}>' "$package" 2>/dev/null) == *'<installed>'* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing the missing packages: ${missing[*]}"
    [[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq --no-install-recommends "${missing[@]}" >/dev/null </dev/null
}

# configure PRESET [CMAKE-OPTION...]: installs the packages that the preset needs first.
configure() {
    case $1 in
    linux | asan | tsan) need "${linux_packages[@]}" ;;
    windows) need "${windows_packages[@]}" ;;
    *) die "no preset is called '$1'; there are linux, asan, tsan and windows" ;;
    esac
    cmake -S "$root" --log-level=WARNING --preset "$@" >/dev/null
}

# build PRESET [TARGET...]: everything, if no target is named.
build() {
    local preset=$1
    shift
    cmake --build "$root/build/$preset" --target "${@:-all}"
}
