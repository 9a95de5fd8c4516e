// The gauge panel: the box's supply voltage and current, the barometric pressure and the
// modem's signal. The console drives it through the global functions at the end of this file.
(function () {
    'use strict';

    var P = window.OrvanePage;
    var I = window.Instruments;
    var el = I.el;

    var SWEEP_FROM = -135;
    var SWEEP = 270;
    var VCC_MAX = 30;
    var BARO_MIN = 600;
    var BARO_MAX = 1060;
    // Full scales the current dial steps through, in milliamperes.
    var IA_SCALES = [500, 1000, 2000, 5000, 10000, 20000, 50000];
    // The modem's signal as bars, by dBm: the lower bounds of one to five bars.
    var SIGNAL_BARS = [-111, -93, -83, -73, -63];
    var SIGNAL_WORDS = ['NO SIGNAL', 'POOR', 'FAIR', 'GOOD', 'GOOD', 'EXCELLENT'];

    var values = {};

    function sweepAngle(v, lo, hi) {
        return SWEEP_FROM + (P.clamp(v, lo, hi) - lo) / (hi - lo) * SWEEP;
    }

    function svgOf(id) {
        return document.querySelector('#' + id + ' svg');
    }

    // ---- supply voltage ----
    var vccNeedle;
    function vccAngle(v) { return sweepAngle(v, 0, VCC_MAX); }
    function buildVcc() {
        var svg = svgOf('vcc');
        var face = I.dial(svg);
        I.ticks(face, {from: 0, to: VCC_MAX, step: 1, angleOf: vccAngle, r0: 81, r1: 88, width: 1.2,
                       cls: 'tick tick-minor'});
        I.ticks(face, {from: 0, to: VCC_MAX, step: 5, angleOf: vccAngle, r0: 72, r1: 88, width: 3});
        I.labels(face, {values: [0, 5, 10, 15, 20, 25, 30], angleOf: vccAngle, r: 58, size: 16});
        I.caption(face, 0, 30, 'VOLTS', 11);
        vccNeedle = I.needle(svg, {length: 82, width: 5, tail: 16});
        I.hub(svg);
        I.glass(svg);
    }

    // ---- supply current ----
    var iaNeedle, iaLabels, iaScale = IA_SCALES[1];
    function iaAngle(mA) { return sweepAngle(mA, 0, iaScale); }
    function buildIa() {
        var svg = svgOf('ia');
        var face = I.dial(svg);
        iaLabels = el('g', null, face);
        I.caption(face, 0, 30, 'mA', 11);
        iaNeedle = I.needle(svg, {length: 82, width: 5, tail: 16});
        I.hub(svg);
        I.glass(svg);
        drawIaScale();
    }

    // The current dial's scale follows the value, so a small current is still read easily.
    function scaleFor(mA) {
        for (var i = 0; i < IA_SCALES.length; i++) {
            if (Math.abs(mA) <= IA_SCALES[i]) return IA_SCALES[i];
        }
        return IA_SCALES[IA_SCALES.length - 1];
    }

    function drawIaScale() {
        while (iaLabels.firstChild) iaLabels.removeChild(iaLabels.firstChild);
        var major = iaScale / 5;
        I.ticks(iaLabels, {from: 0, to: iaScale, step: major / 5, angleOf: iaAngle, r0: 81, r1: 88,
                           width: 1.2, cls: 'tick tick-minor'});
        I.ticks(iaLabels, {from: 0, to: iaScale, step: major, angleOf: iaAngle, r0: 72, r1: 88, width: 3});
        var marks = [];
        for (var v = 0; v <= iaScale + 1e-9; v += major) marks.push(v);
        I.labels(iaLabels, {values: marks, angleOf: iaAngle, r: 56, size: iaScale >= 10000 ? 12 : 14,
                            text: function (v) {
                                return v >= 1000 && v % 1000 === 0 ? v / 1000 + 'k' : String(v);
                            }});
    }

    // ---- barometric pressure ----
    var baroNeedle;
    function baroAngle(v) { return sweepAngle(v, BARO_MIN, BARO_MAX); }
    function buildBaro() {
        var svg = svgOf('baro');
        var face = I.dial(svg);
        I.band(face, {from: 980, to: 1040, angleOf: baroAngle, r: 85, colour: '#2e8b57', width: 5});
        I.ticks(face, {from: BARO_MIN, to: BARO_MAX, step: 10, angleOf: baroAngle, r0: 81, r1: 88,
                       width: 1.2, cls: 'tick tick-minor'});
        I.ticks(face, {from: BARO_MIN, to: 1000, step: 50, angleOf: baroAngle, r0: 72, r1: 88, width: 3});
        I.labels(face, {values: [600, 700, 800, 900, 1000], angleOf: baroAngle, r: 56, size: 13});
        I.caption(face, 0, 30, 'hPa', 11);
        baroNeedle = I.needle(svg, {length: 82, width: 5, tail: 16});
        I.hub(svg);
        I.glass(svg);
    }

    // ---- modem signal ----
    var bars = [], signalWord;
    function buildSignal() {
        var svg = svgOf('signal');
        var face = I.dial(svg);
        for (var i = 0; i < 5; i++) {
            var h = 14 + i * 11;
            bars.push(el('rect', {x: -50 + i * 21, y: 28 - h, width: 16, height: h, rx: 2}, face));
        }
        signalWord = I.caption(face, 0, 46, '', 12, 'dial-label');
        I.caption(face, 0, -54, 'SIGNAL', 10);
        I.glass(svg);
    }

    function barsFor(dbm) {
        if (dbm === null || dbm > -51) return null;  // outside the modem's scale: not known
        var n = 0;
        for (var i = 0; i < SIGNAL_BARS.length; i++) {
            if (dbm >= SIGNAL_BARS[i]) n = i + 1;
        }
        return n;
    }

    function barColour(n) {
        return n <= 1 ? '#e04040' : n === 2 ? '#e0a020' : '#3cc060';
    }

    function drawSignal() {
        var n = barsFor(values.dbm);
        for (var i = 0; i < bars.length; i++) {
            var lit = n !== null && i < n;
            bars[i].setAttribute('fill', lit ? barColour(n) : '#2a3038');
            bars[i].setAttribute('stroke', n === null && values.dbm !== null ? '#707880' : 'none');
        }
        signalWord.textContent =
            values.dbm === null ? '' : n === null ? 'NOT KNOWN' : SIGNAL_WORDS[n];
        signalWord.setAttribute('fill', n === null ? '#9aa4ae' : n <= 1 ? '#ff6060' : '#f0f0e8');
        return n;
    }

    // ---- readouts ----
    function show(id, textContent) {
        document.getElementById(id).textContent = textContent;
    }

    function markIdle(id, idle) {
        document.getElementById(id).classList.toggle('idle', idle);
    }

    // Pressure as the box gave it, at most two decimals.
    function pressureText(v, decimals) {
        return P.fixed(v, Math.min(decimals, 2));
    }

    // The modem's value is shown as text; a long one is cut so the readout keeps its place.
    function shortText(t) {
        return t.length > 6 ? t.slice(0, 5) + '\u2026' : t === '' ? '\u2013' : t;
    }

    function drawAll() {
        I.setRotation(vccNeedle, vccAngle(values.vcc === null ? 0 : values.vcc));
        var scale = scaleFor(values.ia === null ? 0 : values.ia);
        if (scale !== iaScale) {
            iaScale = scale;
            drawIaScale();
        }
        I.setRotation(iaNeedle, iaAngle(values.ia === null ? 0 : values.ia));
        I.setRotation(baroNeedle, baroAngle(values.baro === null ? BARO_MIN : values.baro));
        drawSignal();

        show('vcc-value', values.vcc === null ? '---' : P.whole(values.vcc));
        show('ia-value', values.ia === null ? '---' : P.whole(values.ia));
        show('baro-value', values.baro === null ? '---' : pressureText(values.baro, values.baroDecimals));
        show('signal-value', values.signalText === null ? '---' : shortText(values.signalText));
        show('dbm-value', values.dbm === null ? '---' : P.whole(values.dbm));

        markIdle('vcc', values.vcc === null);
        markIdle('ia', values.ia === null);
        markIdle('baro', values.baro === null);
        markIdle('signal', values.dbm === null);
        I.fitAll(document.getElementById('panel'));
    }

    function restValues() {
        values = {vcc: null, ia: null, baro: null, baroDecimals: 0, signalText: null, dbm: null};
    }

    function single(args, read) {
        var pieces = P.numberPieces(args);
        if (pieces === null || pieces.length !== 1) return null;
        return read(pieces[0]);
    }

    buildVcc();
    buildIa();
    buildBaro();
    buildSignal();
    restValues();
    drawAll();

    var panel = document.getElementById('panel');
    function relayout() {
        I.layout(panel, 4, 0.34);
    }
    window.addEventListener('resize', relayout);
    relayout();

    // ---- the page's functions ----
    P.exportFunction('GetVcc', function () {
        var v = single(arguments, P.decimal);
        if (v === null || v < -1000 || v > 1000) return;
        values.vcc = v;
        drawAll();
    });
    P.exportFunction('GetIa', function () {
        var v = single(arguments, P.decimal);
        if (v === null || v < -1e6 || v > 1e6) return;
        values.ia = v;
        drawAll();
    });
    P.exportFunction('Getbaro_hpa', function () {
        var pieces = P.numberPieces(arguments);
        if (pieces === null || pieces.length !== 1) return;
        var v = P.decimal(pieces[0]);
        if (v === null || v < 0 || v > 2000) return;
        var dot = pieces[0].trim().indexOf('.');
        values.baro = v;
        values.baroDecimals = dot < 0 ? 0 : pieces[0].trim().length - dot - 1;
        drawAll();
    });
    // The signal value is the modem's own text, shown as it came; the dBm decides the bars.
    P.exportFunction('GetSignal', function (valueText, dbmText) {
        if (arguments.length !== 2) return;
        var t = P.text(valueText);
        var dbm = P.integer(dbmText);
        if (t === null || dbm === null || Math.abs(dbm) > 1000) return;
        values.signalText = t.trim();
        values.dbm = dbm;
        drawAll();
    });
    P.exportFunction('reset_gauge', function () {
        restValues();
        drawAll();
    });

    function text(id) {
        return document.getElementById(id).textContent;
    }

    // What the gauges show, read back from the drawing, for tests and diagnostics.
    window.orvaneState = function () {
        var lit = 0;
        bars.forEach(function (b) {
            if (b.getAttribute('fill') !== '#2a3038') lit++;
        });
        return {
            values: {vcc: values.vcc, ia: values.ia, baro: values.baro, signalText: values.signalText,
                     dbm: values.dbm},
            drawn: {
                vccNeedle: I.rotationOf(vccNeedle),
                iaNeedle: I.rotationOf(iaNeedle),
                iaFullScale: iaScale,
                baroNeedle: I.rotationOf(baroNeedle),
                signalBars: lit,
                signalWord: signalWord.textContent,
            },
            shown: {
                vcc: text('vcc-value'),
                ia: text('ia-value'),
                baro: text('baro-value'),
                signal: text('signal-value'),
                dbm: text('dbm-value'),
            },
        };
    };
})();
