// The map: the aircraft's position, track, heading and height above ground, the box link as the
// aircraft's colour, and the satellite position. The console drives it through the global
// functions at the end of this file; a call whose texts do not read changes nothing.
(function () {
    'use strict';

    var P = window.OrvanePage;
    var TRACK_LIMIT = 50000;  // points kept in the track; the oldest go first
    var FOLLOW_MARGIN = -0.15;  // the view moves when the aircraft comes this close to an edge

    var AIRCRAFT_SVG =
        '<svg viewBox="-20 -20 40 40" xmlns="http://www.w3.org/2000/svg"><g class="turn">' +
        '<path class="body" d="M0,-18 C1.8,-18 2.2,-15 2.2,-12 L2.2,-7 L18,-4 L18,-0.5 L2.2,0.5 ' +
        'L1.4,11 L7,13 L7,15.5 L0,15 L-7,15.5 L-7,13 L-1.4,11 L-2.2,0.5 L-18,-0.5 L-18,-4 ' +
        'L-2.2,-7 L-2.2,-12 C-2.2,-15 -1.8,-18 0,-18 Z"/></g></svg>';
    var SATELLITE_SVG =
        '<svg viewBox="-12 -12 24 24" xmlns="http://www.w3.org/2000/svg">' +
        '<circle r="10" fill="none" stroke="#f07cf0" stroke-width="2"/>' +
        '<path d="M0,-6 L6,0 L0,6 L-6,0 Z" fill="#f07cf0" stroke="#000" stroke-width="1"/></svg>';

    // ---- settings ----
    function readConfig() {
        var base = window.ORVANE_MAP_CONFIG || {};
        var view = base.view || {};
        var cfg = {
            tiles: typeof base.tiles === 'string' ? base.tiles : '',
            attribution: typeof base.attribution === 'string' ? base.attribution : '',
            subdomains: typeof base.subdomains === 'string' ? base.subdomains : 'abc',
            maxZoom: Number(base.maxZoom) || 18,
            lat: Number(view.lat) || 0,
            lon: Number(view.lon) || 0,
            zoom: Number(view.zoom) || 3,
            followZoom: Number(base.followZoom) || 12,
        };
        var query = new URLSearchParams(window.location.search);
        if (query.has('tiles')) cfg.tiles = query.get('tiles');
        if (query.has('attribution')) cfg.attribution = query.get('attribution');
        if (query.has('subdomains')) cfg.subdomains = query.get('subdomains');
        ['maxZoom', 'lat', 'lon', 'zoom', 'followZoom'].forEach(function (key) {
            if (!query.has(key)) return;
            var v = P.decimal(query.get(key));
            if (v !== null) cfg[key] = v;
        });
        cfg.maxZoom = P.clamp(Math.round(cfg.maxZoom), 1, 22);
        cfg.zoom = P.clamp(Math.round(cfg.zoom), 1, cfg.maxZoom);
        cfg.followZoom = P.clamp(Math.round(cfg.followZoom), 1, cfg.maxZoom);
        cfg.lat = P.clamp(cfg.lat, -85, 85);
        cfg.lon = P.clamp(cfg.lon, -180, 180);
        // Only addresses an image may come from; anything else is no tile source.
        if (cfg.tiles !== '' && !/^(https?|file):\/\//i.test(cfg.tiles)) cfg.tiles = '';
        return cfg;
    }

    var cfg = readConfig();

    // ---- map and layers ----
    var map = L.map('map', {
        center: [cfg.lat, cfg.lon],
        zoom: cfg.zoom,
        maxZoom: cfg.maxZoom,
        minZoom: 1,
        attributionControl: true,
        fadeAnimation: false,
    });
    map.attributionControl.setPrefix(false);
    var grid = new L.OrvaneGrid().addTo(map);
    L.control.scale({imperial: false, position: 'bottomleft'}).addTo(map);

    var tiles = {source: cfg.tiles === '' ? 'none' : 'configured', loaded: 0, failed: 0};
    if (cfg.tiles !== '') {
        var tileLayer = L.tileLayer(cfg.tiles, {
            maxZoom: cfg.maxZoom,
            subdomains: cfg.subdomains,
            // The credit is shown as text, never read as markup.
            attribution: escapeHtml(cfg.attribution),
        });
        tileLayer.on('tileload', function () { tiles.loaded++; updateInfo(); });
        tileLayer.on('tileerror', function () { tiles.failed++; updateInfo(); });
        tileLayer.addTo(map);
    }

    function escapeHtml(t) {
        return t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
            .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
    }

    // The track is drawn in pieces of at most TRACK_PIECE points, each starting where the one
    // before ends: new points redraw only the last piece, never the whole track.
    var TRACK_PIECE = 500;
    var TRACK_STYLE = {color: '#ffc531', weight: 3, opacity: 0.9, interactive: false};
    var trackPieces = [];  // oldest first; own: how many of its points are its own
    var trackPoints = 0;   // points in the track

    function addToTrack(points) {
        var i = 0;
        while (i < points.length) {
            var piece = trackPieces.length > 0 ? trackPieces[trackPieces.length - 1] : null;
            if (piece === null || piece.getLatLngs().length >= TRACK_PIECE) {
                var joint = piece === null ? [] : [piece.getLatLngs()[piece.getLatLngs().length - 1]];
                piece = L.polyline(joint, TRACK_STYLE).addTo(map);
                piece.own = 0;
                trackPieces.push(piece);
            }
            var taken = points.slice(i, i + TRACK_PIECE - piece.getLatLngs().length);
            piece.setLatLngs(piece.getLatLngs().concat(taken));
            piece.own += taken.length;
            trackPoints += taken.length;
            i += taken.length;
        }
        while (trackPoints > TRACK_LIMIT && trackPieces.length > 1) {
            var oldest = trackPieces.shift();
            trackPoints -= oldest.own;
            oldest.remove();
        }
    }

    function clearTrack() {
        trackPieces.forEach(function (piece) { piece.remove(); });
        trackPieces = [];
        trackPoints = 0;
    }

    function trackBounds() {
        var bounds = L.latLngBounds([]);
        trackPieces.forEach(function (piece) { bounds.extend(piece.getBounds()); });
        return bounds;
    }

    // ---- info panel ----
    var info = {};
    var InfoControl = L.Control.extend({
        onAdd: function () {
            var box = L.DomUtil.create('div', 'map-info');
            [['pos', 'POS'], ['agl', 'AGL'], ['hdg', 'HDG'], ['box', 'BOX'], ['sat', 'SAT'],
             ['tiles', 'MAP']].forEach(function (row) {
                var line = L.DomUtil.create('div', 'row', box);
                L.DomUtil.create('span', 'key', line).textContent = row[1];
                info[row[0]] = L.DomUtil.create('span', 'val', line);
            });
            L.DomEvent.disableClickPropagation(box);
            return box;
        },
    });
    new InfoControl({position: 'topright'}).addTo(map);

    // A button that brings the aircraft (or the whole track) back into view.
    var CentreControl = L.Control.extend({
        onAdd: function () {
            var bar = L.DomUtil.create('div', 'leaflet-bar');
            var button = L.DomUtil.create('button', '', bar);
            button.type = 'button';
            button.title = 'Show the aircraft';
            button.textContent = '\u25ce';
            L.DomEvent.disableClickPropagation(bar);
            L.DomEvent.on(button, 'click', function () {
                if (trackPoints > 1) {
                    map.fitBounds(trackBounds(), {padding: [30, 30], maxZoom: cfg.followZoom});
                } else if (state.aircraft) {
                    map.setView(state.aircraft, Math.max(map.getZoom(), cfg.followZoom));
                }
            });
            return bar;
        },
    });
    new CentreControl({position: 'topleft'}).addTo(map);

    // ---- state ----
    var state;
    var aircraftMarker = null;
    var satelliteMarker = null;
    var aglLabel = document.createElement('span');
    var satLabel = document.createElement('span');
    satLabel.textContent = 'SAT';

    function restState() {
        state = {
            aircraft: null,     // [lat, lon] of the last position
            positionText: null, // latitude and longitude as given
            heightAgl: null,    // feet
            fixFlag: null,      // the fourth argument of the last position: "0" or "1"
            heading: null,      // degrees
            link: null,         // "1" box linked, "0" not, null not known
            satellite: null,    // [lat, lon], null when none
            satelliteText: null,
        };
    }

    function linkClass() {
        return state.link === '1' ? 'linked' : state.link === '0' ? 'unlinked' : 'unknown';
    }

    function aircraftIcon() {
        return L.divIcon({className: 'aircraft-icon ' + linkClass(), html: AIRCRAFT_SVG,
                          iconSize: [38, 38], iconAnchor: [19, 19]});
    }

    function drawAircraft() {
        if (state.aircraft === null) {
            if (aircraftMarker) {
                aircraftMarker.remove();
                aircraftMarker = null;
            }
            return;
        }
        if (!aircraftMarker) {
            aircraftMarker = L.marker(state.aircraft, {icon: aircraftIcon(), keyboard: false,
                                                       interactive: false, zIndexOffset: 1000});
            aircraftMarker.bindTooltip(aglLabel, {permanent: true, direction: 'right', offset: [16, 0],
                                                  className: 'agl-tip', interactive: false});
            aircraftMarker.addTo(map);
        } else {
            aircraftMarker.setLatLng(state.aircraft);
        }
        var element = aircraftMarker.getElement();
        if (element) {
            element.classList.remove('linked', 'unlinked', 'unknown');
            element.classList.add(linkClass());
            var turn = element.querySelector('.turn');
            if (turn) turn.setAttribute('transform', 'rotate(' + (state.heading || 0) + ')');
        }
        aglLabel.textContent = state.heightAgl === null ? '' : P.whole(state.heightAgl) + ' ft AGL';
    }

    function drawSatellite() {
        if (state.satellite === null) {
            if (satelliteMarker) {
                satelliteMarker.remove();
                satelliteMarker = null;
            }
            return;
        }
        if (!satelliteMarker) {
            satelliteMarker = L.marker(state.satellite, {
                icon: L.divIcon({className: 'satellite-icon', html: SATELLITE_SVG, iconSize: [24, 24],
                                 iconAnchor: [12, 12]}),
                keyboard: false, interactive: false, zIndexOffset: 500,
            });
            satelliteMarker.bindTooltip(satLabel, {permanent: true, direction: 'left',
                                                   offset: [-10, 0], className: 'sat-tip',
                                                   interactive: false});
            satelliteMarker.addTo(map);
        } else {
            satelliteMarker.setLatLng(state.satellite);
        }
    }

    function setInfo(key, textContent, cls) {
        info[key].textContent = textContent;
        info[key].className = 'val' + (cls ? ' ' + cls : '');
    }

    function updateInfo() {
        if (!info.pos) return;
        setInfo('pos', state.positionText === null ? '---' : state.positionText,
                state.positionText === null ? 'dim' : '');
        setInfo('agl', state.heightAgl === null ? '---' : P.whole(state.heightAgl) + ' ft',
                state.heightAgl === null ? 'dim' : '');
        setInfo('hdg', state.heading === null ? '---' : ('00' + Math.round(state.heading)).slice(-3) + '\u00b0',
                state.heading === null ? 'dim' : '');
        setInfo('box', state.link === '1' ? 'LINKED' : state.link === '0' ? 'NOT LINKED' : '---',
                state.link === '1' ? 'linked' : state.link === '0' ? 'unlinked' : 'dim');
        setInfo('sat', state.satelliteText === null ? '---'
                       : state.satellite === null ? 'no position' : state.satelliteText,
                state.satellite === null ? 'dim' : 'sat');
        var tileText = tiles.source === 'none' ? 'grid only'
                       : tiles.loaded > 0 ? 'tiles'
                       : tiles.failed > 0 ? 'no tiles: grid' : 'loading';
        setInfo('tiles', tileText, 'dim');
    }

    function redraw() {
        drawAircraft();
        drawSatellite();
        updateInfo();
    }

    // Positions come in bursts (the console sends what came since the map's last frame in one
    // go), and redrawing the track costs the whole track: the calls only note what changed, and
    // the map is drawn once, at the next frame. Whatever reads the drawing draws first.
    var pendingPoints = [];   // positions not yet added to the track
    var pendingRecentre = null; // the last position of the burst that centres the map
    var drawPending = false;

    function drawNow() {
        if (!drawPending) return;
        drawPending = false;
        var moved = pendingPoints.length > 0;
        if (moved) {
            addToTrack(pendingPoints);
            pendingPoints = [];
        }
        // As if drawn one by one: centred on the position that asked for it, then the
        // later ones move the map only when the aircraft nears an edge.
        if (pendingRecentre !== null) follow(pendingRecentre, true);
        if (moved && state.aircraft !== null) follow(state.aircraft, false);
        pendingRecentre = null;
        redraw();
    }

    function scheduleDraw() {
        if (drawPending) return;
        drawPending = true;
        window.requestAnimationFrame(drawNow);
        // A view that is not shown gets no frames; it still catches up now and then.
        window.setTimeout(drawNow, 250);
    }

    // Keeps the aircraft in view: the first position after a reset, and a position flagged "0"
    // (the first after the box links), centre the map on it; later ones move the map only when
    // the aircraft nears an edge.
    function follow(latLng, recentre) {
        if (recentre) {
            map.setView(latLng, Math.max(map.getZoom(), cfg.followZoom), {animate: false});
        } else if (!map.getBounds().pad(FOLLOW_MARGIN).contains(latLng)) {
            map.panTo(latLng, {animate: false});
        }
    }

    function latitude(t) {
        var v = P.decimal(t);
        return v !== null && v >= -90 && v <= 90 ? v : null;
    }

    function longitude(t) {
        var v = P.decimal(t);
        return v !== null && v >= -180 && v <= 180 ? v : null;
    }

    function flag(t) {
        var s = P.text(t);
        if (s === null) return null;
        s = s.trim();
        return s === '0' || s === '1' ? s : null;
    }

    restState();
    redraw();

    // ---- the page's functions ----
    P.exportFunction('latlong', function () {
        var pieces = P.numberPieces(arguments);
        if (pieces === null || pieces.length !== 4) return;
        var lat = latitude(pieces[0]);
        var lon = longitude(pieces[1]);
        var agl = P.decimal(pieces[2]);
        var fix = flag(pieces[3]);
        if (lat === null || lon === null || agl === null || Math.abs(agl) > 1e6 || fix === null) return;
        var recentre = state.aircraft === null || fix === '0';
        state.aircraft = [lat, lon];
        if (recentre) pendingRecentre = state.aircraft;
        state.positionText = pieces[0].trim() + ' ' + pieces[1].trim();
        state.heightAgl = agl;
        state.fixFlag = fix;
        pendingPoints.push(L.latLng(lat, lon));
        if (pendingPoints.length > TRACK_LIMIT) pendingPoints.splice(0, pendingPoints.length - TRACK_LIMIT);
        scheduleDraw();
    });

    P.exportFunction('rot_marker', function () {
        var pieces = P.numberPieces(arguments);
        if (pieces === null || pieces.length !== 1) return;
        var heading = P.decimal(pieces[0]);
        if (heading === null || heading < 0 || heading > 360) return;
        state.heading = heading;
        scheduleDraw();
    });

    P.exportFunction('change_color_icon', function () {
        var pieces = P.numberPieces(arguments);
        if (pieces === null || pieces.length !== 1) return;
        var f = flag(pieces[0]);
        if (f === null) return;
        state.link = f;
        scheduleDraw();
    });

    // "0.0","0.0" is what arrives when the satellite message had no position: the marker goes.
    P.exportFunction('setSatelliteMarker', function () {
        var pieces = P.numberPieces(arguments);
        if (pieces === null || pieces.length !== 2) return;
        var lat = latitude(pieces[0]);
        var lon = longitude(pieces[1]);
        if (lat === null || lon === null) return;
        state.satelliteText = pieces[0].trim() + ' ' + pieces[1].trim();
        state.satellite = lat === 0 && lon === 0 ? null : [lat, lon];
        scheduleDraw();
    });

    P.exportFunction('reset_map', function () {
        restState();
        pendingPoints = [];
        pendingRecentre = null;
        clearTrack();
        scheduleDraw();
    });

    function markerRotation() {
        if (!aircraftMarker || !aircraftMarker.getElement()) return null;
        var turn = aircraftMarker.getElement().querySelector('.turn');
        var m = /rotate\(([-0-9.e]+)\)/.exec(turn ? turn.getAttribute('transform') || '' : '');
        return m ? Number(m[1]) : 0;
    }

    function markerColour() {
        if (!aircraftMarker || !aircraftMarker.getElement()) return null;
        var body = aircraftMarker.getElement().querySelector('.body');
        return body ? window.getComputedStyle(body).fill : null;
    }

    function rowText(key) {
        return info[key] ? info[key].textContent : null;
    }

    // What the map shows, read back from the map and its markers, for tests and diagnostics.
    window.orvaneState = function () {
        drawNow();
        var centre = map.getCenter();
        var aircraftAt = aircraftMarker ? aircraftMarker.getLatLng() : null;
        var satelliteAt = satelliteMarker ? satelliteMarker.getLatLng() : null;
        return {
            values: JSON.parse(JSON.stringify(state)),
            drawn: {
                aircraft: aircraftAt ? [aircraftAt.lat, aircraftAt.lng] : null,
                aircraftRotation: markerRotation(),
                aircraftColour: markerColour(),
                aircraftLabel: aircraftMarker ? aglLabel.textContent : null,
                satellite: satelliteAt ? [satelliteAt.lat, satelliteAt.lng] : null,
                trackPoints: trackPoints,
                centre: [centre.lat, centre.lng],
                zoom: map.getZoom(),
                gridSpacing: grid.spacing(),
                inView: aircraftAt ? map.getBounds().contains(aircraftAt) : null,
            },
            tiles: {source: tiles.source, loaded: tiles.loaded, failed: tiles.failed},
            shown: {
                pos: rowText('pos'),
                agl: rowText('agl'),
                hdg: rowText('hdg'),
                box: rowText('box'),
                sat: rowText('sat'),
                map: rowText('tiles'),
            },
        };
    };
})();
