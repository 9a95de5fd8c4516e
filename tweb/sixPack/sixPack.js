// The six-pack: ground speed, attitude, GPS altitude, turn and slip, heading and vertical speed.
// The console drives it through the global functions at the end of this file; each takes its
// value as text and moves one instrument. A text that does not read leaves the instrument as it
// was.
(function () {
    'use strict';

    var P = window.OrvanePage;
    var I = window.Instruments;
    var el = I.el;

    // Scales of the dials.
    var ASI_MAX = 200;             // knots at the end of the ground-speed scale
    var PITCH_PX = 2.8;            // horizon shift per degree of pitch
    var PITCH_LIMIT = 90;          // the horizon is drawn up to this pitch
    var STANDARD_RATE = 3;         // degrees per second: wings on the L/R marks
    var STANDARD_TILT = 20;        // how far the symbol tilts at standard rate
    var TURN_TILT_MAX = 40;        // the symbol stops here (twice standard rate)
    var SLIP_FULL = 0.25;          // lateral G that puts the ball against the end of the tube
    var BALL_TRAVEL = 36;          // tube half-length in dial units
    var VSI_FULL = 20;             // hundreds of ft/min at the end of the scale
    var VSI_SWEEP = 170;           // degrees from 0 to full scale either way

    // Values last accepted, null while at rest.
    var values = {};

    function asiAngle(kt) {
        return 30 + (P.clamp(kt, 0, ASI_MAX) / ASI_MAX) * 300;
    }

    function vsiAngle(hundreds) {
        return -90 + (P.clamp(hundreds, -VSI_FULL, VSI_FULL) / VSI_FULL) * VSI_SWEEP;
    }

    function turnTilt(rate) {
        return P.clamp((rate / STANDARD_RATE) * STANDARD_TILT, -TURN_TILT_MAX, TURN_TILT_MAX);
    }

    // The ball sits where apparent gravity pushes it, opposite the sensed lateral force.
    function ballOffset(lateralG) {
        return P.clamp(-lateralG / SLIP_FULL, -1, 1) * BALL_TRAVEL;
    }

    // The tube is a band 16 units deep under a curve that sags 11 units in its middle; the ball
    // rolls along the middle of the band.
    var TUBE_HALF = 46;
    function tubeTop(x) {
        var t = (x + TUBE_HALF) / (2 * TUBE_HALF);
        return 44 + 44 * t * (1 - t);
    }

    function ballY(x) {
        return tubeTop(x) + 8;
    }

    function svgOf(id) {
        return document.querySelector('#' + id + ' svg');
    }

    // ---- ground speed ----
    var asiNeedle;
    function buildAsi() {
        var svg = svgOf('asi');
        var face = I.dial(svg);
        I.band(face, {from: 0, to: ASI_MAX, angleOf: asiAngle, r: 86, colour: '#2d3640', width: 4});
        I.ticks(face, {from: 0, to: ASI_MAX, step: 5, angleOf: asiAngle, r0: 80, r1: 88, width: 1.2,
                       cls: 'tick tick-minor'});
        I.ticks(face, {from: 0, to: ASI_MAX, step: 10, angleOf: asiAngle, r0: 74, r1: 88, width: 2.5});
        I.labels(face, {values: [20, 40, 60, 80, 100, 120, 140, 160, 180, 200], angleOf: asiAngle,
                        r: 60, size: 15});
        I.caption(face, 0, -26, 'GS', 12);
        I.caption(face, 0, 28, 'KNOTS', 10);
        asiNeedle = I.needle(svg, {length: 82, width: 5, tail: 16});
        I.hub(svg);
        I.glass(svg);
    }

    // ---- attitude ----
    var horizon;
    function buildAttitude() {
        var svg = svgOf('attitude');
        I.dial(svg);
        var defs = el('defs', null, svg);
        var clip = el('clipPath', {id: 'att-clip'}, defs);
        el('circle', {r: 89}, clip);
        var world = el('g', {'clip-path': 'url(#att-clip)'}, svg);
        horizon = el('g', {transform: 'rotate(0) translate(0,0)'}, world);
        el('rect', {x: -400, y: -400, width: 800, height: 400, fill: '#2f7fc9'}, horizon);
        el('rect', {x: -400, y: 0, width: 800, height: 400, fill: '#7a4a22'}, horizon);
        el('line', {x1: -400, y1: 0, x2: 400, y2: 0, stroke: '#fff', 'stroke-width': 2}, horizon);
        for (var p = -40; p <= 40; p += 5) {
            if (p === 0) continue;
            var y = -p * PITCH_PX;
            var half = p % 10 === 0 ? 20 : 9;
            el('line', {x1: -half, y1: y, x2: half, y2: y, stroke: '#fff', 'stroke-width': 1.5}, horizon);
            if (p % 10 === 0) {
                var t1 = el('text', {x: -half - 4, y: y, 'class': 'dial-label', 'font-size': 11,
                                     'text-anchor': 'end', 'dominant-baseline': 'central'}, horizon);
                t1.textContent = String(Math.abs(p));
                var t2 = el('text', {x: half + 4, y: y, 'class': 'dial-label', 'font-size': 11,
                                     'text-anchor': 'start', 'dominant-baseline': 'central'}, horizon);
                t2.textContent = String(Math.abs(p));
            }
        }
        // Bank pointer, turning with the horizon.
        var pointer = el('g', null, horizon);
        el('path', {d: 'M0,-72 L-6,-62 L6,-62 Z', fill: '#ffffff'}, pointer);
        // Bank scale, fixed to the case.
        var scale = el('g', null, svg);
        el('path', {d: I.arcPath(80, -60, 60), fill: 'none', stroke: '#fff', 'stroke-width': 1.5}, scale);
        [-60, -45, -30, -20, -10, 10, 20, 30, 45, 60].forEach(function (a) {
            var long = a % 30 === 0;
            var p0 = I.polar(80, a);
            var p1 = I.polar(long ? 91 : 87, a);
            el('line', {x1: p0[0], y1: p0[1], x2: p1[0], y2: p1[1], stroke: '#fff',
                        'stroke-width': long ? 2.5 : 1.5}, scale);
        });
        el('path', {d: 'M0,-80 L-6,-90 L6,-90 Z', fill: '#f5b100'}, scale);
        // The aircraft, fixed.
        var plane = el('g', {fill: 'none', stroke: '#f5b100', 'stroke-width': 4,
                             'stroke-linecap': 'round', 'stroke-linejoin': 'round'}, svg);
        el('path', {d: 'M-52,0 L-20,0 L-10,9 M52,0 L20,0 L10,9'}, plane);
        el('circle', {r: 3, fill: '#f5b100', stroke: 'none'}, svg);
        I.glass(svg);
    }

    function drawHorizon() {
        var pitch = values.pitch === null ? 0 : P.clamp(values.pitch, -PITCH_LIMIT, PITCH_LIMIT);
        var roll = values.roll === null ? 0 : values.roll;
        horizon.setAttribute('transform',
                             'rotate(' + -roll + ') translate(0,' + (pitch * PITCH_PX).toFixed(2) + ')');
    }

    // ---- altimeter ----
    var altHundreds, altThousands, altWindow;
    function buildAltimeter() {
        var svg = svgOf('altimeter');
        var face = I.dial(svg);
        var angle = function (v) { return v * 36; };
        I.ticks(face, {from: 0, to: 9.8, step: 0.2, angleOf: angle, r0: 81, r1: 88, width: 1.2,
                       cls: 'tick tick-minor'});
        I.ticks(face, {from: 0, to: 9, step: 1, angleOf: angle, r0: 72, r1: 88, width: 3});
        I.labels(face, {values: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9], angleOf: angle, r: 60, size: 18});
        I.caption(face, 0, -34, 'ALT', 11);
        I.caption(face, 0, -22, '100 FT', 8);
        el('rect', {x: -31, y: 24, width: 62, height: 22, rx: 3, fill: '#000', stroke: '#666'}, face);
        altWindow = el('text', {x: 27, y: 35.5, 'class': 'dial-label', 'font-size': 16,
                                'text-anchor': 'end', 'dominant-baseline': 'central'}, face);
        altWindow.textContent = '';
        altThousands = I.needle(svg, {length: 50, width: 9, tail: 10, colour: '#d8d8d0'});
        altHundreds = I.needle(svg, {length: 84, width: 4.5, tail: 16});
        I.hub(svg);
        I.glass(svg);
    }

    function drawAltitude() {
        var ft = values.altitude === null ? 0 : values.altitude;
        var hundreds = (((ft % 1000) + 1000) % 1000) * 0.36;
        var thousands = (((ft % 10000) + 10000) % 10000) * 0.036;
        I.setRotation(altHundreds, hundreds);
        I.setRotation(altThousands, thousands);
        altWindow.textContent = values.altitude === null ? '' : P.whole(ft);
    }

    // ---- turn coordinator ----
    var turnSymbol, ball;
    function buildTurn() {
        var svg = svgOf('turn');
        var face = I.dial(svg);
        // Wings-level and standard-rate marks either side.
        [-90, 90, -90 + STANDARD_TILT, 90 + STANDARD_TILT].forEach(function (a) {
            var p0 = I.polar(72, a);
            var p1 = I.polar(88, a);
            el('line', {x1: p0[0], y1: p0[1], x2: p1[0], y2: p1[1], 'class': 'tick', 'stroke-width': 4},
               face);
        });
        var l = I.polar(62, -90 + STANDARD_TILT + 14);
        var r = I.polar(62, 90 + STANDARD_TILT - 14);
        I.caption(face, l[0], l[1], 'L', 14, 'dial-label');
        I.caption(face, r[0], r[1], 'R', 14, 'dial-label');
        I.caption(face, 0, -56, 'TURN COORDINATOR', 8);
        I.caption(face, 0, 76, '2 MIN', 8);
        // Inclinometer tube.
        el('path', {d: 'M-46,44 Q0,66 46,44 L46,60 Q0,82 -46,60 Z', fill: '#d9d4c0', stroke: '#444',
                    'stroke-width': 1}, face);
        [-8.5, 8.5].forEach(function (x) {
            el('line', {x1: x, y1: tubeTop(x), x2: x, y2: tubeTop(x) + 16, stroke: '#111',
                        'stroke-width': 1.5}, face);
        });
        ball = el('circle', {cx: 0, cy: ballY(0), r: 7, fill: '#111', stroke: '#000'}, face);
        // The aircraft seen from behind.
        turnSymbol = el('g', {transform: 'rotate(0)', fill: '#f4f4f0'}, svg);
        el('rect', {x: -62, y: -3, width: 124, height: 6, rx: 3}, turnSymbol);
        el('circle', {r: 9}, turnSymbol);
        el('rect', {x: -2, y: -20, width: 4, height: 14}, turnSymbol);
        el('rect', {x: -16, y: -10, width: 32, height: 4, rx: 2}, turnSymbol);
        I.glass(svg);
    }

    function drawTurn() {
        I.setRotation(turnSymbol, values.turn === null ? 0 : turnTilt(values.turn));
    }

    function drawSlip() {
        var x = values.slip === null ? 0 : ballOffset(values.slip);
        ball.setAttribute('cx', x.toFixed(2));
        ball.setAttribute('cy', ballY(x).toFixed(2));
    }

    // ---- heading ----
    var card;
    function buildHeading() {
        var svg = svgOf('heading');
        I.dial(svg);
        card = el('g', {transform: 'rotate(0)'}, svg);
        for (var a = 0; a < 360; a += 5) {
            var long = a % 10 === 0;
            var p0 = I.polar(long ? 74 : 80, a);
            var p1 = I.polar(88, a);
            el('line', {x1: p0[0].toFixed(2), y1: p0[1].toFixed(2), x2: p1[0].toFixed(2),
                        y2: p1[1].toFixed(2), 'class': long ? 'tick' : 'tick tick-minor',
                        'stroke-width': long ? 2 : 1.2}, card);
        }
        var names = {0: 'N', 90: 'E', 180: 'S', 270: 'W'};
        for (var d = 0; d < 360; d += 30) {
            var t = el('text', {x: 0, y: -62, transform: 'rotate(' + d + ')', 'class': 'dial-label',
                                'font-size': names[d] ? 17 : 13, 'text-anchor': 'middle',
                                'dominant-baseline': 'central'}, card);
            t.textContent = names[d] || String(d / 10);
            if (names[d]) t.setAttribute('fill', d === 0 ? '#f5b100' : '#f0f0e8');
        }
        // Lubber line and 45-degree marks on the case.
        el('path', {d: 'M0,-74 L-7,-90 L7,-90 Z', fill: '#f5b100'}, svg);
        [45, 135, 225, 315].forEach(function (a) {
            var p = I.polar(90, a);
            var q = I.polar(82, a);
            el('line', {x1: p[0], y1: p[1], x2: q[0], y2: q[1], stroke: '#f5b100', 'stroke-width': 3}, svg);
        });
        var plane = el('g', {fill: '#f5b100'}, svg);
        el('path', {d: 'M0,-30 L4,-10 L30,4 L30,10 L4,4 L3,20 L11,27 L11,31 L0,28 L-11,31 L-11,27 ' +
                       'L-3,20 L-4,4 L-30,10 L-30,4 L-4,-10 Z'}, plane);
        I.glass(svg);
    }

    function drawHeading() {
        I.setRotation(card, values.hdg === null ? 0 : -values.hdg);
    }

    // ---- vertical speed ----
    var vsiNeedle;
    function buildVsi() {
        var svg = svgOf('vsi');
        var face = I.dial(svg);
        I.ticks(face, {from: -VSI_FULL, to: VSI_FULL, step: 1, angleOf: vsiAngle, r0: 81, r1: 88,
                       width: 1.2, cls: 'tick tick-minor'});
        I.ticks(face, {from: -VSI_FULL, to: VSI_FULL, step: 5, angleOf: vsiAngle, r0: 72, r1: 88, width: 3});
        I.labels(face, {values: [-20, -15, -10, -5, 0, 5, 10, 15, 20], angleOf: vsiAngle, r: 60, size: 15,
                        text: function (v) { return String(Math.abs(v)); }});
        I.caption(face, -30, -17, 'UP', 10, 'dial-label');
        I.caption(face, -30, 17, 'DN', 10, 'dial-label');
        I.caption(face, 22, -24, 'VERTICAL', 7);
        I.caption(face, 22, -15, 'SPEED', 7);
        I.caption(face, 22, 22, '100 FT/MIN', 7);
        vsiNeedle = I.needle(svg, {length: 82, width: 5, tail: 16});
        I.hub(svg);
        I.glass(svg);
    }

    // ---- readouts ----
    function show(id, textContent) {
        document.getElementById(id).textContent = textContent;
    }

    function markIdle(instrumentId, idle) {
        document.getElementById(instrumentId).classList.toggle('idle', idle);
    }

    function side(v, left, right) {
        var r = Math.round(v);
        return r === 0 ? '' : r < 0 ? left : right;
    }

    function drawAll() {
        I.setRotation(asiNeedle, asiAngle(values.ias === null ? 0 : values.ias));
        drawHorizon();
        drawAltitude();
        drawTurn();
        drawSlip();
        drawHeading();
        I.setRotation(vsiNeedle, vsiAngle(values.vsi === null ? 0 : values.vsi));

        show('asi-value', values.ias === null ? '---' : P.whole(values.ias));
        show('pitch-value', values.pitch === null ? '---' : P.signed(values.pitch) + '\u00b0');
        show('roll-value', values.roll === null ? '---'
                                                : Math.abs(Math.round(values.roll)) + '\u00b0' +
                                                      side(values.roll, 'L', 'R'));
        show('alt-value', values.altitude === null ? '---' : P.whole(values.altitude));
        show('turn-value', values.turn === null ? '---'
                                                : P.fixed(Math.abs(values.turn), 1) +
                                                      side(values.turn * 10, 'L', 'R'));
        show('slip-value', values.slip === null ? '---' : P.fixed(values.slip, 2));
        show('hdg-value', values.hdg === null ? '---' : headingText(values.hdg));
        show('vsi-value', values.vsi === null ? '---' : P.signed(values.vsi * 100));

        markIdle('asi', values.ias === null);
        markIdle('attitude', values.pitch === null && values.roll === null);
        markIdle('altimeter', values.altitude === null);
        markIdle('turn', values.turn === null && values.slip === null);
        markIdle('heading', values.hdg === null);
        markIdle('vsi', values.vsi === null);
        I.fitAll(document.getElementById('panel'));
    }

    function headingText(h) {
        var r = Math.round(h);
        return ('00' + r).slice(-3) + '\u00b0';
    }

    function restValues() {
        values = {ias: null, pitch: null, roll: null, altitude: null, turn: null, slip: null, hdg: null,
                  vsi: null};
    }

    // Sets one value when the text reads and lies within range.
    function accept(key, value, lo, hi) {
        if (value === null || value < lo || value > hi) return;
        values[key] = value;
        drawAll();
    }

    function single(args, read) {
        var pieces = P.numberPieces(args);
        if (pieces === null || pieces.length !== 1) return null;
        return read(pieces[0]);
    }

    buildAsi();
    buildAttitude();
    buildAltimeter();
    buildTurn();
    buildHeading();
    buildVsi();
    restValues();
    drawAll();

    var panel = document.getElementById('panel');
    function relayout() {
        I.layout(panel, 6, 0.34);
    }
    window.addEventListener('resize', relayout);
    relayout();

    // ---- the page's functions ----
    P.exportFunction('setIAS', function () {
        accept('ias', single(arguments, P.decimal), -1000, 100000);
    });
    P.exportFunction('setPitch', function () {
        accept('pitch', single(arguments, P.decimal), -360, 360);
    });
    P.exportFunction('setRoll', function () {
        accept('roll', single(arguments, P.decimal), -360, 360);
    });
    P.exportFunction('setAltitude', function () {
        accept('altitude', single(arguments, P.decimal), -100000, 1000000);
    });
    P.exportFunction('setTurn', function () {
        accept('turn', P.receivedField(arguments), -1000, 1000);
    });
    P.exportFunction('setSlip', function () {
        accept('slip', P.receivedField(arguments), -100, 100);
    });
    P.exportFunction('setHdg', function () {
        accept('hdg', single(arguments, P.decimal), 0, 360);
    });
    P.exportFunction('setVsi', function () {
        accept('vsi', single(arguments, P.decimal), -1000, 1000);
    });
    P.exportFunction('reset_six_pack', function () {
        restValues();
        drawAll();
    });

    function text(id) {
        return document.getElementById(id).textContent;
    }

    // What the instruments show, read back from the drawing, for tests and diagnostics.
    window.orvaneState = function () {
        var horizonMatch = /rotate\(([-0-9.e]+)\) translate\(0,([-0-9.e]+)\)/.exec(
            horizon.getAttribute('transform'));
        return {
            values: Object.assign({}, values),
            drawn: {
                iasNeedle: I.rotationOf(asiNeedle),
                horizonRotation: horizonMatch ? Number(horizonMatch[1]) : null,
                horizonShift: horizonMatch ? Number(horizonMatch[2]) : null,
                altHundredsNeedle: I.rotationOf(altHundreds),
                altThousandsNeedle: I.rotationOf(altThousands),
                altWindow: altWindow.textContent,
                turnSymbol: I.rotationOf(turnSymbol),
                ballOffset: Number(ball.getAttribute('cx')),
                headingCard: I.rotationOf(card),
                vsiNeedle: I.rotationOf(vsiNeedle),
            },
            shown: {
                ias: text('asi-value'),
                pitch: text('pitch-value'),
                roll: text('roll-value'),
                altitude: text('alt-value'),
                turn: text('turn-value'),
                slip: text('slip-value'),
                hdg: text('hdg-value'),
                vsi: text('vsi-value'),
            },
        };
    };
})();
