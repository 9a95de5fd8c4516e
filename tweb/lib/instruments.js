// Drawing helpers for round cockpit instruments in SVG.
//
// Every dial uses the view box -100..100 in both directions, centre at 0,0. Angles are in
// degrees clockwise from twelve o'clock, as a pilot reads a dial. Needles are drawn pointing up
// and turned with a rotate() transform, which the pages also read back to report what is shown.
(function (global) {
    'use strict';

    var NS = 'http://www.w3.org/2000/svg';

    function el(name, attrs, parent) {
        var node = document.createElementNS(NS, name);
        if (attrs) {
            for (var key in attrs) {
                if (Object.prototype.hasOwnProperty.call(attrs, key)) node.setAttribute(key, attrs[key]);
            }
        }
        if (parent) parent.appendChild(node);
        return node;
    }

    function polar(r, deg) {
        var a = ((deg - 90) * Math.PI) / 180;
        return [r * Math.cos(a), r * Math.sin(a)];
    }

    function round2(v) {
        return Math.round(v * 100) / 100;
    }

    // An arc of radius r from angle a0 to a1 (clockwise), as path data.
    function arcPath(r, a0, a1) {
        var p0 = polar(r, a0);
        var p1 = polar(r, a1);
        var large = Math.abs(a1 - a0) > 180 ? 1 : 0;
        return 'M' + round2(p0[0]) + ',' + round2(p0[1]) + ' A' + r + ',' + r + ' 0 ' + large + ' 1 ' +
               round2(p1[0]) + ',' + round2(p1[1]);
    }

    // Shared gradients, defined once per document in a hidden SVG.
    function ensureDefs() {
        if (document.getElementById('instrument-defs')) return;
        var svg = el('svg', {id: 'instrument-defs', width: 0, height: 0, 'aria-hidden': 'true'});
        svg.style.position = 'absolute';
        var defs = el('defs', null, svg);
        var bezel = el('linearGradient', {id: 'bezel-grad', x1: 0, y1: 0, x2: 0, y2: 1}, defs);
        el('stop', {offset: '0', 'stop-color': '#4a525c'}, bezel);
        el('stop', {offset: '0.5', 'stop-color': '#22272e'}, bezel);
        el('stop', {offset: '1', 'stop-color': '#0d1014'}, bezel);
        var face = el('radialGradient', {id: 'face-grad', cx: 0.5, cy: 0.42, r: 0.6}, defs);
        el('stop', {offset: '0', 'stop-color': '#1b1f25'}, face);
        el('stop', {offset: '1', 'stop-color': '#07090b'}, face);
        var glass = el('linearGradient', {id: 'glass-grad', x1: 0, y1: 0, x2: 0, y2: 1}, defs);
        el('stop', {offset: '0', 'stop-color': '#ffffff', 'stop-opacity': '0.10'}, glass);
        el('stop', {offset: '0.45', 'stop-color': '#ffffff', 'stop-opacity': '0.02'}, glass);
        el('stop', {offset: '1', 'stop-color': '#ffffff', 'stop-opacity': '0'}, glass);
        document.body.insertBefore(svg, document.body.firstChild);
    }

    // Bezel and face of a dial; returns the group to draw the face's markings into.
    function dial(svg) {
        ensureDefs();
        el('circle', {r: 99, fill: 'url(#bezel-grad)'}, svg);
        el('circle', {r: 92, fill: '#000'}, svg);
        el('circle', {r: 90, fill: 'url(#face-grad)'}, svg);
        return el('g', {'class': 'face'}, svg);
    }

    // Glass highlight over everything, drawn last.
    function glass(svg) {
        el('ellipse', {cx: 0, cy: -45, rx: 72, ry: 42, fill: 'url(#glass-grad)', 'pointer-events': 'none'},
           svg);
    }

    // Tick marks for values from..to every step, mapped to angles by angleOf.
    function ticks(g, o) {
        for (var v = o.from; v <= o.to + 1e-9; v += o.step) {
            var a = o.angleOf(v);
            var p0 = polar(o.r0, a);
            var p1 = polar(o.r1, a);
            el('line', {
                x1: round2(p0[0]), y1: round2(p0[1]), x2: round2(p1[0]), y2: round2(p1[1]),
                'class': o.cls || 'tick', 'stroke-width': o.width || 2,
            }, g);
        }
    }

    // Labels at the given values, upright, centred on radius r.
    function labels(g, o) {
        for (var i = 0; i < o.values.length; i++) {
            var v = o.values[i];
            var p = polar(o.r, o.angleOf(v));
            var t = el('text', {
                x: round2(p[0]), y: round2(p[1]), 'class': o.cls || 'dial-label',
                'font-size': o.size || 15, 'text-anchor': 'middle', 'dominant-baseline': 'central',
            }, g);
            t.textContent = o.text ? o.text(v) : String(v);
        }
    }

    // Coloured band along the scale (green arcs and the like).
    function band(g, o) {
        el('path', {
            d: arcPath(o.r, o.angleOf(o.from), o.angleOf(o.to)), fill: 'none', stroke: o.colour,
            'stroke-width': o.width || 6,
        }, g);
    }

    // Text on the face (instrument name, units).
    function caption(g, x, y, textContent, size, cls) {
        var t = el('text', {
            x: x, y: y, 'class': cls || 'dial-caption', 'font-size': size || 10,
            'text-anchor': 'middle', 'dominant-baseline': 'central',
        }, g);
        t.textContent = textContent;
        return t;
    }

    // A needle pointing up from the centre; turn it with setRotation.
    function needle(svg, o) {
        var g = el('g', {'class': 'needle', transform: 'rotate(0)'}, svg);
        var len = o.length;
        var w = o.width || 5;
        var tail = o.tail || 14;
        el('path', {
            d: 'M' + -w / 2 + ',' + tail + ' L' + -w / 2 + ',' + (-len + w * 1.6) + ' L0,' + -len +
                   ' L' + w / 2 + ',' + (-len + w * 1.6) + ' L' + w / 2 + ',' + tail + ' Z',
            fill: o.colour || '#f4f4f0', stroke: '#000', 'stroke-width': 0.8,
        }, g);
        return g;
    }

    function hub(svg, r) {
        el('circle', {r: r || 7, fill: '#2a2f36', stroke: '#888', 'stroke-width': 1}, svg);
        el('circle', {r: (r || 7) * 0.4, fill: '#e0a030'}, svg);
    }

    function setRotation(node, deg) {
        node.setAttribute('transform', 'rotate(' + round2(deg) + ')');
    }

    // The rotation a node is drawn with, read back from its transform.
    function rotationOf(node) {
        var m = /rotate\(([-0-9.e]+)/.exec(node.getAttribute('transform') || '');
        return m ? Number(m[1]) : 0;
    }

    // Lays out equal square instruments (each with a caption strip under it) in the grid that
    // makes them largest in the window: one row on a wide strip, two or three rows otherwise.
    // The readouts under the dials grow into the height the dials leave free.
    function layout(container, count, captionShare) {
        var w = container.clientWidth;
        var h = container.clientHeight;
        var best = {size: 0, cols: count, cellH: h};
        for (var cols = count; cols >= 1; cols--) {
            var rows = Math.ceil(count / cols);
            var cellW = w / cols;
            var cellH = h / rows;
            var size = Math.min(cellW * 0.94, (cellH * 0.96) / (1 + captionShare));
            if (size > best.size + 0.5) best = {size: size, cols: cols, cellH: cellH};
        }
        var dial = Math.max(40, Math.floor(best.size));
        var free = best.cellH * 0.96 - dial;
        var readout = Math.max(dial * 0.14, Math.min(dial * 0.2, free * 0.5));
        container.style.gridTemplateColumns = 'repeat(' + best.cols + ', 1fr)';
        container.style.setProperty('--dial', dial + 'px');
        container.style.setProperty('--readout', Math.floor(readout) + 'px');
        fitAll(container);
    }

    // Shrinks a readout whose text is wider than its dial, so no digit is cut off.
    function fit(value) {
        value.style.fontSize = '';
        var box = value.parentNode;
        if (value.scrollWidth > box.clientWidth && box.clientWidth > 0) {
            var size = parseFloat(window.getComputedStyle(value).fontSize);
            value.style.fontSize = Math.floor((size * box.clientWidth) / value.scrollWidth) + 'px';
        }
    }

    function fitAll(container) {
        var values = container.querySelectorAll('.value');
        for (var i = 0; i < values.length; i++) fit(values[i]);
    }

    global.Instruments = {
        el: el,
        polar: polar,
        arcPath: arcPath,
        dial: dial,
        glass: glass,
        ticks: ticks,
        labels: labels,
        band: band,
        caption: caption,
        needle: needle,
        hub: hub,
        setRotation: setRotation,
        rotationOf: rotationOf,
        layout: layout,
        fitAll: fitAll,
    };
})(window);
