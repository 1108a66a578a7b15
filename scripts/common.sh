# Shared by ./run, ./test and .ci/run, which source it from the project's root.

install_missing_packages() {
    local missing=() package sudo=()
    while read -r package; do
        [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" == installed ]] ||
            missing+=("$package")
    done < <(grep -Ev '^\s*(#|$)' packages.txt)
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# run_tour [--size WxH] [--out DIR]: builds and plays the tour, a new pupil's way through the whole app
# offscreen, with a screenshot of every screen (build/tour/WxH/ by default); returns the tour's exit code.
run_tour() {
    build default oralnest-tour
    build/bin/oralnest-tour "$@"
}
