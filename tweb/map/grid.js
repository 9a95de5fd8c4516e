// A coordinate grid drawn under the map's panes. It is the whole background when no tile source
// is set or none answers (the console must work offline), and it stays under tiles that load.
(function () {
    'use strict';

    // Grid spacings in degrees, widest first.
    var SPACINGS = [30, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0005,
                    0.0002, 0.0001];
    var MIN_GAP_PX = 90;
    var MAX_LAT = 85;

    function decimalsFor(spacing) {
        return Math.max(0, Math.ceil(-Math.log10(spacing) - 1e-9));
    }

    function label(value, spacing, positive, negative) {
        var text = Math.abs(value).toFixed(decimalsFor(spacing));
        if (Number(text) === 0) return text + '\u00b0';
        return text + '\u00b0' + (value > 0 ? positive : negative);
    }

    L.OrvaneGrid = L.Layer.extend({
        onAdd: function (map) {
            this._canvas = L.DomUtil.create('canvas', 'orvane-grid', map.getContainer());
            map.on('move zoom viewreset resize zoomend moveend', this._redraw, this);
            this._redraw();
        },

        onRemove: function (map) {
            map.off('move zoom viewreset resize zoomend moveend', this._redraw, this);
            L.DomUtil.remove(this._canvas);
        },

        // The spacing drawn now, in degrees (for tests and the info line).
        spacing: function () {
            return this._spacing;
        },

        _redraw: function () {
            var map = this._map;
            if (!map) return;
            var size = map.getSize();
            var ratio = window.devicePixelRatio || 1;
            var canvas = this._canvas;
            canvas.width = Math.round(size.x * ratio);
            canvas.height = Math.round(size.y * ratio);
            canvas.style.width = size.x + 'px';
            canvas.style.height = size.y + 'px';
            var ctx = canvas.getContext('2d');
            ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
            ctx.clearRect(0, 0, size.x, size.y);

            var bounds = map.getBounds();
            var centre = map.getCenter();
            var north = Math.min(bounds.getNorth(), MAX_LAT);
            var south = Math.max(bounds.getSouth(), -MAX_LAT);
            var west = bounds.getWest();
            var east = bounds.getEast();

            // The widest spacing whose lines stay at least MIN_GAP_PX apart on screen.
            var spacing = SPACINGS[SPACINGS.length - 1];
            for (var i = SPACINGS.length - 1; i >= 0; i--) {
                var a = map.latLngToContainerPoint([centre.lat, centre.lng]);
                var b = map.latLngToContainerPoint([centre.lat, centre.lng + SPACINGS[i]]);
                spacing = SPACINGS[i];
                if (Math.abs(b.x - a.x) >= MIN_GAP_PX) break;
            }
            this._spacing = spacing;

            ctx.lineWidth = 1;
            ctx.font = '11px "DejaVu Sans Mono", monospace';
            ctx.textBaseline = 'bottom';

            var lonFrom = Math.ceil(west / spacing);
            var lonTo = Math.floor(east / spacing);
            for (var k = lonFrom; k <= lonTo && k - lonFrom < 400; k++) {
                var lon = k * spacing;
                var x = Math.round(map.latLngToContainerPoint([centre.lat, lon]).x) + 0.5;
                var major = Math.abs(Math.round(lon / spacing) % 5) === 0;
                ctx.strokeStyle = major ? 'rgba(140,170,200,0.45)' : 'rgba(120,150,180,0.25)';
                ctx.beginPath();
                ctx.moveTo(x, 0);
                ctx.lineTo(x, size.y);
                ctx.stroke();
                var wrapped = ((((lon + 180) % 360) + 360) % 360) - 180;
                ctx.fillStyle = 'rgba(170,195,220,0.85)';
                ctx.fillText(label(wrapped, spacing, 'E', 'W'), x + 3, size.y - 3);
            }

            ctx.textBaseline = 'top';
            var latFrom = Math.ceil(south / spacing);
            var latTo = Math.floor(north / spacing);
            for (var j = latFrom; j <= latTo && j - latFrom < 400; j++) {
                var lat = j * spacing;
                var y = Math.round(map.latLngToContainerPoint([lat, centre.lng]).y) + 0.5;
                var majorLat = Math.abs(Math.round(lat / spacing) % 5) === 0;
                ctx.strokeStyle = majorLat ? 'rgba(140,170,200,0.45)' : 'rgba(120,150,180,0.25)';
                ctx.beginPath();
                ctx.moveTo(0, y);
                ctx.lineTo(size.x, y);
                ctx.stroke();
                ctx.fillStyle = 'rgba(170,195,220,0.85)';
                ctx.fillText(label(lat, spacing, 'N', 'S'), 3, y + 2);
            }
        },
    });
})();
