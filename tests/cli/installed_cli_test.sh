#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed command line runs there.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -f "$prefix/lib/libquorengine.so"
test -d "$prefix/share/quor"
"$prefix/bin/quor-cli" --version | grep -q '^quor-cli [0-9]'
"$prefix/bin/quor-cli" --help | grep -q 'Usage: quor-cli'
echo "installed quor-cli runs from $prefix"
