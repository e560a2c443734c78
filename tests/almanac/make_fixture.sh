#!/usr/bin/env bash
# Makes astronomy_engine_cases.tsv, the almanac's reference table, again:
# installs astronomy-engine 2.1.19 with npm from package-lock.json into a
# folder of the build tree (BUILD, build/ unless given) and runs
# make_fixture.mjs with Node.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
cache=$build/almanac-reference
mkdir -p "$cache"
cp "$here/package.json" "$here/package-lock.json" "$cache/"
(cd "$cache" && npm ci --no-audit --no-fund --loglevel=error)
cp "$here/make_fixture.mjs" "$cache/"
node "$cache/make_fixture.mjs" >"$here/astronomy_engine_cases.tsv.new"
mv "$here/astronomy_engine_cases.tsv.new" "$here/astronomy_engine_cases.tsv"
echo "$here/astronomy_engine_cases.tsv"
