// Settings of the map page, kept beside it so an installation can change them without a build.
// The page address may override them: map.html?tiles=<template>&attribution=<text>&maxZoom=<n>
// &lat=<deg>&lon=<deg>&zoom=<n>
window.ORVANE_MAP_CONFIG = {
    // Tile address template with {z}, {x} and {y} (and {s} for sub-domains), http, https or file.
    // Empty: no tiles are loaded and the map shows its coordinate grid, which needs no network.
    tiles: '',
    // Credit line of the tile source, shown as plain text in the map's corner.
    attribution: '',
    // Sub-domains for {s}, when the template uses it.
    subdomains: 'abc',
    maxZoom: 18,
    // Where the map looks before the first position arrives.
    view: {lat: 45.0, lon: 9.0, zoom: 7},
    // The zoom the map takes at the first position after a reset (never zooming out).
    followZoom: 12,
};
