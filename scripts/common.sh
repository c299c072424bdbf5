# Shared by the scripts in this folder: source it, do not run it.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Installs what is missing of scripts/packages.txt and of the packages named, through sudo unless run as root.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: make sure it has what scripts/packages.txt lists." >&2
        return
    fi
    local package missing=() as_root=()
    while read -r package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done < <(printf '%s\n' "$@" | cat scripts/packages.txt - | sed '/^#/d; /^$/d')
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# One job a core, as far as the memory allows: a compiler may take a gigabyte.
job_count() {
    local cores gigabytes
    cores=$(nproc)
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1048576) }' /proc/meminfo)
    echo $((gigabytes < 1 ? 1 : gigabytes < cores ? gigabytes : cores))
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    install_packages
    cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" --parallel "$(job_count)" ${1:+--target "$@"}
}
