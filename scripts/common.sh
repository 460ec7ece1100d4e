# Shared by scripts/play and scripts/test: install what is missing, then configure and build a preset.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing() {
    local missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done < "$root/scripts/packages.txt"
    ((${#missing[@]} == 0)) && return 0
    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

build() {
    local preset=$1
    cmake --preset "$preset" -S "$root" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}
