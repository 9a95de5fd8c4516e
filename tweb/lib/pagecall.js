// What the three cockpit pages share about the calls the console makes.
//
// The console calls a page's global functions with text arguments: numbers written with "."
// as decimal separator, and some telemetry fields exactly as the box sent them, blanks included.
// Helpers here read those texts strictly: anything that is not a well-formed number is refused,
// and the caller then leaves its instrument as it was. Every exported function is wrapped so
// that nothing it throws ever leaves the page.
(function (global) {
    'use strict';

    // No field the box sends is anywhere near this long; longer texts are refused unread.
    var MAX_TEXT = 64;
    var INTEGER = /^[+-]?\d+$/;
    var DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d{1,3})?$/;
    var DIGITS = /^\d+$/;

    // The argument as text, or null when it is no text (or a number that is not finite).
    function text(value) {
        if (typeof value === 'string') return value.length <= MAX_TEXT ? value : null;
        if (typeof value === 'number' && isFinite(value)) return String(value);
        return null;
    }

    // A decimal number with "." as separator, blanks around it allowed; null when malformed.
    function decimal(value) {
        var t = text(value);
        if (t === null) return null;
        t = t.trim();
        if (!DECIMAL.test(t)) return null;
        var n = Number(t);
        return isFinite(n) ? n : null;
    }

    // A whole number, blanks around it allowed; null when malformed.
    function integer(value) {
        var t = text(value);
        if (t === null) return null;
        t = t.trim();
        if (!INTEGER.test(t)) return null;
        var n = Number(t);
        return isFinite(n) ? n : null;
    }

    // A field passed on exactly as received may reach the page in pieces: the bridge splits a
    // call at blanks and commas, so " 2.5" can arrive as ("", "2.5") and a turn rate written
    // with a decimal comma, " 2,5", as ("", "2", "5"). Blank pieces are dropped; two pieces that
    // are a whole number and a run of digits are read back as one decimal number.
    function receivedField(args) {
        var pieces = [];
        for (var i = 0; i < args.length; i++) {
            var t = text(args[i]);
            if (t === null) return null;
            if (t.trim() !== '') pieces.push(t.trim());
        }
        if (pieces.length === 1) return decimal(pieces[0]);
        if (pieces.length === 2 && INTEGER.test(pieces[0]) && DIGITS.test(pieces[1])) {
            return decimal(pieces[0] + '.' + pieces[1]);
        }
        return null;
    }

    // The arguments of a call whose arguments are all numbers: blank pieces (from padded fields
    // split at their blanks) are dropped so the remaining ones keep their places.
    function numberPieces(args) {
        var pieces = [];
        for (var i = 0; i < args.length; i++) {
            var t = text(args[i]);
            if (t === null) return null;
            if (t.trim() !== '') pieces.push(t);
        }
        return pieces;
    }

    // Publishes fn as a global function of the page. A malformed call must never disturb the
    // console, so whatever fn throws stays here.
    function exportFunction(name, fn) {
        global[name] = function () {
            try {
                fn.apply(null, arguments);
            } catch (e) {
                if (global.console) global.console.error(name + ': ' + e);
            }
            return undefined;
        };
    }

    function clamp(v, lo, hi) {
        return v < lo ? lo : v > hi ? hi : v;
    }

    // Whole number with an explicit sign, for rates that go both ways.
    function signed(v) {
        var r = Math.round(v);
        if (r === 0) return '0';
        return (r > 0 ? '+' : '\u2212') + Math.abs(r);
    }

    // Plain whole number, with a proper minus sign.
    function whole(v) {
        var r = Math.round(v);
        return r < 0 ? '\u2212' + Math.abs(r) : String(r === 0 ? 0 : r);
    }

    // Fixed decimals, with a proper minus sign.
    function fixed(v, digits) {
        var t = v.toFixed(digits);
        if (Number(t) === 0) t = t.replace('-', '');
        return t.replace('-', '\u2212');
    }

    global.OrvanePage = {
        text: text,
        decimal: decimal,
        integer: integer,
        receivedField: receivedField,
        numberPieces: numberPieces,
        exportFunction: exportFunction,
        clamp: clamp,
        signed: signed,
        whole: whole,
        fixed: fixed,
    };
})(window);
