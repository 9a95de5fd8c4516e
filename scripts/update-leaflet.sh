#!/usr/bin/env bash
# Refreshes the map library kept in tweb/vendor/leaflet from the npm registry.
#   scripts/update-leaflet.sh [VERSION]     (default: the version in tweb/vendor/leaflet/VERSION)
# The build never runs this: the pages load only what is committed beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
DEST=tweb/vendor/leaflet
VERSION=${1:-$(cat "$DEST/VERSION")}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
(cd "$TMP" && npm pack --silent "leaflet@$VERSION" >/dev/null && tar xzf "leaflet-$VERSION.tgz")
rm -rf "$DEST/images"
mkdir -p "$DEST/images"
cp "$TMP/package/dist/leaflet.js" "$TMP/package/dist/leaflet.css" "$TMP/package/LICENSE" "$DEST/"
cp "$TMP/package/dist/images/"*.png "$DEST/images/"
echo "$VERSION" > "$DEST/VERSION"
echo "leaflet $VERSION copied into $DEST"
